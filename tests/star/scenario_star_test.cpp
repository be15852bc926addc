// Whole plays from the game hall through real taps: a greedy endless run, and level 1 solved.

#include <gtest/gtest.h>

#include "tests/star/screens_fixture.h"

namespace {

using star_test::StarScreens;

TEST_F(StarScreens, GreedyEndlessRunPassesLevelOneAndReachesTheDecisionOfLevelTwo) {
    ASSERT_TRUE(driver->tap("Button_game_2").ok);
    run(0.2);
    ASSERT_TRUE(driver->tap("star_start").ok);
    run(0.2);
    int reachedLevel = 0;
    // The step limit keeps a stuck game from hanging the test; the checks after the loop then tell
    // whether the run really got there.
    for (int step = 0; step < 400; ++step) {
        // Null while the running scene's first child is not the endless layer, so the loop lets
        // time pass and looks again.
        star::StarGameLayer* layer = endless();
        if (!layer) {
            run(0.1);
            continue;
        }
        reachedLevel = std::max(reachedLevel, star::level);
        // Stops at the first ended level from 2 on, but not while the next-level panel is up.
        if (layer->levelEnded() && star::level >= 2 && !shown("StarNextPanel")) break;
        auto group = star_test::largestGroup(layer->board(), 2);
        // With no pair left or the level over there is nothing to tap; only passing time moves the
        // game on.
        if (!group || layer->levelEnded()) {
            run(0.25);  // the sweep, the decision, the transition
            continue;
        }
        tapCell(*group);
        run(0.15);
    }
    ASSERT_NE(endless(), nullptr);
    EXPECT_GE(reachedLevel, 2);
    EXPECT_TRUE(endless()->levelEnded());
    // Level 2's decision: the win pop-up, or the revive offer when the run missed the target.
    EXPECT_TRUE(shown("overNode") || shown("StarRevive"));
    // Level 2 is entered only with level 1's target met, so the score kept at entry is at least
    // that target.
    EXPECT_GE(store().getInt("enter_level_grade"), star::getScoreByLevel(1));
}

TEST_F(StarScreens, LevelOneSolvedThroughRealTapsUnlocksLevelTwo) {
    ASSERT_TRUE(driver->tap("Button_game_2").ok);
    run(0.2);
    ASSERT_TRUE(driver->tap("star_levels").ok);
    run(1.2);
    ASSERT_TRUE(driver->tap("level_1").ok);
    run(0.2);
    ASSERT_NE(levelGame(), nullptr);
    // Solved from the board on the screen, not from the level table, so the taps fit what the
    // player sees.
    const auto taps = star_test::LevelSolver().solve(levelGame()->board());
    ASSERT_TRUE(taps);
    for (star::Cell tap : *taps) {
        tapCell(tap);
        run(0.15);
    }
    ASSERT_TRUE(shown("StarWinPanel"));
    // Taken while the win panel is still up, to compare with the score the map shows after going
    // back.
    const int score = star::grade;
    ASSERT_TRUE(driver->tap("win_back").ok);
    run(1.2);
    EXPECT_EQ(screen(), "StarLevel");
    EXPECT_EQ(store().getInt(star::kMaxLevelKey), 2);
    EXPECT_EQ(textOf("level_1/level_grade_1"), std::to_string(score));
    EXPECT_TRUE(find("level_sprite"));
    ASSERT_TRUE(driver->tap("level_2").ok);
    run(0.2);
    ASSERT_NE(levelGame(), nullptr);
    EXPECT_EQ(levelGame()->currentLevel(), 2);
}

}  // namespace
