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

struct Case {
    const char* label;
    std::vector<std::string> path;  // single taps from the hall, each settling for a second
    std::string button;             // then this button is tapped once, or twice quickly
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

class DoubleTapTest : public AppTest, public ::testing::WithParamInterface<Case> {
  protected:
    // What the player sees and has: the screen's node kinds three levels deep, the settings, and
    // the background track.
    std::string signature() {
        std::string out;
        auto walk = [&](auto& self, engine::Node* n, int depth) -> void {
            out += std::string(depth, ' ') + typeid(*n).name() + " " + n->getName() + "\n";
            if (depth == 3) return;
            for (auto& c : n->getChildren()) self(self, c.get(), depth + 1);
        };
        walk(walk, engine::Stage::instance().getRunningScene(), 0);
        out += engine::Driver::dumpSettings().dump();
        out += " music=" + lastPath("playBackgroundMusic");
        return out;
    }

    // A fresh install, the path walked, then the button tapped once or twice.
    std::string playOnce(bool twice) {
        launch();
        for (const auto& step : GetParam().path) {
            EXPECT_TRUE(driver->tap(step)) << step;
            run(1.0);
        }
        if (twice) {
            EXPECT_TRUE(driver->doubleTap(GetParam().button));
        } else {
            EXPECT_TRUE(driver->tap(GetParam().button));
        }
        run(1.0);
        return signature();
    }

    TempDir second;  // the data folder of the second install
};

TEST_P(DoubleTapTest, OpensExactlyWhatOneTapOpens) {
    launch();
    for (const auto& step : GetParam().path) {
        ASSERT_TRUE(driver->tap(step)) << step;
        run(1.0);
    }
    std::string before = signature();
    std::string single = playOnce(false);
    ASSERT_NE(single, before) << "the button opens nothing";

    // The same from a fresh install, with a double tap.
    TearDown();
    testing_support::startHeadless(BRISKO_ASSET_ROOT, second.path());
    testing_support::setHostAnswers(0, 0);
    driver = std::make_unique<engine::Driver>();
    EXPECT_EQ(playOnce(true), single);
}

const std::vector<std::string> kSelection = {"Button_game_1"};
const std::vector<std::string> kPuzzleHall = {"Button_game_5"};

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

}  // namespace
