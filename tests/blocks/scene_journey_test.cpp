// Players' roads through the falling blocks game from the app's hall, by taps on the on-screen
// buttons and simulated time: a classic game to its end, level 1 won, an endgame level won and the
// run continued from the hall, a timed game lost, revived and lost.

#include <string>

#include "blocks/elsfk_level.h"
#include "engine/base/random.h"
#include "tests/blocks/scene_fixture.h"

namespace blocks_screens {
namespace {

using JourneyTest = ScreensTest;

// Two policies drive one game: Best clears rows until three are gone, then Worst stacks as high as
// it can so the game ends soon. The checks after the end read g->score() afresh, because pieces
// placed meanwhile may still have scored.
TEST_F(JourneyTest, ClassicGamePlayedToTheEndStoresTheBestScore) {
    tapAndStep("Button_game_3");
    tapAndStep("jingdian");
    ASSERT_EQ(screen(), "ElsfkGamesScence");
    blocks::ElsfkGamesScence* g = game();
    ASSERT_TRUE(playUntil([&] { return g->totalLines() >= 3; }, 80)) << "the player clears some rows";
    const int score = g->score();
    EXPECT_GT(score, 1);
    EXPECT_EQ(text("NowP"), std::to_string(score));
    ASSERT_TRUE(playUntil([&] { return g->isGameOver(); }, 200, Policy::Worst)) << "then gives up";
    ASSERT_TRUE(driver->waitFor("classic_result", 1));
    EXPECT_EQ(text("now_pint"), std::to_string(g->score()));
    // The result screen compares with the best from before this game, so the label reads 0 while
    // the store already holds the new score.
    EXPECT_EQ(text("history_pint"), "0") << "the first game compares with no best";
    EXPECT_TRUE(shown("new"));
    EXPECT_EQ(store().getInt("history_max_point"), g->score());
    EXPECT_EQ(lastPath("playEffect"), "music/victory.mp3");

    tapAndStep("rect");  // again, in place
    ASSERT_EQ(screen(), "ElsfkGamesScence");
    EXPECT_EQ(text("gaofen"), std::to_string(store().getInt("history_max_point")));
    EXPECT_EQ(text("NowP"), "0");
    EXPECT_FALSE(game()->isGameOver());
}

TEST_F(JourneyTest, LevelOneWonThroughTheButtonsThenTheNextLevel) {
    tapAndStep("Button_game_3");
    tapAndStep("level");
    ASSERT_EQ(screen(), "ElsfkLevel");
    driver->advance(1.1);
    tapAndStep("level_1");
    tapAndStep("startGame");
    ASSERT_EQ(screen(), "ElsfkGamesScence");
    blocks::ElsfkGamesScence* g = game();
    ASSERT_TRUE(playUntil([&] { return blocks::isWin || g->isGameOver(); }, 14));
    ASSERT_TRUE(blocks::isWin) << "two rows within the steps";
    ASSERT_TRUE(driver->waitFor("level_win", 12));
    driver->advance(1.0);  // the stars come one by one
    EXPECT_EQ(text("level_win/levels"), "1");
    EXPECT_GE(std::stoi(text("totalNum")), 20);
    EXPECT_TRUE(shown("start1"));
    int stars = 0;
    for (const char* star : {"start1", "start2", "start3"}) stars += shown(star);
    EXPECT_EQ(store().getInt("Elsfk_level_stars_1"), stars) << "the map will show them";
    EXPECT_EQ(store().getInt("max_level"), 2);
    tapAndStep("next");
    ASSERT_EQ(screen(), "ElsfkGamesScence");
    EXPECT_EQ(text("guangNum"), "2");
    EXPECT_EQ(store().getInt("Elsfk_at_present_level"), 2);
    game()->back();
    tapAndStep("pause_dialog/back");
    ASSERT_EQ(screen(), "ElsfkLevel");
    EXPECT_EQ(dynamic_cast<blocks::ElsfkLevel*>(find("ElsfkLevel"))->maxLevel(), 2);
}

// Level 19 holds 14 special cells in two rows. Half of them removed, a restart from the pause dialog
// starts the level again from nothing: the next clear counts only its own cells.
TEST_F(JourneyTest, ARestartOnASpecialCellLevelStartsItsCountAgain) {
    store().setInt("max_level", 19);
    tapAndStep("Button_game_3");
    tapAndStep("level");
    driver->advance(1.1);
    tapAndStep("level_19");
    tapAndStep("startGame");
    ASSERT_EQ(screen(), "ElsfkGamesScence");
    ASSERT_TRUE(playUntil([] { return blocks::NowSpecicalBlocks > 0; }, 40));
    ASSERT_LT(blocks::NowSpecicalBlocks, 14) << "one of the two rows went";
    const std::string removed = text("NowDele");
    EXPECT_EQ(removed, std::to_string(blocks::NowSpecicalBlocks));

    tapAndStep("stop");
    // The second try draws its pieces from the same random state as the first, so the bot meets a
    // sequence it clears within the level's steps whatever time the taps before it took.
    engine::Random::seed(1);
    tapAndStep("rect");  // "重新开始"
    ASSERT_EQ(screen(), "ElsfkGamesScence");
    EXPECT_EQ(text("NowDele"), "0");
    EXPECT_EQ(blocks::NowSpecicalBlocks, 0);
    blocks::RowBoard fresh;
    fresh.setPreset(board()->getPresetRows());
    EXPECT_EQ(board()->model().specials, fresh.specials) << "all 14 cells are back";
    ASSERT_TRUE(playUntil([] { return blocks::NowSpecicalBlocks > 0; }, 40));
    EXPECT_LT(blocks::NowSpecicalBlocks, 14);
    EXPECT_FALSE(blocks::isWin) << "the cells of the first try do not count";
    EXPECT_EQ(text("NowDele"), std::to_string(blocks::NowSpecicalBlocks));
}

// Level 1 won at the keyboard: the arrows turn and move each piece, the space bar drops it, and now
// and then the last move is a held left arrow, let go while the down button is held.
TEST_F(JourneyTest, LevelOneWonWithTheKeysAndTheButtonsMixed) {
    tapAndStep("Button_game_3");
    tapAndStep("level");
    driver->advance(1.1);
    tapAndStep("level_1");
    tapAndStep("startGame");
    blocks::ElsfkGamesScence* g = game();
    auto key = [&](int code) {
        stage().keyPressed(code);
        driver->advanceFrames(1);
        stage().keyReleased(code);
        driver->advanceFrames(1);
    };
    int mixed = 0;
    for (int piece = 0; piece < 14 && !blocks::isWin && !g->isGameOver(); ++piece) {
        const Choice c = choose();
        ASSERT_TRUE(c.found);
        blocks::ElsfkTetromino* falling = board()->getCurrent();
        for (int i = 0; i < 4 && falling->getRotation() != c.rotation; ++i) key(engine::kKeyDpadUp);
        const bool mix = piece % 2 == 1;
        const int aim = c.col - (mix ? 1 : 0);  // one column short: the held left arrow takes it there
        for (int i = 0; i < 12 && falling->getCol() != aim; ++i)
            key(falling->getCol() < aim ? engine::kKeyDpadLeft : engine::kKeyDpadRight);
        if (!mix || falling->getCol() != aim) {
            for (int i = 0; i < 12 && falling->getCol() != c.col; ++i)
                key(falling->getCol() < c.col ? engine::kKeyDpadLeft : engine::kKeyDpadRight);
            ASSERT_EQ(falling->getCol(), c.col) << "piece " << piece;
            key(engine::kKeySpace);
            continue;
        }
        ++mixed;
        engine::Rect down;
        ASSERT_TRUE(driver->rectOf("down", down));
        const int before = g->pieces();
        stage().keyPressed(engine::kKeyDpadLeft);
        ASSERT_EQ(falling->getCol(), c.col) << "piece " << piece;
        driver->press({down.midX(), down.midY()});
        stage().keyReleased(engine::kKeyDpadLeft);
        driver->waitUntil([&] { return g->pieces() != before || blocks::isWin; }, 5);
        driver->release({down.midX(), down.midY()});
        EXPECT_FLOAT_EQ(g->fallInterval(), g->baseInterval()) << "piece " << piece;
    }
    EXPECT_GT(mixed, 0);
    ASSERT_TRUE(blocks::isWin) << "two rows within the steps";
    ASSERT_TRUE(driver->waitFor("level_win", 12));
    EXPECT_FALSE(blocks::isLongTounch);
}

TEST_F(JourneyTest, EndgameLevelWonThenTheRunContinuesFromTheHall) {
    tapAndStep("Button_game_3");
    tapAndStep("canju");
    tapAndStep("new_start");
    ASSERT_EQ(screen(), "ElsfkGamesScence");
    blocks::ElsfkGamesScence* g = game();
    ASSERT_TRUE(playUntil([&] { return g->score() >= 100 || g->isGameOver(); }, 200));
    ASSERT_FALSE(g->isGameOver());
    driver->advance(1.1);
    EXPECT_TRUE(shown("com_aim")) << "the aim is marked as reached";
    playUntil([&] { return g->timeLeft() == 0 || g->isGameOver(); }, 400);  // on to the end of the clock
    // 125 s outlast the full 120 s clock and the bonus after it, in case the placements above ran
    // out first.
    ASSERT_TRUE(driver->waitFor("winLayer", 125))
        << "time " << g->timeLeft() << " over " << shown("overLayer") << " revive " << shown("reviveLayer")
        << " paused " << stage().isPaused() << " points " << g->endgamePoints();
    // The verdict is made on the run's total, with carried points and the time bonus added, so
    // endgamePoints() is compared here and not score().
    const int points = g->endgamePoints();
    EXPECT_EQ(text("win_score"), std::to_string(points));
    EXPECT_EQ(text("win_aim"), "100");
    EXPECT_TRUE(store().getBool("canju_cundan"));
    EXPECT_EQ(store().getInt("canju_level"), 2);
    EXPECT_EQ(store().getInt("canju_score"), points);

    tapAndStep("win_back");
    ASSERT_EQ(screen(), "ElsfkHallScene");
    EXPECT_FALSE(stage().isPaused());
    EXPECT_TRUE(shown("cundan"));
    tapAndStep("canju");
    tapAndStep("continue");
    ASSERT_EQ(screen(), "ElsfkGamesScence");
    EXPECT_EQ(text("level_num"), "2");
    EXPECT_EQ(text("NowP"), std::to_string(points)) << "the run's points carry on";
    // 250 is the aim for the whole run's total, so the points carried over count towards it.
    EXPECT_EQ(text("aim"), "250");
}

TEST_F(JourneyTest, TimedGameLostRevivedAndLost) {
    tapAndStep("Button_game_3");
    tapAndStep("manda");
    tapAndStep("but_1");  // 200 points in 300 s
    ASSERT_EQ(screen(), "ElsfkGamesScence");
    ASSERT_TRUE(shown("Panel_3")) << "the rules come first";
    EXPECT_FALSE(audio().backgroundPlaying) << "no music under the rules";
    tapAndStep("manda_continue");
    EXPECT_EQ(audio().backgroundPath, "music/bj.mp3");
    EXPECT_TRUE(audio().backgroundPlaying);
    blocks::ElsfkGamesScence* g = game();
    driver->advance(33.1);
    EXPECT_FALSE(shown("Panel_1"));
    auto offered = [&] { return shown("reviveLayer") || g->resultShown(); };
    playUntil(offered, 400, Policy::Flat, false);
    ASSERT_TRUE(shown("reviveLayer")) << "time ran out below the aim";
    EXPECT_TRUE(audio().backgroundPaused) << "held under the offer";
    EXPECT_LT(g->score(), 200);
    EXPECT_EQ(blocks::reviveNum, 1);
    EXPECT_TRUE(stage().isPaused());
    tapAndStep("revive");
    tapAndStep("continue");
    EXPECT_FALSE(stage().isPaused());
    EXPECT_EQ(g->timeLeft(), 300);
    playUntil(offered, 400, Policy::Flat, false);
    if (shown("reviveLayer")) {
        EXPECT_EQ(blocks::reviveNum, 0);
        tapAndStep("revive_back");  // the player gives up: the game is lost
    }
    ASSERT_TRUE(shown("challengLose"));
    EXPECT_EQ(text("lose_aim"), "200");
    EXPECT_EQ(text("lose_score"), std::to_string(g->score()));
    EXPECT_EQ(blocks::reviveNum, 2) << "a final loss gives the revives back";
    EXPECT_GE(blocks::manda_level, 1);
    EXPECT_LE(blocks::manda_level, 3);
    tapAndStep("lose_back");
    EXPECT_EQ(screen(), "ElsfkHallScene");
    EXPECT_FALSE(stage().isPaused());
}

// The game's track plays, looped, while a board is in play with music on: a dialog holds it, a result
// and leaving stop it, and the app hall's own music comes back in the app hall.
TEST_F(JourneyTest, TheGameTrackPlaysOnlyWhileABoardIsInPlay) {
    auto playing = [&](const std::string& track) {
        return audio().backgroundPlaying && !audio().backgroundPaused && audio().backgroundPath == track;
    };
    const std::string track = "music/bj.mp3";
    tapAndStep("Button_game_3");
    EXPECT_FALSE(audio().backgroundPlaying) << "the falling blocks hall is quiet";
    tapAndStep("jingdian");
    EXPECT_TRUE(playing(track));
    EXPECT_TRUE(audio().backgroundLoop);
    tapAndStep("stop");
    EXPECT_FALSE(playing(track)) << "held under the pause dialog";
    tapAndStep("no");
    EXPECT_TRUE(playing(track)) << "and on again";
    ASSERT_TRUE(playUntil([&] { return game()->isGameOver(); }, 200, Policy::Worst));
    EXPECT_FALSE(audio().backgroundPlaying) << "the result stops it";
    tapAndStep("rect");
    EXPECT_TRUE(playing(track)) << "a new game in place";
    tapAndStep("stop");
    tapAndStep("rect");  // a new game from the pause dialog
    EXPECT_TRUE(playing(track));
    backAndStep();                    // the pause dialog
    tapAndStep("pause_dialog/back");  // then out to the falling blocks hall
    ASSERT_EQ(screen(), "ElsfkHallScene");
    EXPECT_FALSE(audio().backgroundPlaying);
    backAndStep();
    driver->advanceFrames(2);
    EXPECT_TRUE(playing("audio/song1.mp3")) << "the app hall's music";

    store().setBool("music_on", false);  // the app hall's switch
    play(blocks::kModeClassic);
    EXPECT_FALSE(playing(track)) << "the app's music off";
    store().setBool("music_on", true);
    store().setInt("setmusic", 0);
    blocks::g_isSetMusic = false;  // as the hall reads the switch once a run
    play(blocks::kModeClassic);
    EXPECT_FALSE(playing(track)) << "the game's music off";
}

}  // namespace
}  // namespace blocks_screens
