// The play scene's plain rules: points, the speed ladder, steps, stars, timed aims and levels, the
// endgame time bonus and the saved endgame run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/play_rules.h"
#include "engine/base/log.h"
#include "engine/store/settings_store.h"
#include "tests/support/temp_dir.h"

namespace {

using blocks::StepBudget;

// Rows cleared in one pass are worth more together than apart, so the table gives the total for
// the pass and not a price per row.
TEST(ScenePoints, ClearPassesScoreByRowsAtOnce) {
    struct Case {
        int lines, points;
    };
    // Counts outside 1 to 4 score nothing, so five rows give 0 rather than more than 100.
    for (Case c : std::vector<Case>{{0, 0}, {1, 10}, {2, 30}, {3, 60}, {4, 100}, {5, 0}, {-1, 0}})
        EXPECT_EQ(blocks::pointsForLines(c.lines), c.points) << c.lines << " rows";
    // Points do not add up by rows: two passes of two give 2 * 30 = 60, while four rows in one
    // pass give 100.
    EXPECT_EQ(2 * blocks::pointsForLines(2), 60) << "two passes of two rows";
}

// The rungs are probed at both edges: 499 points still keep the 1.0 interval, and 500 is the first
// to give 0.75 and level 2.
TEST(SceneSpeedLadder, EachRungFromItsFirstPoint) {
    struct Case {
        int points;
        float interval;
        int level;
    };
    const std::vector<Case> cases = {
        {1, 1.0f, 1},     {499, 1.0f, 1},    {500, 0.75f, 2},   {1199, 0.75f, 2},  {1200, 0.5f, 3},
        {1999, 0.5f, 3},  {2000, 0.4f, 4},   {2999, 0.4f, 4},   {3000, 0.35f, 5},  {4499, 0.35f, 5},
        {4500, 0.3f, 6},  {6999, 0.3f, 6},   {7000, 0.25f, 7},  {9999, 0.25f, 7},  {10000, 0.2f, 8},
        {12999, 0.2f, 8}, {13000, 0.15f, 9}, {17999, 0.15f, 9}, {18000, 0.1f, 10}, {2000000000, 0.1f, 10},
    };
    for (const Case& c : cases) {
        blocks::SpeedStep step = blocks::speedForPoints(c.points);
        // The flag holds from the first point on, even at 1 point, where the level is still 1.
        EXPECT_TRUE(step.changesInterval) << c.points;
        EXPECT_FLOAT_EQ(step.interval, c.interval) << c.points;
        EXPECT_EQ(step.level, c.level) << c.points;
    }
    // With no points or fewer the interval is not to be applied, yet the level still reads 1.
    for (int points : {0, -40}) {
        EXPECT_FALSE(blocks::speedForPoints(points).changesInterval) << points;
        EXPECT_EQ(blocks::speedForPoints(points).level, 1) << points;
    }
}

// A budget of 10 covers eleven pieces because the first costs nothing. Each grant of 8 then covers
// eight more charges, and only two offers are made before the end.
TEST(SceneSteps, FirstPieceFreeTwoOffersThenTheEnd) {
    StepBudget steps(10);
    // A failed charge stops the test here, since every later count builds on these eleven.
    for (int piece = 1; piece <= 11; ++piece) ASSERT_EQ(steps.charge(), StepBudget::Charge::Ok) << piece;
    EXPECT_EQ(steps.steps(), 0) << "the eleventh piece takes the last step";
    EXPECT_EQ(steps.charge(), StepBudget::Charge::Offer) << "the twelfth opens the first offer";
    EXPECT_EQ(steps.shown(), 0);
    // The charge that returned Offer took no step. After the grant it is made again and takes 8
    // down to 7.
    steps.grant(8);
    EXPECT_EQ(steps.charge(), StepBudget::Charge::Ok);
    EXPECT_EQ(steps.steps(), 7) << "the piece under way costs one of the eight";
    for (int i = 0; i < 7; ++i) ASSERT_EQ(steps.charge(), StepBudget::Charge::Ok);
    EXPECT_EQ(steps.charge(), StepBudget::Charge::Offer) << "second exhaustion";
    steps.grant(8);
    for (int i = 0; i < 8; ++i) ASSERT_EQ(steps.charge(), StepBudget::Charge::Ok);
    EXPECT_EQ(steps.charge(), StepBudget::Charge::End) << "a third exhaustion ends the level";
    // The third exhaustion returns End and is not counted as an offer.
    EXPECT_EQ(steps.offers(), 2);
}

// A threshold counts as reached at its own score: with 20, 50 and 100, a score of 49 gives one
// star and 50 gives two.
TEST(SceneStars, ThresholdsCountFromTheirOwnScore) {
    struct Case {
        int score, stars;
    };
    for (Case c : std::vector<Case>{{0, 0}, {19, 0}, {20, 1}, {49, 1}, {50, 2}, {99, 2}, {100, 3}, {5000, 3}})
        EXPECT_EQ(blocks::starsForScore(c.score, 20, 50, 100), c.stars) << c.score;
}

TEST(SceneTimed, AimsAndLayoutsOfTheGroups) {
    // The index is the group. Groups 1 to 5 have an aim, and the neighbours 0 and 6 check that a
    // group out of range gives 0.
    const int aims[] = {0, 200, 150, 120, 100, 100, 0};
    for (int group = 0; group <= 6; ++group) EXPECT_EQ(blocks::timedAim(group), aims[group]) << group;
    std::vector<int> seen;
    // Group 3 owns levels 7 to 9, and a draw must land there whatever its size or sign. The last
    // two draws check a very large and a negative value.
    for (long draw : {0L, 1L, 2L, 3L, 2147483647L, -1L}) {
        int level = blocks::timedLevelFor(3, draw);
        EXPECT_GE(level, 7) << draw;
        EXPECT_LE(level, 9) << draw;
        seen.push_back(level);
    }
    // Draws 0, 1 and 2 must reach the three levels in order; the larger and negative draws are
    // held only to the range.
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 3), (std::vector<int>{7, 8, 9}));
}

TEST(SceneEndgame, TimeBonusByTheLowestEmptyRow) {
    struct Case {
        int row, bonus;
    };
    // The bonus falls as the row rises and is gone from row 4 on. A negative row also gives 0.
    for (Case c : std::vector<Case>{{0, 180}, {1, 100}, {2, 50}, {3, 30}, {4, 0}, {20, 0}, {-1, 0}})
        EXPECT_EQ(blocks::endgameTimeBonus(c.row), c.bonus) << "row " << c.row;
}

TEST(SceneEndgameRun, StoredTextsMakeARunOnlyWhenWhole) {
    // Level 3 and level 20, the highest accepted, parse with their scores; a score of 0 is valid.
    EXPECT_EQ(blocks::parseEndgameRun("3", "450"), (blocks::EndgameRun{3, 450}));
    EXPECT_EQ(blocks::parseEndgameRun("20", "0"), (blocks::EndgameRun{20, 0}));
    struct Bad {
        const char *level, *score;
    };
    // Either text can spoil the pair. A level must be a whole number from 1 to 20, with no leading
    // space or trailing letters. A score must not be negative, and 3000000000 is rejected because
    // it is above 2147483647, the largest 32-bit int.
    for (Bad b : std::vector<Bad>{{"", "0"},
                                  {"abc", "0"},
                                  {"0", "0"},
                                  {"21", "0"},
                                  {"-2", "0"},
                                  {"5x", "0"},
                                  {" 5", "0"},
                                  {"99999999999999999999", "0"},
                                  {"3", "-1"},
                                  {"3", "1e5"},
                                  {"3", ""},
                                  {"3", "3000000000"}})
        EXPECT_FALSE(blocks::parseEndgameRun(b.level, b.score).has_value()) << b.level << " / " << b.score;
}

TEST(SceneEndgameRun, ADamagedSavedRunIsDiscardedWithOneLogLine) {
    TempDir dir;
    engine::SettingsStore store;
    ASSERT_TRUE(store.open(dir / "settings.db"));
    // Capture starts before the first restore, so the line counts below cover each restore in this
    // test.
    engine::LogCapture log;

    EXPECT_EQ(blocks::restoreEndgameRun(store), (blocks::EndgameRun{1, 0})) << "nothing saved";
    // Bad text alone is no damage: without the canju_cundan mark the run is not looked at, so
    // nothing is logged.
    store.setString("canju_level", "abc");
    EXPECT_EQ(blocks::restoreEndgameRun(store), (blocks::EndgameRun{1, 0})) << "not marked as saved";
    EXPECT_TRUE(log.lines().empty());

    // The mark, level and score together make a saved run, and the level written here replaces the
    // bad text.
    store.setBool("canju_cundan", true);
    store.setInt("canju_level", 4);
    store.setInt("canju_score", 1200);
    EXPECT_EQ(blocks::restoreEndgameRun(store), (blocks::EndgameRun{4, 1200}));
    EXPECT_TRUE(log.lines().empty());

    // The mark is still set, so this text counts as damage. Its line break also checks that a
    // broken value adds one log entry, not two.
    store.setString("canju_level", "4\nlevel");
    EXPECT_EQ(blocks::restoreEndgameRun(store), (blocks::EndgameRun{1, 0}));
    EXPECT_EQ(log.lines().size(), 1u);
    // The fallback passed here is true, so false can only come from a value the restore stored.
    EXPECT_FALSE(store.getBool("canju_cundan", true)) << "the damaged run is no longer offered";
}

}  // namespace
