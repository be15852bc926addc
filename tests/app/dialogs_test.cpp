// The shell's two dialogs of the music tiles game: the exit dialog of a run and the video reward.

#include <gtest/gtest.h>

#include "app/ad_packet.h"
#include "app/exit_dialog.h"
#include "tests/support/select_fixture.h"
#include "tests/support/test_host.h"
#include "tests/support/tiles_fixture.h"

namespace {

using engine::Vec2;
using tiles::GameLayer;

// Works through the back key and the dialog's named buttons, as a player would.
class ExitDialogTest : public testing_support::TilesTest {
  protected:
    // A run of song 1 under way, paused by the back key.
    void pauseARun() {
        ASSERT_TRUE(play(chart({{false, 12}})));
        startSong();
        run(0.2);
        driver->tap(onTile(blackAt(2), {67, 120}));
        // Empties the record of ad calls, so whatever a test reads afterwards was caused by the
        // back key.
        testing_support::takeHostAdCalls();
        ASSERT_TRUE(driver->back());
        ASSERT_TRUE(dynamic_cast<app::ExitgameLayer*>(layer->getChildByName("exitLayer")));
    }
};

TEST_F(ExitDialogTest, ContinuingCountsDownAndTheFieldWaitsForTheNextTouch) {
    enum Way { ContinueButton, CloseButton, BackKeyAgain };
    for (Way way : {ContinueButton, CloseButton, BackKeyAgain}) {
        SCOPED_TRACE(way);
        // A failed assertion inside pauseARun only leaves that helper; this wrapper ends the test
        // too, instead of going on without a dialog. Each way of closing gets a run of its own.
        ASSERT_NO_FATAL_FAILURE(pauseARun());
        EXPECT_EQ(testing_support::takeHostAdCalls(), "insert");
        if (way == BackKeyAgain) {
            driver->back();
        } else {
            ASSERT_TRUE(
                driver->tap(way == ContinueButton ? "exitLayer/Button_continue" : "exitLayer/Button_close"));
        }
        EXPECT_FALSE(layer->getChildByName("exitLayer"));
        EXPECT_FALSE(listening());
        float scrolled = layer->getScrolledDistance();
        // Just past three seconds, so the 3, 2 and 1 have appeared but not yet the GO. The field
        // must still be deaf to touches here.
        run(3.02);
        EXPECT_EQ(countdownTexts(), (std::vector<std::string>{"3", "2", "1"}));
        EXPECT_FALSE(listening());
        run(1);
        EXPECT_EQ(countdownTexts(), (std::vector<std::string>{"3", "2", "1", "GO"}));
        EXPECT_TRUE(listening());
        // Two more seconds after the GO show that the end of the countdown alone does not set the
        // field moving.
        run(2);
        EXPECT_EQ(layer->getScrolledDistance(), scrolled) << "still until the next touch";

        // Earlier sounds are dropped, so the single resume counted below belongs to this tap.
        audio().clear();
        driver->tap(onTile(blackAt(3), {67, 120}));
        // One point from the tap in pauseARun and one from this tap, which both scores and
        // restarts the scrolling.
        EXPECT_EQ(layer->getScore(), 2);
        EXPECT_EQ(audio().count("resumeBackgroundMusic"), 1);
        run(0.1);
        EXPECT_GT(layer->getScrolledDistance(), scrolled);
    }
}

TEST_F(ExitDialogTest, LeavingShowsTheSelectionAndSavesNothing) {
    ASSERT_NO_FATAL_FAILURE(pauseARun());
    ASSERT_TRUE(driver->tap("exitLayer/Button_leave"));
    // Checked before another frame runs: the shared block list must be emptied by the leaving
    // itself.
    EXPECT_TRUE(tiles::Block::vecBlock.empty());
    // The fixture's pointer is given up before the frames in which the selection replaces the
    // field.
    layer = nullptr;
    run(0.02);
    EXPECT_TRUE(testing_support::SelectionTest::selection());
    for (const char* key : {"music_score_1", "music_star_1", "max_complete_1"})
        EXPECT_FALSE(store().has(key)) << key;
}

// The same tap scores a second point once the dialog is closed; here the score must stay at the 1
// earned before the pause.
TEST_F(ExitDialogTest, TheDialogSwallowsTouchesMeantForTheField) {
    ASSERT_NO_FATAL_FAILURE(pauseARun());
    driver->tap(onTile(blackAt(3), {67, 120}));
    EXPECT_EQ(layer->getScore(), 1);
}

class VideoRewardTest : public testing_support::SelectionTest {
  protected:
    std::string notesShown() { return text("AtlasLabel_note"); }
};

// Starting from 5 notes, the reward must show up as 35 both in the store and on the label.
TEST_F(VideoRewardTest, TakingTheRewardAddsThirtyNotesAndHidesTheOfferForTheDay) {
    store().setInt("note_number", 5);
    ASSERT_TRUE(enter(1));
    ASSERT_TRUE(driver->tap("Button_add"));
    ASSERT_TRUE(find("Button_get"));
    testing_support::takeHostAdCalls();
    ASSERT_TRUE(driver->tap("Button_get"));
    EXPECT_EQ(testing_support::takeHostAdCalls(), "video");
    EXPECT_EQ(store().getInt("note_number", 0), 35);
    EXPECT_EQ(notesShown(), "35");
    EXPECT_FALSE(find("Button_add")->isVisible());
    EXPECT_FALSE(find("Button_get")) << "the offer is gone";
    EXPECT_EQ(store().getString("AdPacket"), "2026-3-7");

    // Entering again builds on what was stored, so the button has to stay hidden because of the
    // recorded day and not because of the earlier tap.
    ASSERT_TRUE(enter(1));
    EXPECT_FALSE(find("Button_add")->isVisible()) << "the same day";
}

TEST_F(VideoRewardTest, ClosingTheOfferRecordsNothing) {
    store().setInt("note_number", 5);
    ASSERT_TRUE(enter(1));
    ASSERT_TRUE(driver->tap("Button_add"));
    // The drag is aimed at the song list behind the offer; the current song must still be 1
    // afterwards.
    drag({-150, 0});  // swallowed by the offer
    run(1);
    EXPECT_EQ(selection()->getCurrentSong(), 1);
    ASSERT_TRUE(driver->tap("Button_close"));
    EXPECT_FALSE(find("Button_get"));
    EXPECT_TRUE(find("Button_add")->isVisible());
    EXPECT_EQ(notesShown(), "5");
    EXPECT_EQ(store().getInt("note_number", 0), 5);
    EXPECT_FALSE(store().has("AdPacket"));
}

// The offer is added by hand instead of through Button_add. The notes are still paid into the
// store, 5 becoming 35, but the label and the button of the selection keep their old state.
TEST_F(VideoRewardTest, AnOfferOpenedElsewhereLeavesTheSelectionAlone) {
    store().setInt("note_number", 5);
    ASSERT_TRUE(enter(1));
    selection()->addChild(app::AdPacketLayer::createLayer(1), 100);
    ASSERT_TRUE(driver->tap("Button_get"));
    EXPECT_EQ(store().getInt("note_number", 0), 35);
    EXPECT_EQ(notesShown(), "5");
    EXPECT_TRUE(find("Button_add")->isVisible());
}

}  // namespace
