// Coming back from the background leaves the music as the shown screen has it: paused under a
// dialog that paused it, playing everywhere else, however the player got there.

#include <ostream>
#include <string>
#include <vector>

#include "app/exit_dialog.h"
#include "shell/app_delegate.h"
#include "tests/support/app_fixture.h"

using testing_support::AppTest;

namespace {

constexpr const char* kBack = "<back>";  // a step that presses the back key instead of tapping

struct Case {
    const char* label;
    std::vector<std::string> toDialog;  // from the hall to a play screen with a dialog open
    bool dialogHoldsMusic;
    std::vector<std::string> toHall;  // from that dialog back to the hall
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

class BackgroundMusicTest : public AppTest, public ::testing::WithParamInterface<Case> {
  protected:
    void walk(const std::vector<std::string>& steps) {
        for (const auto& step : steps) {
            if (step == kBack)
                driver->back();
            else
                ASSERT_TRUE(driver->tap(step)) << step;
            run(step == "beginTile" ? 0.3 : 2.0);
        }
    }
    // Whether a trip to the background and back resumed the music.
    bool roundTripResumes() {
        app::BriskoApp application;
        audio().clear();
        application.onBackground();
        run(1.0);
        application.onForeground();
        run(0.1);
        return audio().count("resumeBackgroundMusic") > 0;
    }
};

TEST_P(BackgroundMusicTest, TheDialogKeepsItsMusicAndEveryLaterScreenPlays) {
    const Case& c = GetParam();
    launch();
    walk(c.toDialog);
    EXPECT_EQ(roundTripResumes(), !c.dialogHoldsMusic) << "under the dialog";

    walk(c.toHall);
    ASSERT_TRUE(find("HallLayer")) << "back at the hall";
    EXPECT_TRUE(roundTripResumes()) << "at the hall";
    walk({"Button_game_1"});
    EXPECT_TRUE(roundTripResumes()) << "at the song selection";
    walk({"Button_start"});
    EXPECT_TRUE(roundTripResumes()) << "before a tile run starts";
}

INSTANTIATE_TEST_SUITE_P(
    EveryGame, BackgroundMusicTest,
    ::testing::Values(
        Case{"tiles",
             {"Button_game_1", "Button_start", "beginTile", kBack},
             true,
             {app::ExitgameLayer::kLeaveName, kBack}},
        Case{"star", {"Button_game_2", "star_start", "star_back"}, false, {"pause_exit", kBack}},
        Case{"blocks", {"Button_game_3", "jingdian", "stop"}, true, {"pause_dialog/back", kBack}},
        Case{"dots",
             {"Button_game_4", "flow_size_0", "flow_level_1", "flow_pause"},
             false,
             {"pause_back", kBack, kBack}}),
    [](const auto& test) { return std::string(test.param.label); });

}  // namespace
