// The back key on a screen with a dialog open closes that dialog and nothing more: the screen
// beneath stays, and stays playable.

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/app_fixture.h"

using testing_support::AppTest;

namespace {

// One dialog to test, reached from the hall by taps on named nodes.
struct Case {
    const char* label;
    std::vector<std::string> toDialog;  // taps from the hall, each followed by two seconds
    std::string dialog;                 // the dialog's node, shown after the taps
    std::string screen;                 // the layer beneath it
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case
// instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

class BackClosesDialogTest : public AppTest, public ::testing::WithParamInterface<Case> {
  protected:
    // A missing node counts as not shown, so the test accepts a dialog that is removed as well as
    // one that is merely hidden.
    bool shown(const std::string& name) {
        engine::Node* n = find(name);
        return n && n->isShown();
    }
};

TEST_P(BackClosesDialogTest, OnePressClosesTheTopmostDialogOnly) {
    const Case& c = GetParam();
    launch();
    for (const auto& step : c.toDialog) {
        // A failed tap ends the test here, since the later steps would land on the wrong screen.
        ASSERT_TRUE(driver->tap(step)) << step;
        run(2.0);
    }
    // Both are checked before the press. Without this a dialog that never opened would pass the
    // closed check below.
    ASSERT_TRUE(shown(c.dialog)) << "the dialog opened";
    ASSERT_TRUE(shown(c.screen));
    driver->back();
    run(2.0);
    // A press that went on to the layer beneath would show in the second check, because that layer
    // would have left.
    EXPECT_FALSE(shown(c.dialog)) << "the dialog closed";
    EXPECT_TRUE(shown(c.screen)) << "the screen beneath stays";
}

// The label becomes the end of the test's name, so it must be unique in this list and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    GameDialogs, BackClosesDialogTest,
    ::testing::Values(
        Case{"star_pause", {"Button_game_2", "star_start", "star_back"}, "StarPauseGame", "StarGameLayer"},
        Case{"star_level_pause",
             {"Button_game_2", "star_levels", "level_1", "star_back"},
             "StarPauseGame",
             "StarLevelGame"},
        Case{"blocks_endgame_panel", {"Button_game_3", "canju"}, "Panel_2", "ElsfkHallScene"},
        Case{"blocks_timed_panel", {"Button_game_3", "manda"}, "Panel_3", "ElsfkHallScene"},
        Case{"blocks_task", {"Button_game_3", "level", "level_1"}, "task", "ElsfkLevel"},
        Case{"blocks_pause", {"Button_game_3", "jingdian", "stop"}, "pause_dialog", "ElsfkGamesScence"},
        Case{"blocks_timed_rules", {"Button_game_3", "manda", "but_1"}, "Panel_3", "ElsfkGamesScence"},
        Case{"blocks_endgame_rules",
             {"Button_game_3", "canju", "new_start", "canju_rule"},
             "Panel_2",
             "ElsfkGamesScence"},
        Case{"dots_rules", {"Button_game_4", "flow_help"}, "flow_rules", "CFlowSelectSectionLayer"},
        Case{"dots_pause",
             {"Button_game_4", "flow_size_0", "flow_level_1", "flow_pause"},
             "CFlowLoseLayer",
             "CFlowGameLayer"}),
    [](const auto& test) { return std::string(test.param.label); });

}  // namespace
