/*
 * Checks how song charts become music records and how records become a plan of tiles in lanes.
 * Scripted draws stand in for the random generator, so the lanes can be worked out by hand, and
 * one test runs the engine's generator over many seeds. The singleton is tested against a real
 * database file, which has to be written and copied before init reads it.
 */
#include "tiles/block_manage.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "tests/tiles/database_fixture.h"
#include "tiles/field_plan.h"

namespace {

using tiles::chooseLane;
using tiles::MusicInfo;
using tiles::planField;

// Hands out the scripted values in order.
tiles::LaneDraw script(std::vector<long> values) {
    // The position is shared, so copies of the returned function continue one sequence. Drawing
    // past the end makes at() throw, so a test also fails when the code draws more often than
    // scripted.
    auto at = std::make_shared<size_t>(0);
    return [values = std::move(values), at]() { return values.at((*at)++); };
}

TEST(BlockManage, SongSpeedAndTickStep) {
    std::vector<MusicInfo> records = tiles::buildMusicInfo({});
    // There are 16 records even without any chart, each ready to be asked for its speed.
    ASSERT_EQ(records.size(), 16u);
    EXPECT_EQ(records[0].speed, 0.2984496f);
    EXPECT_NEAR(tiles::scrollStep(records[0].speed), 14.4748, 1e-4);
}

TEST(BlockManage, RecordsFollowTheChartsInOrder) {
    std::vector<tiles::SongChart> songs(2);
    songs[1] = {{true, 3}, {false, 2}, {false, 5}};
    std::vector<MusicInfo> records = tiles::buildMusicInfo(songs);
    EXPECT_TRUE(records[0].number.empty());
    EXPECT_EQ(records[1].number, (std::vector<int>{3, 2, 5}));
    EXPECT_EQ(records[1].isLong, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(records[15].isLong.empty());
    EXPECT_EQ(records[15].speed, 0.27586207f);
}

using BlockManageFromDatabase = tiles_testing::DatabaseTest;

TEST_F(BlockManageFromDatabase, SingletonTakesTheLoadedChartsAndInitReplacesThem) {
    tiles::BlockManage* m = tiles::BlockManage::getInstance();
    EXPECT_EQ(m, tiles::BlockManage::getInstance());
    tiles_testing::makeDatabase(asset(),
                                "CREATE TABLE music_1 (isLong INTEGER, number INTEGER);"
                                "INSERT INTO music_1 VALUES (1, 3);"
                                "INSERT INTO music_1 VALUES (0, 2);");
    db().copyResource();
    m->init();
    // The second init must replace the records: appending would give 32 of them.
    m->init();
    ASSERT_EQ(m->records().size(), 16u);
    EXPECT_EQ(m->getMusicInfo(1).number, (std::vector<int>{3, 2}));
    EXPECT_EQ(m->getMusicInfo(1).isLong, (std::vector<bool>{true, false}));
    EXPECT_EQ(m->getMusicInfo(1).speed, 0.2984496f);
    EXPECT_TRUE(m->getMusicInfo(2).number.empty());
    // Song numbers start at 1, so 17 is one past the last record and gives an empty one.
    EXPECT_TRUE(m->getMusicInfo(17).number.empty());
}

TEST(LaneChoice, RedrawsWhileTheDrawRepeatsThePreviousLane) {
    // The lane is the draw modulo 4. With 3 as the previous lane, 7 falls in lane 3 and is drawn
    // again, then 4 gives lane 0.
    struct Case {
        int previous;
        std::vector<long> draws;
        int lane;
    } cases[] = {
        {1, {2}, 2},    {1, {5, 9, 2}, 2},  // 5 and 9 fall in lane 1
        {3, {7, 4}, 0}, {0, {0, 8, 1}, 1}, {2, {2147483647}, 3},
    };
    for (auto& c : cases) EXPECT_EQ(chooseLane(c.previous, script(c.draws)), c.lane) << c.draws.size();
}

TEST(FieldPlan, OrdinaryEntryGivesOneTilePerRowNeverRepeatingALane) {
    MusicInfo song{{3}, {false}, 0.25f};
    // The begin tile holds lane 1, so both 1s are refused and 3 is taken. The next 3 repeats that
    // lane and 0 is taken, then 0 is refused and 2 is taken.
    tiles::FieldPlan plan = planField(song, script({1, 1, 3, 3, 0, 0, 2}));
    ASSERT_EQ(plan.tiles.size(), 3u);
    int lanes[] = {3, 0, 2};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(plan.tiles[k].row, 2 + k);
        EXPECT_EQ(plan.tiles[k].rows, 1);
        EXPECT_FALSE(plan.tiles[k].isLong);
        EXPECT_EQ(plan.tiles[k].lane, lanes[k]);
    }
    EXPECT_EQ(plan.endRow, 5);
}

TEST(FieldPlan, LongEntryIsOneTileAndTheNextEntryStartsAboveIt) {
    MusicInfo song{{2, 1}, {true, false}, 0.25f};
    // The first tile covers rows 2 and 3, so the next starts at row 4 and the plan ends at 5. The
    // second 0 repeats the long tile's lane and is drawn again.
    tiles::FieldPlan plan = planField(song, script({0, 0, 3}));
    ASSERT_EQ(plan.tiles.size(), 2u);
    EXPECT_TRUE(plan.tiles[0].isLong);
    EXPECT_EQ(plan.tiles[0].row, 2);
    EXPECT_EQ(plan.tiles[0].rows, 2);
    EXPECT_EQ(plan.tiles[0].lane, 0);
    EXPECT_EQ(plan.tiles[1].row, 4);
    EXPECT_EQ(plan.tiles[1].lane, 3);
    EXPECT_EQ(plan.endRow, 5);
}

TEST(FieldPlan, EmptyChartHasOnlyTheStartRows) {
    tiles::FieldPlan plan = planField(MusicInfo{}, script({}));
    EXPECT_TRUE(plan.tiles.empty());
    EXPECT_EQ(plan.endRow, 2);
}

TEST(FieldPlan, EngineDrawsKeepNeighbouringTilesApart) {
    MusicInfo song{{4, 3, 6, 2}, {false, true, false, true}, 0.25f};
    for (long seed = 0; seed < 50; ++seed) {
        engine::Random::seed(seed);
        tiles::FieldPlan plan = planField(song, [] { return engine::Random::next(); });
        // Ordinary entries add a tile per row and long ones a single tile: 4 + 1 + 6 + 1 = 12,
        // over 4 + 3 + 6 + 2 = 15 rows.
        ASSERT_EQ(plan.tiles.size(), 12u);
        EXPECT_NE(plan.tiles[0].lane, tiles::kBeginLane);
        for (size_t k = 1; k < plan.tiles.size(); ++k) {
            EXPECT_NE(plan.tiles[k].lane, plan.tiles[k - 1].lane) << "seed " << seed;
            EXPECT_GE(plan.tiles[k].lane, 0);
            EXPECT_LT(plan.tiles[k].lane, 4);
        }
        EXPECT_EQ(plan.endRow, 2 + 15);
    }
}

}  // namespace
