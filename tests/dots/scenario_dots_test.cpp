// From the hall through the size choice and the level grid to level 1 of every size, solved with real
// drags along a solution of the shipped level; the result shows the level and the time the clock ran,
// and the level grid then offers level 2.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dots/cflow_game_layer.h"
#include "dots/level_data.h"
#include "dots/progress.h"
#include "engine/node/menu.h"
#include "tests/dots/screens_fixture.h"

namespace dots_screens {
namespace {

struct Solved {
    int size;                             // 0 = 5 x 5 ... 4 = 9 x 9
    std::vector<std::vector<int>> paths;  // level 1's paths, each from its first dot to its partner
};

void PrintTo(const Solved& s, std::ostream* os) {
    *os << s.size + 5 << " x " << s.size + 5;
}

// Solutions of level 1 of each size, filling every cell.
const Solved kLevelOne[] = {
    {0, {{13, 12, 11}, {21, 22, 23, 24}, {19, 18, 17, 16, 15, 20}, {8, 7, 6}, {10, 5, 0, 1, 2, 3, 4, 9, 14}}},
    {1,
     {{25, 26, 27, 28, 22},
      {7, 13, 19},
      {11, 5, 4, 3, 2, 1, 0, 6, 12, 18, 24, 30, 31, 32, 33, 34, 35, 29, 23},
      {17, 16, 15, 21, 20},
      {10, 9, 8, 14}}},
    {2,
     {{12, 19, 26, 25, 32, 31, 30, 23, 16, 15, 8},
      {41, 48, 47, 46, 45, 44, 43, 42, 35, 28},
      {11, 10, 9},
      {5, 4, 3, 2, 1, 0, 7, 14, 21, 22, 29, 36, 37, 38, 39, 40, 33, 34},
      {27, 20, 13, 6},
      {24, 17, 18}}},
    {3,
     {{1, 0, 8, 9, 17, 16, 24, 32, 40, 48, 56, 57, 58, 59, 60},
      {14, 13, 5, 4, 3, 2, 10, 18, 26, 25},
      {20, 21, 22},
      {42, 43, 44, 36, 28, 29, 30, 31, 23, 15, 7, 6},
      {45, 37, 38, 39},
      {54, 46, 47, 55, 63, 62, 61, 53, 52, 51, 50, 49, 41, 33, 34, 35, 27, 19, 11, 12}}},
    {4,
     {{34, 35, 26, 17, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 18, 27, 36, 45, 54, 63, 72, 73, 74, 75, 76},
      {58, 67, 68, 69, 70, 71, 62, 53},
      {51, 42, 33, 32, 31, 30, 39, 48, 49},
      {80, 79, 78, 77},
      {40, 41, 50},
      {25, 16, 15, 14, 13},
      {59, 60, 61, 52, 43, 44},
      {24, 23, 22, 21, 20, 29, 38, 47, 56, 57, 66},
      {65, 64, 55, 46, 37, 28, 19, 10, 11, 12}}},
};

class ScenarioTest : public DotsScreensTest, public ::testing::WithParamInterface<Solved> {};

TEST_P(ScenarioTest, FromTheHallSolveLevelOneAndSeeLevelTwoUnlocked) {
    const Solved& solved = GetParam();
    ASSERT_EQ(std::string(dots::builtInLevelOf(solved.size, 1)).empty(), false);
    tapAndStep("Button_game_4");
    tapAndStep("flow_size_" + std::to_string(solved.size));
    pastFade();
    ASSERT_EQ(screenName(), "FlowSelectLevelLayer");
    tapAndStep("flow_level_1");
    pastFade();
    ASSERT_NE(layer(), nullptr);
    ASSERT_EQ(layer()->gridSize(), solved.size + 5);
    run(20);
    for (const auto& path : solved.paths) {
        ASSERT_FALSE(layer()->isLocked()) << "won before the last path";
        ASSERT_NO_FATAL_FAILURE(stroke(path));
    }
    ASSERT_TRUE(layer()->isLocked()) << "the grid is full";
    ASSERT_NE(find("CFlowWinLayer"), nullptr);

    const int seconds = layer()->usedSeconds();
    EXPECT_GE(seconds, 21);  // the fade's half and the 20 s before the first stroke
    EXPECT_LE(seconds, 26);
    char shown[8];
    std::snprintf(shown, sizeof shown, "00:%02d", seconds);
    EXPECT_EQ(labelText("usetime"), shown);
    EXPECT_EQ(labelText("flow_clock"), shown);
    EXPECT_EQ(labelText("level"), "1");
    EXPECT_EQ(labelText("flow_cover"), "100");
    EXPECT_EQ(store().getInt(dots::maxLevelKey(solved.size)), 2);
    EXPECT_EQ(played("music/connect.wav"), static_cast<int>(solved.paths.size()));

    tapAndStep("over_back");
    pastFade();
    ASSERT_EQ(screenName(), "FlowSelectLevelLayer");
    EXPECT_NE(dynamic_cast<engine::MenuItem*>(find("flow_level_2")), nullptr);
    EXPECT_NE(find("flow_level_2/flow_new"), nullptr);
    backAndStep();
    pastFade();
    EXPECT_EQ(digits("flow_max_" + std::to_string(solved.size)), "2");
}

INSTANTIATE_TEST_SUITE_P(EverySize, ScenarioTest, ::testing::ValuesIn(kLevelOne));

}  // namespace
}  // namespace dots_screens
