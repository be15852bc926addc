// A quick double tap on a hall or menu button opens exactly what one tap opens: the second tap meets
// the new screen (or dialog) while it is still settling and goes nowhere.

#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/stage/stage.h"
#include "tests/support/app_fixture.h"
#include "tests/support/headless_app.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

using testing_support::AppTest;

namespace {

// One button to compare under a single and a double tap. An empty path means the button is on the
// hall itself.
struct Case {
    const char* label;
    std::vector<std::string> path;  // single taps from the hall, each followed by two seconds
    std::string button;             // then this button is tapped once, or twice quickly
};

// Puts the label in GoogleTest's messages in place of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

// Reduces what a play leads to into one string, so that two plays can be compared with a plain
// equality and a failure prints both texts.
class DoubleTapTest : public AppTest, public ::testing::WithParamInterface<Case> {
  protected:
    // What the player sees and has: the kinds and names of the screen's shown nodes, the settings,
    // and the background track.
    std::string signature() {
        std::string out;
        // A lambda cannot name itself, so it is handed to itself as `self` to recurse through the
        // children.
        auto walk = [&](auto& self, engine::Node* n, int depth) -> void {
            // A hidden node ends the walk for its whole subtree, so a hidden dialog adds nothing
            // even if its children are marked visible.
            if (!n->isVisible()) return;
            // The depth becomes leading spaces, so the same nodes nested differently give
            // different texts. The type name's spelling depends on the compiler, which does no
            // harm because it is compared just within one run.
            out += std::string(depth, ' ') + typeid(*n).name() + " " + n->getName() + "\n";
            for (auto& c : n->getChildren()) self(self, c.get(), depth + 1);
        };
        walk(walk, engine::Stage::instance().getRunningScene(), 0);
        // The settings catch a second tap that stores something again while the screen looks the
        // same.
        out += engine::Driver::dumpSettings().dump();
        out += " music=" + lastPath("playBackgroundMusic");
        return out;
    }

    // A fresh install, the path walked, then the button tapped once or twice.
    std::string playOnce(bool twice) {
        // Expects a fresh install to be in place already. It uses EXPECT rather than ASSERT
        // because a function that returns a value cannot use ASSERT, so a failed tap is reported
        // and the play goes on.
        launch();
        for (const auto& step : GetParam().path) {
            EXPECT_TRUE(driver->tap(step)) << step;
            run(2.0);
        }
        if (twice) {
            EXPECT_TRUE(driver->doubleTap(GetParam().button));
        } else {
            EXPECT_TRUE(driver->tap(GetParam().button));
            // A single tap has no gap between two taps, so the same time is added by hand. Without
            // it the two plays would be read at different moments, and anything that moves with
            // the clock could differ.
            driver->advance(engine::Driver::kDoubleTapGap);  // both plays then last as long
        }
        run(2.0);
        return signature();
    }

    // As members of the fixture they outlive each install and still exist when GoogleTest calls
    // TearDown at the end of the test.
    TempDir first, second;  // the data folders of the single and the double tap's installs
};

// Three runs are made: one stops before the button to record the starting state, one taps it once
// and one taps it twice. The single tap's signature is the expected value for the double tap.
TEST_P(DoubleTapTest, OpensExactlyWhatOneTapOpens) {
    launch();
    for (const auto& step : GetParam().path) {
        ASSERT_TRUE(driver->tap(step)) << step;
        run(2.0);
    }
    // Taken with the path walked but the button untouched, to prove below that the button does
    // something.
    std::string before = signature();

    // Each play from a fresh install, so both start at the same clock and the same store.
    auto freshInstall = [&](TempDir& folder) {
        // Ends the current run by hand before the next one starts on another folder. GoogleTest
        // calls TearDown once more for the last install.
        TearDown();
        testing_support::startHeadless(BRISKO_ASSET_ROOT, folder.path());
        // The first answer is the hall type. With 0 the hall shows all five game buttons, which
        // the paths need.
        testing_support::setHostAnswers(0, 0);
        driver = std::make_unique<engine::Driver>();
    };
    freshInstall(first);
    std::string single = playOnce(false);
    // If the button did nothing, one tap and two would match and the comparison below would pass
    // without testing anything.
    ASSERT_NE(single, before) << "the button opens nothing";
    freshInstall(second);
    EXPECT_EQ(playOnce(true), single);
}

// Paths used by several cases; a path used once is written out in its case.
const std::vector<std::string> kSelection = {"Button_game_1"};
const std::vector<std::string> kPuzzleHall = {"Button_game_5"};

// For example, puzzle_level taps Button_game_5 and Button_3 with two seconds after each, then
// compares one tap on level_1 with two.
INSTANTIATE_TEST_SUITE_P(
    HallAndMenus, DoubleTapTest,
    ::testing::Values(Case{"tiles", {}, "Button_game_1"}, Case{"star", {}, "Button_game_2"},
                      Case{"blocks", {}, "Button_game_3"}, Case{"dots", {}, "Button_game_4"},
                      Case{"slide", {}, "Button_game_5"}, Case{"selection_back", kSelection, "Button_back"},
                      Case{"selection_start", kSelection, "Button_start"},
                      Case{"selection_offer", kSelection, "Button_add"},
                      Case{"puzzle_size", kPuzzleHall, "Button_3"},
                      Case{"puzzle_level", {"Button_game_5", "Button_3"}, "level_1"}),
    [](const auto& test) { return std::string(test.param.label); });

// Each path ends on the screen that holds the button under test, so the button itself is not part
// of it.
const std::vector<std::string> kStarHall = {"Button_game_2"};
const std::vector<std::string> kStarGame = {"Button_game_2", "star_start"};
const std::vector<std::string> kStarLevelGame = {"Button_game_2", "star_levels", "level_1"};
const std::vector<std::string> kBlocksHall = {"Button_game_3"};
const std::vector<std::string> kBlocksTask = {"Button_game_3", "level", "level_1"};
const std::vector<std::string> kBlocksGame = {"Button_game_3", "jingdian"};
const std::vector<std::string> kDotsGame = {"Button_game_4", "flow_size_0", "flow_level_1"};

// Buttons that close a dialog or leave a screen are here too, since their second tap could hit
// whatever lies beneath. Labels need to be unique within this list alone, as the suite's prefix
// keeps them apart from the list above.
INSTANTIATE_TEST_SUITE_P(
    GameMenus, DoubleTapTest,
    ::testing::Values(
        Case{"star_start", kStarHall, "star_start"}, Case{"star_levels", kStarHall, "star_levels"},
        Case{"star_level", {"Button_game_2", "star_levels"}, "level_1"},
        Case{"star_pause", kStarGame, "star_back"},
        Case{"star_pause_continue", {"Button_game_2", "star_start", "star_back"}, "pause_continue"},
        Case{"star_pause_exit", {"Button_game_2", "star_start", "star_back"}, "pause_exit"},
        Case{"star_level_pause", kStarLevelGame, "star_back"},
        Case{"star_level_pause_exit", {"Button_game_2", "star_levels", "level_1", "star_back"}, "pause_exit"},
        Case{"blocks_classic", kBlocksHall, "jingdian"}, Case{"blocks_levels", kBlocksHall, "level"},
        Case{"blocks_endgame", kBlocksHall, "canju"}, Case{"blocks_timed", kBlocksHall, "manda"},
        Case{"blocks_endgame_new", {"Button_game_3", "canju"}, "new_start"},
        Case{"blocks_endgame_back", {"Button_game_3", "canju"}, "canju_back"},
        Case{"blocks_timed_pick", {"Button_game_3", "manda"}, "but_1"},
        Case{"blocks_timed_back", {"Button_game_3", "manda"}, "manda_back"},
        Case{"blocks_level", {"Button_game_3", "level"}, "level_1"},
        Case{"blocks_task_start", kBlocksTask, "startGame"}, Case{"blocks_task_back", kBlocksTask, "back"},
        Case{"blocks_pause", kBlocksGame, "stop"},
        Case{"blocks_pause_no", {"Button_game_3", "jingdian", "stop"}, "no"},
        Case{"blocks_pause_again", {"Button_game_3", "jingdian", "stop"}, "rect"},
        Case{"blocks_pause_back", {"Button_game_3", "jingdian", "stop"}, "pause_dialog/back"},
        Case{"dots_size", {"Button_game_4"}, "flow_size_0"},
        Case{"dots_back", {"Button_game_4"}, "flow_back"}, Case{"dots_help", {"Button_game_4"}, "flow_help"},
        Case{"dots_help_close", {"Button_game_4", "flow_help"}, "flow_rules_close"},
        Case{"dots_level", {"Button_game_4", "flow_size_0"}, "flow_level_1"},
        Case{"dots_pause", kDotsGame, "flow_pause"},
        Case{"dots_pause_again",
             {"Button_game_4", "flow_size_0", "flow_level_1", "flow_pause"},
             "pause_again"},
        Case{"dots_pause_back", {"Button_game_4", "flow_size_0", "flow_level_1", "flow_pause"}, "pause_back"},
        Case{"dots_pause_continue",
             {"Button_game_4", "flow_size_0", "flow_level_1", "flow_pause"},
             "pause_continue"}),
    [](const auto& test) { return std::string(test.param.label); });

}  // namespace
