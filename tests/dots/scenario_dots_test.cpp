// From the hall through the size choice and the level grid to a shipped level of every size, solved with
// real drags along the test solver's solution; the result shows the level and the time the clock ran,
// and the level grid then offers level 2.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dots/cflow_game_layer.h"
#include "dots/level_data.h"
#include "dots/progress.h"
#include "engine/node/menu.h"
#include "tests/dots/pair_solver.h"
#include "tests/dots/screens_fixture.h"

namespace dots_screens {
namespace {

struct Played {
    int size;   // 0 = 5 x 5 ... 4 = 9 x 9
    int level;  // unlocked before the run
};

void PrintTo(const Played& p, std::ostream* os) {
    *os << p.size + 5 << " x " << p.size + 5 << " level " << p.level;
}

class ScenarioTest : public DotsScreensTest, public ::testing::WithParamInterface<Played> {};

TEST_P(ScenarioTest, FromTheHallSolveALevelAndSeeTheNextUnlocked) {
    const Played& pick = GetParam();
    const int n = pick.size + 5;
    const auto pairs = dots::parsePairs(dots::builtInLevelOf(pick.size, pick.level), n);
    ASSERT_FALSE(pairs.empty());
    const dots_test::Solutions solved = dots_test::solvePairs(n, pairs, 1);
    ASSERT_EQ(solved.count, 1);
    store().setInt(dots::maxLevelKey(pick.size), pick.level);
    tapAndStep("Button_game_4");
    tapAndStep("flow_size_" + std::to_string(pick.size));
    pastFade();
    ASSERT_EQ(screenName(), "FlowSelectLevelLayer");
    // Levels below the view's edge are scrolled up into it with drags, as a player would.
    const std::string cell = "flow_level_" + std::to_string(pick.level);
    engine::Rect view, at;
    ASSERT_TRUE(driver->rectOf("ScrollView_1", view));
    for (int drags = 0; drags < 10 && driver->rectOf(cell, at) && at.minY() < view.minY(); ++drags)
        ASSERT_TRUE(driver->swipe({view.midX(), view.minY() + 50}, {view.midX(), view.minY() + 350}, 0.3));
    tapAndStep(cell);
    pastFade();
    ASSERT_NE(layer(), nullptr);
    ASSERT_EQ(layer()->gridSize(), n);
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
    EXPECT_EQ(labelText("level"), std::to_string(pick.level));
    EXPECT_EQ(labelText("flow_cover"), "100");
    EXPECT_EQ(store().getInt(dots::maxLevelKey(pick.size)), pick.level + 1);
    EXPECT_EQ(played("music/connect.wav"), static_cast<int>(solved.paths.size()));

    tapAndStep("over_back");
    pastFade();
    ASSERT_EQ(screenName(), "FlowSelectLevelLayer");
    const std::string next = "flow_level_" + std::to_string(pick.level + 1);
    EXPECT_NE(dynamic_cast<engine::MenuItem*>(find(next)), nullptr);
    EXPECT_NE(find(next + "/flow_new"), nullptr);
    backAndStep();
    pastFade();
    EXPECT_EQ(digits("flow_max_" + std::to_string(pick.size)), std::to_string(pick.level + 1));
}

INSTANTIATE_TEST_SUITE_P(EverySize, ScenarioTest,
                         ::testing::Values(Played{0, 1}, Played{1, 17}, Played{2, 40}, Played{3, 63},
                                           Played{4, 79}));

}  // namespace
}  // namespace dots_screens
