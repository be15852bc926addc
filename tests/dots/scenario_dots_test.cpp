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
#include "tests/dots/level_one_paths.h"
#include "tests/dots/screens_fixture.h"

namespace dots_screens {
namespace {

class ScenarioTest : public DotsScreensTest, public ::testing::WithParamInterface<LevelOnePaths> {};

TEST_P(ScenarioTest, FromTheHallSolveLevelOneAndSeeLevelTwoUnlocked) {
    const LevelOnePaths& solved = GetParam();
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

INSTANTIATE_TEST_SUITE_P(EverySize, ScenarioTest, ::testing::ValuesIn(kLevelOnePaths));

}  // namespace
}  // namespace dots_screens
