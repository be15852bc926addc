// Whatever screen is shown plays what it is meant to, whichever way the player arrived and after a
// trip through the background: the hall its song, the selection the centred song's preview, and a
// paused run nothing until it goes on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "app/exit_dialog.h"
#include "shell/app_delegate.h"
#include "tests/support/app_fixture.h"
#include "tiles/game_layer.h"
#include "tiles/select_qu_scene.h"

namespace {

class MusicTest : public testing_support::AppTest {
  protected:
    // Half a second lets the screen change finish before the next step. A failed ASSERT here
    // leaves only this helper: the caller goes on, with the failure recorded.
    void tapAndSettle(const std::string& name) {
        ASSERT_TRUE(driver->tap(name)) << name;
        run(0.5);
    }
    void backAndSettle() {
        driver->back();
        run(0.5);
    }
    // From the selection: a run of the centred song, paused before the first tap, left from the
    // exit dialog.
    void leaveAPausedRun() {
        tapAndSettle("Button_start");
        // Makes sure the run is on screen before the back key is pressed, since that key also
        // leaves other screens.
        ASSERT_TRUE(testing_support::AppTest::runningLayer<tiles::GameLayer>());
        backAndSettle();
        tapAndSettle(app::ExitgameLayer::kLeaveName);
    }
    // From the selection: a run of the centred song that ends with its result, left to the selection.
    void finishARun() {
        tapAndSettle("Button_start");
        auto* run = testing_support::AppTest::runningLayer<tiles::GameLayer>();
        ASSERT_TRUE(run);
        ASSERT_TRUE(driver->tap("beginTile"));
        // Asks for the result directly instead of playing the chart to its end.
        run->showGameOverOrFuhuoLayer(true);
        // The local variable run hides the fixture's method of that name, hence the explicit this.
        this->run(0.5);
        tapAndSettle("Button_back");
        tapAndSettle("Button_back_1");
    }
    // Sends both app callbacks with two seconds of frames between them, so that anything which
    // restarts music while the app is away has time to show.
    void backgroundAndForeground() {
        app::BriskoApp application;
        application.onBackground();
        run(2);
        application.onForeground();
        run(0.1);
    }
};

// Each way ends on the hall or the selection with song 4 chosen, so one set of expectations serves
// the whole table.
TEST_F(MusicTest, EachScreenPlaysItsSongWhicheverWayThePlayerArrived) {
    struct Case {
        const char* way;
        std::function<void()> arrive;
        const char* expectedScreen;  // a node the screen holds
    } cases[] = {
        {"the selection from the hall", [this] { tapAndSettle("Button_game_1"); }, "Button_start"},
        {"the selection after a paused run, then the background",
         [this] {
             tapAndSettle("Button_game_1");
             leaveAPausedRun();
             backgroundAndForeground();
         },
         "Button_start"},
        {"the hall after a finished run, then the background",
         [this] {
             tapAndSettle("Button_game_1");
             finishARun();
             tapAndSettle("Button_back");
             backgroundAndForeground();
         },
         "HallLayer"},
        {"the hall after a paused run and every other game, then the background",
         [this] {
             tapAndSettle("Button_game_1");
             leaveAPausedRun();
             tapAndSettle("Button_back");
             // Visits the remaining games one after another; each has to lead back to the hall
             // before the next button can be found.
             for (int game = 2; game <= 5; ++game) {
                 tapAndSettle("Button_game_" + std::to_string(game));
                 backAndSettle();
                 ASSERT_TRUE(find("HallLayer")) << "game " << game;
             }
             backgroundAndForeground();
         },
         "HallLayer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // The choice is stored and flushed before launch(), because the hall reads it as it opens.
        engine::Stage::instance().reset();
        store().setInt("last_select_music_index", 4);
        store().flush();
        launch();
        c.arrive();
        // Proves that the steps led to the intended screen; the music checks alone would not tell
        // the hall from the selection.
        ASSERT_TRUE(find(c.expectedScreen));
        EXPECT_EQ(audio().backgroundPath, "audio/song4.mp3");
        EXPECT_TRUE(audio().backgroundPlaying);
        EXPECT_FALSE(audio().backgroundPaused);
        // A run plays the same file without looping, so the path alone could not show that the
        // hall or the selection has started its own music again.
        EXPECT_TRUE(audio().backgroundLoop);
    }
}

// Coming back to the foreground must not resume music that the pause dialog stopped, and neither
// does the end of the countdown. Only the touch after GO does.
TEST_F(MusicTest, APausedRunStaysSilentThroughTheBackgroundUntilItGoesOn) {
    launch();
    tapAndSettle("Button_game_1");
    tapAndSettle("Button_start");
    ASSERT_TRUE(driver->tap("beginTile"));
    run(0.2);
    backAndSettle();
    backgroundAndForeground();
    EXPECT_TRUE(audio().backgroundPaused);
    backAndSettle();  // continue: 3, 2, 1, GO
    // GO comes four seconds after the dialog closes. The half second spent in backAndSettle puts
    // this check safely past it.
    run(4);
    EXPECT_TRUE(audio().backgroundPaused);
    ASSERT_TRUE(driver->tap(engine::Vec2(270, 100)));
    EXPECT_FALSE(audio().backgroundPaused);
}

}  // namespace

namespace {

// Numbers outside 1 to 16 go to the nearer end, so 17 becomes 16 and -3 becomes 1, while text that
// is no number gives 1. The hall is checked before the selection opens, so each screen's reading
// is tested.
TEST_F(MusicTest, ADamagedSongChoiceIsReadWithinTheSongsByTheHallAndTheSelectionAlike) {
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"17", 16}, {"-3", 1}, {"abc", 1}, {"", 1}};
    for (auto [stored, song] : cases) {
        SCOPED_TRACE(stored);
        engine::Stage::instance().reset();
        // Written as text, because setInt could not store a value such as "abc".
        store().setString("last_select_music_index", stored);
        store().flush();
        launch();
        const std::string track = "audio/song" + std::to_string(song) + ".mp3";
        EXPECT_EQ(audio().backgroundPath, track);
        EXPECT_TRUE(audio().backgroundPlaying);
        tapAndSettle("Button_game_1");
        auto* selection = testing_support::AppTest::runningLayer<tiles::SelectQuScene>();
        ASSERT_TRUE(selection);
        EXPECT_EQ(selection->getCurrentSong(), song);
        EXPECT_EQ(audio().backgroundPath, track);
        // By now the stored value itself has been corrected, not just the value in use.
        EXPECT_EQ(store().getInt("last_select_music_index"), song) << "repaired";
    }
}

}  // namespace
