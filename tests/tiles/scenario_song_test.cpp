// Whole runs of a shipped song through the automation driver, as a player would play them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/pause_flag.h"
#include "engine/stage/stage.h"
#include "tests/support/tiles_bot.h"
#include "tests/support/tiles_fixture.h"
#include "tiles/block_manage.h"
#include "tiles/field_plan.h"
#include "tiles/song_database.h"

namespace {

using engine::Vec2;
using tiles::Block;
using tiles::GameLayer;

constexpr int kSong = 10;  // the shortest song: 164 rows at 0.429 s

class SongScenario : public testing_support::TilesTest {
  protected:
    void SetUp() override {
        TilesTest::SetUp();
        tiles::DateBaseLevel::getInstance()->copyResource();  // the shipped charts, into the temp folder
        tiles::BlockManage::getInstance()->init();            // this process may have built it earlier
        ASSERT_FALSE(tiles::BlockManage::getInstance()->getMusicInfo(kSong).number.empty());
        engine::Stage::instance().replaceScene(GameLayer::createScene(kSong));
        engine::Stage::instance().step(0);
        layer = runningLayer<GameLayer>();
        ASSERT_TRUE(layer);
    }
};

TEST_F(SongScenario, ABotPlaysTheWholeSongForThreeStarsAndTheRecordsAreStored) {
    startSong();
    testing_support::TilesBot bot(*driver, [&] { return layer; });
    ASSERT_TRUE(driver->waitUntil(
        [&] {
            bot.frame();
            return overlayAt(30) != nullptr;
        },
        120, "the end of the song"));

    // One point for each of its 164 rows, the long tiles held to their tops included.
    constexpr int expected = 164;

    EXPECT_EQ(layer->getRevivesUsed(), 0) << "no failure on the way";
    EXPECT_GE(layer->getProgress(), 100);
    EXPECT_EQ(layer->getStars(), 3);
    EXPECT_EQ(layer->getScore(), expected);
    EXPECT_TRUE(app::IsPause);
    EXPECT_EQ(store().getInt("music_score_10", 0), expected);
    EXPECT_EQ(store().getInt("music_star_10", 0), 3);
    EXPECT_EQ(store().getInt("max_complete_10", 0), 100);
    EXPECT_EQ(store().getInt("last_select_music_index", 0), kSong);
    EXPECT_EQ(lastPath("playBackgroundMusic"), "audio/song10.mp3");
}

TEST_F(SongScenario, EveryFrameOfTheRunningFieldMovesItByTheSameAmount) {
    startSong();
    testing_support::TilesBot bot(*driver, [&] { return layer; });
    std::vector<double> moves;  // drawn distance per frame while the field runs
    float drawn = layer->getBlockLayer()->getPositionY();
    bool beforeTheFirstFrame = true;  // the driver checks once before stepping
    ASSERT_TRUE(driver->waitUntil(
        [&] {
            float now = layer->getBlockLayer()->getPositionY();
            if (layer->isScheduled(GameLayer::kTickKey) && !beforeTheFirstFrame) moves.push_back(drawn - now);
            beforeTheFirstFrame = false;
            drawn = now;
            bot.frame();
            return overlayAt(30) != nullptr;
        },
        120, "the end of the song"));
    ASSERT_EQ(layer->getRevivesUsed(), 0);

    // The whole song at 60 frames a second, each frame 1/60 s of the song's speed.
    const double perFrame = tiles::scrollStep(layer->getSecondsPerRow()) / tiles::kTickSeconds / 60;
    ASSERT_GT(moves.size(), 4000u);
    double average = 0;
    for (double m : moves) average += m;
    average /= static_cast<double>(moves.size());
    EXPECT_NEAR(average, perFrame, perFrame * 0.001);
    int outside = 0;
    for (double m : moves) outside += std::abs(m - average) > average * 0.05;
    EXPECT_EQ(outside, 0) << "of " << moves.size() << " frames";
}

TEST_F(SongScenario, AWrongTapFailsTheRunWithTheReviveOffer) {
    startSong();
    driver->advance(0.3);
    Block* black = blackAt(2);
    ASSERT_TRUE(black);
    Block* far = tileAt(2, (laneOf(black) + 2) % 4);
    ASSERT_TRUE(far);
    driver->tap(onTile(far, {40, 120}));

    EXPECT_TRUE(GameLayer::isSameColor(far->getColor(), tiles::kWrong));
    EXPECT_EQ(lastPath("playEffect"), "audio/touchFail.mp3");
    EXPECT_TRUE(audio().backgroundPaused);
    float scrolled = layer->getScrolledDistance();
    ASSERT_TRUE(driver->waitUntil([&] { return overlayAt(30) != nullptr; }, 1.5, "the revive offer"));
    EXPECT_EQ(layer->getScrolledDistance(), scrolled);
    EXPECT_EQ(layer->getRevivesUsed(), 1);
    EXPECT_TRUE(app::IsPause);
    EXPECT_FALSE(store().has("music_score_10")) << "nothing is saved while a revive is offered";
}

}  // namespace
