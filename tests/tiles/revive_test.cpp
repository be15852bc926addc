// The revive offer: notes, the daily pool of free revives across days, the host's ad type, declining.

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/clock.h"
#include "tests/support/test_host.h"
#include "tests/support/tiles_fixture.h"
#include "tiles/fuhuo_layer.h"
#include "tiles/game_over_layer.h"
#include "tiles/result_rules.h"
#include "tiles/select_qu_scene.h"

namespace {

using tiles::FreeRevive;
using tiles::FuHuoLayer;
using tiles::GameLayer;

// Twenty is a strict limit: with 20 taken the offer stands, with 21 it does not. A new day changes
// nothing by itself, since 5 taken earlier stays Offered. Only more than 20 together with a last
// use before today gives Refilled.
TEST(ReviveRules, FreeRevivesRefillOnlyOnALaterDayOnceMoreThanTwentyWereTaken) {
    struct Case {
        int taken;
        bool lastToday;
        FreeRevive outcome;
    } cases[] = {{0, false, FreeRevive::Offered}, {20, true, FreeRevive::Offered},
                 {5, false, FreeRevive::Offered}, {21, true, FreeRevive::Hidden},
                 {40, true, FreeRevive::Hidden},  {21, false, FreeRevive::Refilled}};
    for (const Case& c : cases)
        EXPECT_EQ(tiles::freeReviveOnOffer(c.taken, c.lastToday), c.outcome) << c.taken << " " << c.lastToday;
}

class ReviveTest : public testing_support::TilesTest {
  protected:
    // A failed run of a short chart: the play layer shows its next revive offer.
    FuHuoLayer* fail() {
        // A run is started only while layer is null, so a second call in one test fails the same
        // run again. Tests that need a new run set layer to nullptr first. The result is null if
        // the chart does not start or if something other than the offer stands at 30, so callers
        // assert it.
        if (!layer && !play(chart({{false, 6}}))) return nullptr;
        layer->resultLayer(nullptr);
        return dynamic_cast<FuHuoLayer*>(overlayAt(30));
    }
    int freeTaken() { return store().getInt("fuhuo_number_free", 0); }
};

// Repeated "not enough notes" taps, on the revive offer and on the song selection's buy button.
TEST_F(ReviveTest, OneTipAtATimeAndEachTapRestartsIt) {
    struct Case {
        const char* where;
        std::function<engine::Node*()> open;  // the screen or dialog that shows the tip
        const char* button;
    } cases[] = {
        {"revive offer", [this]() -> engine::Node* { return fail(); }, "Button_fuhuobi"},
        {"song selection",
         [this]() -> engine::Node* {
             store().setInt("last_select_music_index", 5);  // 30 notes, not owned
             engine::Stage::instance().replaceScene(tiles::SelectQuScene::createScene());
             run(0.02);
             return runningLayer();
         },
         "Button_start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Clearing layer makes fail() start a new run. With 0 notes neither the revive at 20 nor
        // the song at 30 can be paid, so each tap ends in a tip.
        layer = nullptr;
        store().setInt("note_number", 0);
        engine::Node* screen = c.open();
        ASSERT_TRUE(screen);
        // Counts the children by name, because a lookup by name could not tell one tip from
        // several.
        auto tips = [&] {
            int n = 0;
            for (auto& child : screen->getChildren()) n += child->getName() == "tip";
            return n;
        };
        // A tip lasts about 2 s and the taps come 1.5 s apart. Had the second tap not restarted
        // it, the first tip would be gone at 2 s and the count at 3 s would be 0.
        for (int tap = 0; tap < 3; ++tap) {
            ASSERT_TRUE(driver->tap(c.button));
            run(1.5);
            EXPECT_EQ(tips(), 1) << "tap " << tap;
        }
        // The loop ended 1.5 s after the last tap, so these two waits reach 1.9 s and 2.1 s, one
        // on each side of the tip's two seconds.
        run(0.4);
        EXPECT_EQ(tips(), 1) << "1.9 s after the last tap";
        run(0.2);
        EXPECT_EQ(tips(), 0);
    }
}

TEST_F(ReviveTest, ARevivePaysTwentyNotesOrShowsTheTip) {
    // One note short of the price, exactly the price, and more than the price.
    for (int notes : {19, 20, 45}) {
        SCOPED_TRACE(notes);
        layer = nullptr;
        store().setInt("note_number", notes);
        FuHuoLayer* offer = fail();
        ASSERT_TRUE(offer);
        ASSERT_TRUE(driver->tap("Button_fuhuobi"));
        if (notes < 20) {
            engine::Node* tip = offer->getChildByName("tip");
            ASSERT_TRUE(tip);
            EXPECT_EQ(tip->getPosition(), engine::Vec2(270, 620));
            EXPECT_EQ(overlayAt(30), offer) << "the offer stays";
            EXPECT_EQ(store().getInt("note_number", 0), notes);
            EXPECT_FALSE(layer->isScheduled(GameLayer::kCountdownKey));
            run(2.05);
            EXPECT_FALSE(offer->getChildByName("tip"));
        } else {
            // The default of -1 matters for 20 notes: the expected rest is 0, and a missing key
            // must not pass for it.
            EXPECT_EQ(store().getInt("note_number", -1), notes - 20);
            EXPECT_FALSE(overlayAt(30));
            // The field does not resume at once: the countdown stands at 3 and touches are not yet
            // listened to.
            EXPECT_TRUE(layer->isScheduled(GameLayer::kCountdownKey));
            EXPECT_EQ(layer->getCountdown(), 3);
            EXPECT_FALSE(listening());
        }
    }
}

TEST_F(ReviveTest, TheFreePoolEmptiesAfterItsTwentyFirstUseOfADayAndRefillsTheNextDay) {
    store().setInt("fuhuo_number_free", 20);
    store().setString("reSetFreeFuhuo", "2026-3-7");
    FuHuoLayer* offer = fail();
    ASSERT_TRUE(offer);
    // The notes button's place beside a visible free button, kept as the reference for the shift
    // of 110 once the free button is hidden.
    float notesX = offer->getNotesButton()->getPositionX();
    ASSERT_TRUE(offer->getFreeButton()->isShown()) << "the 21st is still offered";
    ASSERT_TRUE(driver->tap("Button_free"));
    EXPECT_EQ(freeTaken(), 21);
    EXPECT_FALSE(overlayAt(30));
    EXPECT_TRUE(layer->isScheduled(GameLayer::kCountdownKey));

    // layer is still set, so this is the next offer of the same run. 21 are taken and the last use
    // was today, which hides the free button.
    offer = fail();  // later the same day
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->getFreeButton()->isVisible());
    EXPECT_FLOAT_EQ(offer->getNotesButton()->getPositionX(), notesX + 110);
    EXPECT_EQ(freeTaken(), 21);
    // The old offer is taken away first, so that overlayAt(30) can only find the new one after the
    // next failure.
    offer->removeFromParent();

    // The stored date stays at 2026-3-7 with 21 taken, so moving the clock one day on meets both
    // conditions for a refill.
    engine::Clock::setLocalTime(2026, 3, 8, 9, 0);
    offer = fail();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->getFreeButton()->isVisible());
    EXPECT_FLOAT_EQ(offer->getNotesButton()->getPositionX(), notesX);
    // The count returns to 0 when the offer opens, before any tap. The date is written by the use
    // that follows.
    EXPECT_EQ(freeTaken(), 0);
    ASSERT_TRUE(driver->tap("Button_free"));
    EXPECT_EQ(freeTaken(), 1);
    EXPECT_EQ(store().getString("reSetFreeFuhuo"), "2026-3-8");
}

TEST_F(ReviveTest, FreeRevivesOfAnEarlierDayUnderTheLimitCarryOn) {
    // The count runs across days until it passes 20: 5 from yesterday become 6 today, and only the
    // stored date moves on.
    store().setInt("fuhuo_number_free", 5);
    store().setString("reSetFreeFuhuo", "2026-3-6");
    FuHuoLayer* offer = fail();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->getFreeButton()->isVisible());
    EXPECT_EQ(freeTaken(), 5) << "no refill below the limit";
    ASSERT_TRUE(driver->tap("Button_free"));
    EXPECT_EQ(freeTaken(), 6);
    EXPECT_EQ(store().getString("reSetFreeFuhuo"), "2026-3-7");
}

TEST_F(ReviveTest, AdTypeTwoShowsANativeAdAndFreeRevivesWithoutAVideo) {
    struct Case {
        int adType;
        const char* onOpen;
        const char* onFree;
    } cases[] = {{2, "native", ""}, {0, "", "video"}, {1, "", "video"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adType);
        layer = nullptr;
        testing_support::setHostAnswers(0, c.adType);
        ASSERT_TRUE(play(chart({{false, 6}})));
        testing_support::takeHostAdCalls();  // the banner of the play layer
        ASSERT_TRUE(fail());
        EXPECT_EQ(testing_support::takeHostAdCalls(), c.onOpen);
        // With ad type 2 the native ad came with the offer, so this tap must add no ad call. With
        // the other types it asks for the video.
        ASSERT_TRUE(driver->tap("Button_free"));
        EXPECT_EQ(testing_support::takeHostAdCalls(), c.onFree);
    }
}

TEST_F(ReviveTest, DecliningShowsTheResultAndSavesTheRun) {
    ASSERT_TRUE(play(chart({{false, 6}}), 4));
    // One point is scored first, so that the saved score of 1 differs from the default of 0.
    driver->tap(onTile(blackAt(2), {67, 120}));
    ASSERT_TRUE(fail());
    ASSERT_TRUE(driver->tap("Button_close"));
    EXPECT_TRUE(dynamic_cast<tiles::GameOverLayer*>(overlayAt(30)));
    EXPECT_FALSE(find("Button_fuhuobi")) << "the offer is gone";
    EXPECT_EQ(store().getInt("music_score_4", 0), 1);
    EXPECT_EQ(layer->getRevivesUsed(), 0);
    EXPECT_FALSE(layer->isScheduled(GameLayer::kCountdownKey));
}

TEST_F(ReviveTest, TheOfferSwallowsTouchesMeantForTheField) {
    ASSERT_TRUE(fail());
    // The same tap scores a point in the test above, where no offer covers the field yet.
    driver->tap(onTile(blackAt(2), {67, 120}));
    EXPECT_EQ(layer->getScore(), 0);
}

}  // namespace
