/*
 * Runs the app without a display and checks the hall: what a first and a later start store and
 * play, the sound button, the ways back from other screens, and the set-up of the view. Tests seed
 * the store or the host's answers where they need to, launch, act on nodes by name, then read the
 * store and the recorded audio calls. That record grows through a test, so it is cleared before
 * calls are counted. A test that launches more than once resets the stage after each round.
 */
#include <string>
#include <vector>

#include "app/pause_flag.h"
#include "engine/stage/stage.h"
#include "engine/ui/button.h"
#include "shell/app_delegate.h"
#include "shell/hall_scene.h"
#include "tests/support/app_fixture.h"
#include "tests/support/test_host.h"

using testing_support::AppTest;

namespace {

// The songs a first start marks as bought. The test also checks that 5, 8, 12, 14 and 15 are not.
constexpr int kFreeSongs[] = {1, 2, 3, 4, 6, 7, 9, 10, 11, 13, 16};

// Gives null both for a null node and for one that is not a button, so a single check after the
// call covers a missing node too.
engine::Button* button(engine::Node* n) {
    return dynamic_cast<engine::Button*>(n);
}

class HallTest : public AppTest {};

TEST_F(HallTest, FirstStartGrantsTheFreeSongsAndPlaysSongOne) {
    launch();
    ASSERT_NE(find("HallLayer"), nullptr);
    for (int song = 1; song <= 16; ++song) {
        bool free = std::find(std::begin(kFreeSongs), std::end(kFreeSongs), song) != std::end(kFreeSongs);
        EXPECT_EQ(store().getBool("BuyMusic_" + std::to_string(song)), free) << "song " << song;
    }
    // The fallback is true, so this passes just when a false has really been stored.
    EXPECT_FALSE(store().getBool("IsFirst", true));
    auto* play = audio().last("playBackgroundMusic");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->path, "audio/song1.mp3");
    EXPECT_TRUE(play->loop);
}

TEST_F(HallTest, SecondStartRewritesNothingAndPlaysTheLastSong) {
    // Written and flushed before the launch, so that the start finds an earlier run's settings.
    store().setBool("IsFirst", false);
    store().setInt("last_select_music_index", 7);
    store().flush();
    launch();
    // Song 1 is among the free ones, so its missing key shows that the grant was skipped.
    EXPECT_FALSE(store().has("BuyMusic_1"));
    EXPECT_EQ(lastPath("playBackgroundMusic"), "audio/song7.mp3");
}

TEST_F(HallTest, MusicButtonSwitchesSoundWithPicturesStoreAndAudio) {
    store().setInt("last_select_music_index", 3);
    store().flush();
    launch();
    auto* music = button(find("Button_music"));
    ASSERT_NE(music, nullptr);

    // Drops the calls made by the launch, so the counts below belong to the tap.
    audio().clear();
    ASSERT_TRUE(driver->tap("Button_music"));
    EXPECT_EQ(music->getNormalPicture(), "picture/HallScene/music_off.png");
    // The fallback is the opposite of the expected value here and after the second tap, so a key
    // that was never written fails the check.
    EXPECT_FALSE(store().getBool("music_on", true));
    EXPECT_EQ(audio().count("stopBackgroundMusic"), 1);
    EXPECT_FALSE(audio().backgroundPlaying);

    audio().clear();
    ASSERT_TRUE(driver->tap("Button_music"));
    EXPECT_EQ(music->getNormalPicture(), "picture/HallScene/music_on.png");
    EXPECT_TRUE(store().getBool("music_on", false));
    ASSERT_EQ(audio().calls.size(), 1u);  // written before the play call, so the gate lets it through
    EXPECT_EQ(audio().calls[0].op, "playBackgroundMusic");
    EXPECT_EQ(audio().calls[0].path, "audio/song3.mp3");
    EXPECT_TRUE(audio().calls[0].loop);
}

TEST_F(HallTest, SoundOffShowsOffPicturesAndPlaysNothingOnReturn) {
    store().setBool("music_on", false);
    store().flush();
    launch();
    auto* music = button(find("Button_music"));
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->getNormalPicture(), "picture/HallScene/music_off.png");
    EXPECT_EQ(audio().count("playBackgroundMusic"), 0);
}

TEST_F(HallTest, LeavingTheHallStopsItsMusic) {
    launch();
    audio().clear();
    // The next scene is empty and makes no sound calls of its own, so the one stop comes from the
    // hall.
    engine::Stage::instance().replaceScene(engine::Scene::create());
    run(0.1);
    EXPECT_EQ(audio().count("stopBackgroundMusic"), 1);
}

TEST_F(HallTest, HallMusicPlaysAgainAfterEveryGame) {
    // Each way back to the hall: taps on named nodes, "back" for the back key.
    struct Case {
        const char* game;
        std::vector<std::string> steps;
        // Such a case has no step back to the hall; the test replaces the scene itself, with a
        // fade.
        bool transition;  // the way back fades over a transition
    };
    const Case cases[] = {
        {"music tiles", {"Button_game_1", "Button_back"}, false},
        {"puzzle hall", {"Button_game_5", "back"}, false},
        {"puzzle, exit confirmation", {"Button_game_5", "Button_3", "level_1", "back", "tips_yes"}, false},
        {"music tiles, through a transition", {"Button_game_1"}, true},
    };
    // Launched once for all cases: each one starts from the hall that the case before it came back
    // to.
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        for (const std::string& step : c.steps) {
            if (step == "back")
                driver->back();
            else
                ASSERT_TRUE(driver->tap(step)) << step;
            run(1.1);
        }
        if (c.transition) {
            // In a fade the new hall enters before the old screen leaves, so a late stop from the
            // old screen could silence the hall's music. The fade takes 1 second and the run 1.5,
            // so the checks come after the old screen has gone.
            engine::Stage::instance().replaceScene(app::HallScene::createScene(),
                                                   engine::TransitionKind::FadeColor, 1.0f);
            run(1.5);
        }
        ASSERT_NE(find("HallLayer"), nullptr);
        EXPECT_TRUE(audio().isBackgroundMusicPlaying());
        EXPECT_EQ(audio().backgroundPath, "audio/song1.mp3");
        EXPECT_TRUE(audio().backgroundLoop);
    }
}

TEST_F(HallTest, HallTypeTwoShowsOnlyTheTilesGame) {
    // Type 0 is the control: it shows that the other buttons are visible unless the host answers
    // 2.
    for (int hallType : {0, 2}) {
        testing_support::setHostAnswers(hallType, 0);
        launch();
        auto* first = find("Button_game_1");
        ASSERT_NE(first, nullptr);
        if (hallType == 2) {
            EXPECT_EQ(first->getPosition(), engine::Vec2(360, 540));
        }
        for (int i = 2; i <= 5; ++i) {
            EXPECT_EQ(find("Button_game_" + std::to_string(i))->isVisible(), hallType != 2) << i;
        }
        // Clears the stage so that the second round launches from nothing.
        engine::Stage::instance().reset();
    }
}

TEST_F(HallTest, BackKeyReachesTheHost) {
    launch();
    // The hall handles the key by passing it to the host, which counts the press.
    ASSERT_TRUE(driver->back());
    EXPECT_EQ(testing_support::hostBackPresses(), 1);
}

TEST_F(HallTest, BackgroundAndForegroundFollowTheShownScreensHold) {
    struct Case {
        bool heldByTheHall;
        bool leftoverTilesFlag;  // a tile run's flag that outlived its screen holds nothing
        int resumes;
    };
    // In order: nothing held gives one resume, a hold by the running layer gives none, and the
    // leftover flag alone still gives one.
    for (Case c : {Case{false, false, 1}, Case{true, false, 0}, Case{false, true, 1}}) {
        launch();
        app::BriskoApp application;
        audio().clear();
        // Set after the launch, since the hold needs a running layer and a start may reset the
        // flag.
        app::IsPause = c.leftoverTilesFlag;
        if (c.heldByTheHall) app::holdMusic(runningLayer(), true);
        application.onBackground();
        EXPECT_FALSE(engine::Stage::instance().isAnimating());
        // The pause is expected in all three cases; the hold changes just what happens on the
        // return.
        EXPECT_EQ(audio().count("pauseBackgroundMusic"), 1);
        EXPECT_EQ(audio().count("pauseAllEffects"), 1);
        application.onForeground();
        EXPECT_TRUE(engine::Stage::instance().isAnimating());
        EXPECT_EQ(audio().count("resumeBackgroundMusic"), c.resumes)
            << "held " << c.heldByTheHall << ", flag " << c.leftoverTilesFlag;
        EXPECT_EQ(audio().count("resumeAllEffects"), c.resumes);
        engine::Stage::instance().reset();
    }
}

TEST_F(HallTest, LaunchConfiguresTheView) {
    launch();
    auto& stage = engine::Stage::instance();
    auto attrs = stage.getContextAttributes();
    // Compared as one list, so a failure prints all six values together.
    EXPECT_EQ(std::vector<int>({attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
    EXPECT_EQ(stage.viewName(), "Music");
    EXPECT_FALSE(stage.isDisplayStats());
    EXPECT_DOUBLE_EQ(stage.getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(stage.getVisibleSize(), engine::Size(540, 960));
}

}  // namespace
