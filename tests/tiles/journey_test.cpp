// Whole journeys through the music tiles game with the automation driver, from the hall onwards.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/support/select_fixture.h"
#include "tests/support/tiles_bot.h"
#include "tests/support/tiles_fixture.h"
#include "tiles/block_manage.h"
#include "tiles/fuhuo_layer.h"
#include "tiles/game_over_layer.h"

namespace {

using engine::Vec2;
using testing_support::SelectionTest;
using tiles::Block;
using tiles::GameLayer;

// Each helper uses ASSERT macros, which leave only the function they stand in. A test therefore
// has to wrap the helpers returning void in ASSERT_NO_FATAL_FAILURE, or it would carry on with a
// missing scene or a null `layer`.
class Journey : public testing_support::TilesTest {
  protected:
    // From the hall into the song selection.
    void openSelection() {
        launch();
        ASSERT_TRUE(driver->tap("Button_game_1"));
        run(0.02);
        ASSERT_TRUE(SelectionTest::selection());
        tiles::BlockManage::getInstance()->init();  // the charts the selection has just loaded
    }
    // Starts the centred song and takes its play layer as `layer`.
    void startCentredSong() {
        // Works on whichever song the selection has centred, so a test that wants another one
        // swipes to it first. `layer` stays on this play layer until it is assigned again; a later
        // replay does not change it.
        ASSERT_TRUE(driver->tap("Button_start"));
        run(0.02);
        layer = runningLayer<GameLayer>();
        ASSERT_TRUE(layer);
    }

    // A wrong tap: the middle of an empty cell on the screen, away from every black tile's reach.
    void tapAnEmptyCell() {
        // The middle of a 135 by 240 cell is 67 units from its sides and 120 from its top and
        // bottom, so a neighbouring black tile is out of the 40 units of touch tolerance. The
        // height test skips the start bar and the long tiles, and the range on y keeps the point
        // well inside the window.
        for (Block* t : Block::vecBlock) {
            if (!GameLayer::isSameColor(t->getColor(), tiles::kEmptyCell) ||
                t->getContentSize().height != 240)
                continue;
            Vec2 p = onTile(t, {67, 120});
            if (p.y < 200 || p.y > 800) continue;
            driver->tap(p);
            return;
        }
        FAIL() << "no empty cell on the screen";
    }
    // The first touch after a countdown: the lowest black tile, wherever it is on the screen.
    void tapTheLowestBlackTile() {
        // Grey tiles are passed over because only black ones are compared. With the strict
        // comparison, the first of two tiles at equal height wins.
        Block* lowest = nullptr;
        for (Block* t : Block::vecBlock) {
            if (GameLayer::isSameColor(t->getColor(), tiles::kBlack) &&
                (!lowest || t->getPositionY() < lowest->getPositionY()))
                lowest = t;
        }
        ASSERT_TRUE(lowest);
        driver->tap(onTile(lowest, {40, 120}));
    }
    // Waits out a revive offer's fail animation.
    tiles::FuHuoLayer* reviveOffer() {
        // The overlay at z-order 30 may also be the result. The cast then gives null, so callers
        // assert on the returned pointer to tell the two apart.
        driver->waitUntil([&] { return overlayAt(30) != nullptr; }, 2, "an overlay");
        return dynamic_cast<tiles::FuHuoLayer*>(overlayAt(30));
    }
};

TEST_F(Journey, BuySongFiveWithTheVideoNotesFailReviveFinishDoubleTheRewardAndReplay) {
    ASSERT_NO_FATAL_FAILURE(openSelection());
    ASSERT_TRUE(driver->tap("Button_add"));
    ASSERT_TRUE(driver->tap("Button_get"));
    EXPECT_EQ(text("AtlasLabel_note"), "30");

    // Each swipe to the left moves on by one song: from song 1, four swipes centre song 5. The 0.6
    // s after each lets the list settle before the next swipe.
    for (int swipe = 0; swipe < 4; ++swipe) {
        driver->swipe({400, 600}, {200, 600}, 0.1);
        run(0.6);
    }
    ASSERT_EQ(SelectionTest::selection()->getCurrentSong(), 5);
    EXPECT_EQ(SelectionTest::coverSongs(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(dynamic_cast<engine::Button*>(find("Button_start"))->getNormalPicture(),
              "picture/SelectQu/buy.png");
    EXPECT_EQ(text("AtlasLabel_buy_note"), "30");
    ASSERT_NO_FATAL_FAILURE(startCentredSong());
    EXPECT_EQ(layer->getSong(), 5);
    // The video brought 30 notes and the song costs 30, so the balance ends at exactly 0.
    EXPECT_EQ(store().getInt("note_number", -1), 0);
    EXPECT_TRUE(store().getBool("BuyMusic_5"));

    // Play a while, then tap beside the tiles.
    startSong();
    testing_support::TilesBot player(*driver, [&] { return layer.get(); });
    ASSERT_TRUE(driver->waitUntil(
        [&] {
            // The condition also plays: each time it is evaluated the bot handles one frame.
            // Waiting for `!holding()` as well means the wrong tap comes with no long tile under a
            // finger.
            player.frame();
            return layer->getScore() >= 10 && !player.holding();
        },
        20, "ten points"));
    ASSERT_NO_FATAL_FAILURE(tapAnEmptyCell());
    tiles::FuHuoLayer* offer = reviveOffer();
    ASSERT_TRUE(offer);
    int scoreAtFailure = layer->getScore();

    // Buying the song emptied the balance, so the price of the paid revive is put in by hand: 20
    // before the tap, 0 after it.
    store().setInt("note_number", 20);
    ASSERT_TRUE(driver->tap("Button_fuhuobi"));
    EXPECT_EQ(store().getInt("note_number", -1), 0);
    // The countdown shows 3, 2, 1 and GO one second apart, so 4.5 s covers its 4 s with some
    // slack.
    ASSERT_TRUE(driver->waitUntil([&] { return listening(); }, 4.5, "GO"));
    ASSERT_NO_FATAL_FAILURE(tapTheLowestBlackTile());  // the field waits for this touch
    ASSERT_TRUE(driver->waitUntil(
        [&] {
            player.frame();
            return overlayAt(30) != nullptr;
        },
        150, "the end of the song"));
    // A tile missed by the bot would also end the wait, but with a revive offer in place of the
    // result; the cast separates the two.
    ASSERT_TRUE(dynamic_cast<tiles::GameOverLayer*>(overlayAt(30)))
        << "a tile was missed at " << layer->getProgress();
    EXPECT_GT(layer->getScore(), scoreAtFailure);
    EXPECT_EQ(layer->getStars(), 3);
    EXPECT_EQ(store().getInt("music_score_5", 0), layer->getScore());
    EXPECT_EQ(store().getInt("music_star_5", 0), 3);
    EXPECT_EQ(store().getInt("max_complete_5", 0), 100);

    run(2.1);  // the three stars
    EXPECT_EQ(text("AtlasLabel_note"), "15");
    ASSERT_TRUE(driver->tap("Button_again"));
    EXPECT_EQ(text("AtlasLabel_note_1"), "30");
    // The balance was 0 after the revive, so the stored 30 is the reward of 15 doubled and nothing
    // else.
    EXPECT_EQ(store().getInt("note_number", 0), 30);

    ASSERT_TRUE(driver->tap("Button_again_1"));
    run(0.02);
    auto* replay = runningLayer<GameLayer>();
    ASSERT_TRUE(replay);
    EXPECT_NE(replay, layer.get());
    EXPECT_EQ(replay->getSong(), 5);
    EXPECT_EQ(replay->getScore(), 0);
    EXPECT_TRUE(find("beginTile"));
}

TEST_F(Journey, TheFourthFailureOfARunGoesStraightToTheResult) {
    ASSERT_NO_FATAL_FAILURE(openSelection());
    ASSERT_NO_FATAL_FAILURE(startCentredSong());
    ASSERT_EQ(layer->getSong(), 1);
    startSong();
    run(0.3);
    // One point is scored before the failures so that the record saved at the end, 1, differs from
    // the default of 0.
    driver->tap(onTile(blackAt(2), {67, 120}));
    ASSERT_EQ(layer->getScore(), 1);

    // After GO the field stands still until a touch, so from the second round on the wrong tap is
    // itself that first touch. The run must count it as a failure all the same.
    for (int failure = 1; failure <= 3; ++failure) {
        SCOPED_TRACE(failure);
        ASSERT_NO_FATAL_FAILURE(tapAnEmptyCell());
        ASSERT_TRUE(reviveOffer());
        EXPECT_EQ(layer->getRevivesUsed(), failure);
        ASSERT_TRUE(driver->tap("Button_free"));
        ASSERT_TRUE(driver->waitUntil([&] { return listening(); }, 4.5, "GO"));
    }
    ASSERT_NO_FATAL_FAILURE(tapAnEmptyCell());
    ASSERT_TRUE(driver->waitUntil([&] { return overlayAt(30) != nullptr; }, 2, "the result"));
    EXPECT_TRUE(dynamic_cast<tiles::GameOverLayer*>(overlayAt(30)));
    EXPECT_FALSE(find("Button_fuhuobi")) << "no fourth revive offer";
    // The count goes 1, 2, 3 with the offers and falls back to 0 when the result comes, while the
    // stored number of free revives stays at 3.
    EXPECT_EQ(layer->getRevivesUsed(), 0);
    EXPECT_EQ(store().getInt("fuhuo_number_free", 0), 3);
    EXPECT_EQ(store().getInt("music_score_1", 0), 1);

    ASSERT_TRUE(driver->tap("Button_back"));
    ASSERT_TRUE(driver->tap("Button_back_1"));
    run(0.02);
    EXPECT_TRUE(SelectionTest::selection());
}

}  // namespace
