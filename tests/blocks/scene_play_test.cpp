// The play scene of the falling blocks game: controls, speed, steps and the win sequence, timers,
// the undo prop, bad stored levels, and every way out leaving the engine running at normal speed.

#include <functional>
#include <string>
#include <vector>

#include "blocks/elsfk_define.h"
#include "blocks/level_layouts.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/ui/button.h"
#include "tests/blocks/scene_fixture.h"

namespace blocks_screens {
namespace {

using blocks::ElsfkGamesScence;
using PlayTest = ScreensTest;

// Rows the board shows, bottom first, as preset strings would give them.
std::vector<int> presetMasks(const blocks::Layout& layout) {
    std::vector<int> masks;
    // The order of the layout is kept, so masks[r] can be compared with board row r. The result is
    // only as long as the layout, and board rows above it have no mask.
    for (const std::string& row : layout) masks.push_back(blocks::rowMaskOf(row));
    return masks;
}

// The fall interval comes from two places: a clear writes 0.5 s straight away, while letting go of
// the down button works it out again from the score. The test steps between the two by calling the
// scene's methods directly.
TEST_F(PlayTest, ClassicClearSetsHalfASecondAndReleasingDownTheLadder) {
    ElsfkGamesScence* g = play(blocks::kModeClassic);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(text("gaofen"), "1") << "no best yet";
    EXPECT_FLOAT_EQ(g->fallInterval(), 1.0f);
    // No row leaves the board here: the call only reports four cleared rows to the scene, which
    // are worth 100 points together.
    g->onAddScore(4);
    EXPECT_EQ(text("NowP"), "100");
    EXPECT_EQ(text("deleteNum"), "4");
    EXPECT_FLOAT_EQ(g->fallInterval(), 0.5f) << "a clear always gives 0.5 s";
    // A press replaces the interval with 0.005 s. The release does not bring back the 0.5 s from
    // before the press but takes the value that belongs to the score, 1.0 s at 100 points.
    g->downTouch(engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(g->fallInterval(), 0.005f);
    g->downTouch(engine::TouchPhase::Ended);
    EXPECT_FLOAT_EQ(g->fallInterval(), 1.0f) << "the ladder's interval for 100 points";

    // 100 points plus four more clears of 100 give 500, which is where speed 2 begins.
    for (int i = 0; i < 4; ++i) g->onAddScore(4);  // 500 points: speed 2
    EXPECT_EQ(text("speed"), "2");
    EXPECT_TRUE(shown("speedSprite")) << "the speed-up notice";
    EXPECT_TRUE(board()->isPaused()) << "the board waits for the notice";
    // The notice has to run out first, since it holds the board; 1.1 s is enough for that.
    driver->advance(1.1);
    EXPECT_FALSE(board()->isPaused());
    // The last clear left the interval at 0.5 s again, so a press and release is needed to make
    // the scene take the ladder's value, 0.75 s at 500 points.
    g->downTouch(engine::TouchPhase::Began);
    g->downTouch(engine::TouchPhase::Ended);
    EXPECT_FLOAT_EQ(g->fallInterval(), 0.75f);
}

// Columns are counted so that a move left raises the number: the piece starts at column 0 and a
// single press brings it to 1.
TEST_F(PlayTest, HoldingAMoveRepeatsItAndSpeedsTheClockUntilReleased) {
    ASSERT_NE(play(blocks::kModeClassic), nullptr);
    blocks::ElsfkTetromino* piece = board()->getCurrent();
    ASSERT_NE(piece, nullptr);
    engine::Rect left;
    ASSERT_TRUE(driver->rectOf("left", left));
    driver->press({left.midX(), left.midY()});
    EXPECT_EQ(piece->getCol(), 1) << "the press moves once";
    driver->advance(0.12);
    EXPECT_EQ(piece->getCol(), 1) << "no repeat within 0.15 s";
    // The button has now been held 0.42 s, about 0.27 s past the first delay, which leaves room
    // for at least two repeats: column 1 becomes 3 or more. The bound is open upwards because the
    // faster clock may fit in further ones.
    driver->advance(0.3);
    EXPECT_GE(piece->getCol(), 3) << "then about every 0.1 s of scaled time";
    EXPECT_FLOAT_EQ(stage().getTimeScale(), 1.8f);
    driver->release({left.midX(), left.midY()});
    EXPECT_FLOAT_EQ(stage().getTimeScale(), 1.0f);
    // The column is read after the release, so the half second that follows shows that no repeat
    // is still waiting to run.
    const int col = piece->getCol();
    driver->advance(0.5);
    EXPECT_EQ(piece->getCol(), col);
}

TEST_F(PlayTest, ArrowKeysPressTheSameButtons) {
    ElsfkGamesScence* g = play(blocks::kModeClassic);
    blocks::ElsfkTetromino* piece = board()->getCurrent();
    ASSERT_NE(piece, nullptr);
    // Left takes the piece from column 0 to 1 and right brings it back to 0. Each key is released
    // in the same frame, so no repeat joins in.
    stage().keyPressed(engine::kKeyDpadLeft);
    stage().keyReleased(engine::kKeyDpadLeft);
    EXPECT_EQ(piece->getCol(), 1);
    stage().keyPressed(engine::kKeyDpadRight);
    stage().keyReleased(engine::kKeyDpadRight);
    EXPECT_EQ(piece->getCol(), 0);
    // The turn happens on the press; the key's release is not needed for it.
    stage().keyPressed(engine::kKeyDpadUp);
    EXPECT_EQ(piece->getRotation(), 1);
    // The score is still 0, so the release gives the ladder's first interval, 1.0 s.
    stage().keyPressed(engine::kKeyDpadDown);
    EXPECT_FLOAT_EQ(g->fallInterval(), 0.005f);
    stage().keyReleased(engine::kKeyDpadDown);
    EXPECT_FLOAT_EQ(g->fallInterval(), 1.0f);
}

// Keys pressed together: each key's release acts on its own press, so with every key up the piece
// falls at the game's speed and no move repeats.
TEST_F(PlayTest, MixedKeysLetGoLeaveThePieceAtTheGameSpeed) {
    using engine::kKeyDpadDown, engine::kKeyDpadLeft, engine::kKeyDpadRight;
    // One key event: down is true for a press and false for a release.
    struct Key {
        int code;
        bool down;
    };
    // The first two cases nest one key inside the other, in both orders. The third lets go of the
    // keys in the order they were pressed, so the down key outlasts the move, and the fourth
    // overlaps two opposite moves.
    const std::vector<std::vector<Key>> cases = {
        {{kKeyDpadDown, true}, {kKeyDpadLeft, true}, {kKeyDpadLeft, false}, {kKeyDpadDown, false}},
        {{kKeyDpadLeft, true}, {kKeyDpadDown, true}, {kKeyDpadDown, false}, {kKeyDpadLeft, false}},
        {{kKeyDpadLeft, true}, {kKeyDpadDown, true}, {kKeyDpadLeft, false}, {kKeyDpadDown, false}},
        {{kKeyDpadLeft, true}, {kKeyDpadRight, true}, {kKeyDpadLeft, false}, {kKeyDpadRight, false}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each case gets a new game, so the score is 0 and the expected interval is 1.0 s every
        // time.
        ElsfkGamesScence* g = play(blocks::kModeClassic);
        for (Key key : cases[i]) {
            if (key.down)
                stage().keyPressed(key.code);
            else
                stage().keyReleased(key.code);
            // A frame runs between events, so the game updates while each combination of keys is
            // held.
            driver->advanceFrames(1);
        }
        EXPECT_FLOAT_EQ(g->fallInterval(), 1.0f) << "case " << i;
        EXPECT_FALSE(blocks::isLongTounch) << "case " << i;
        EXPECT_FLOAT_EQ(stage().getTimeScale(), 1.0f) << "case " << i;
        blocks::ElsfkTetromino* piece = board()->getCurrent();
        ASSERT_NE(piece, nullptr) << "case " << i;
        // Row and column are taken with every key up, as the overlapping moves may have shifted
        // the piece before.
        const int row = piece->getRow(), col = piece->getCol();
        driver->advance(1.5);
        // Row numbers fall as the piece does. At one row a second, 1.5 s holds one or two falls,
        // so row - 2 is the lowest it may reach; at the held interval of 0.005 s it would be far
        // below.
        EXPECT_GE(piece->getRow(), row - 2) << "case " << i << ": one row a second, not one a frame";
        EXPECT_EQ(piece->getCol(), col) << "case " << i;
    }
}

// A key held when the pause dialog opens is let go: its release there moves nothing, and after the
// dialog the piece falls at the game's speed.
TEST_F(PlayTest, AKeyHeldAcrossThePauseDoesNothingAfterIt) {
    ElsfkGamesScence* g = play(blocks::kModeClassic);
    stage().keyPressed(engine::kKeyDpadDown);
    // Two frames with the key down put the piece into its fast fall before the dialog opens.
    driver->advanceFrames(2);
    tapAndStep("stop");
    ASSERT_NE(find("pause_dialog"), nullptr);
    blocks::ElsfkTetromino* piece = board()->getCurrent();
    ASSERT_NE(piece, nullptr);
    // The row is read with the dialog already open, since the piece was falling fast until then.
    const int row = piece->getRow();
    stage().keyReleased(engine::kKeyDpadDown);
    driver->advanceFrames(1);
    EXPECT_EQ(piece->getRow(), row) << "a release under the dialog moves nothing";
    tapAndStep("no");
    EXPECT_FLOAT_EQ(g->fallInterval(), 1.0f);
    // Half a second at 1.0 s a row allows one fall at most, hence row - 1; a fast fall left on
    // would go well past it.
    driver->advance(0.5);
    EXPECT_GE(piece->getRow(), row - 1);
}

// The space bar drops the piece straight down and locks it there, as one piece like any other.
TEST_F(PlayTest, SpaceDropsThePieceAndLocksIt) {
    // The level has to be stored before play(), which starts the game from it.
    store().setInt("Elsfk_at_present_level", 1);  // 10 steps
    ElsfkGamesScence* g = play(blocks::kModeLevel);
    blocks::ElsfkTetromino* piece = board()->getCurrent();
    ASSERT_NE(piece, nullptr);
    // This is a copy, so it keeps the starting column while the keys below move the real piece.
    const blocks::Piece before = piece->piece();
    for (int i = 0; i < 3; ++i) {
        stage().keyPressed(engine::kKeyDpadLeft);
        stage().keyReleased(engine::kKeyDpadLeft);
    }
    // The expected board is made on a copy of the model: the piece, read again after its three
    // moves, is set on its landing row and locked there. The real board is not touched until the
    // space key, and then has to match row by row.
    blocks::RowBoard expected = board()->model();
    blocks::Piece landed = board()->getCurrent()->piece();
    landed.row = landed.landingRow(board()->getRows());
    ASSERT_TRUE(expected.lock(landed, blocks::kModeLevel).locked);
    const int pieces = g->pieces();
    stage().keyPressed(engine::kKeySpace);
    stage().keyReleased(engine::kKeySpace);
    // The count goes up by exactly one, so the drop neither locks twice nor skips a piece.
    EXPECT_EQ(g->pieces(), pieces + 1) << "the next piece comes at once";
    EXPECT_EQ(board()->model().rows, expected.rows);
    EXPECT_EQ(landed.col, before.col + 3);
    // The first piece is free and the one that follows the drop takes a step: 10 - 1 = 9.
    EXPECT_EQ(text("stepNum"), "9") << "it costs its step";
    EXPECT_EQ(lastPath("playEffect"), "music/down.mp3");
}

// While the piece is not in play, no control moves it: the timed preparation, the win count of a
// level, the endgame's time bonus, and under a dialog.
TEST_F(PlayTest, ControlsDoNothingWhileThePieceIsNotInPlay) {
    // Each case brings the game to a moment when the piece is on the board but must not obey; the
    // loop below then tries the same controls on all of them.
    struct Case {
        const char* what;
        std::function<void()> setUp;
    };
    const std::vector<Case> cases = {
        {"timed preparation",
         [this] {
             // With this flag set the rules panel does not come first, so the preparation starts
             // at once, and 5 s is well inside its 33 s.
             store().setBool("isMandaFrist", true);
             blocks::manda_whGame = 1;
             play(blocks::kModeTimed);
             driver->advance(5);
         }},
        {"level win count",
         [this] {
             // Level 2 asks for three rows in 25 steps, so three reported rows win it with steps
             // left over, and the count of those steps begins.
             store().setInt("Elsfk_at_present_level", 2);
             play(blocks::kModeLevel)->onAddScore(3);
         }},
        {"endgame time bonus",
         [this] {
             ElsfkGamesScence* g = play(blocks::kModeEndgame);
             // The endgame clock holds 120 s; 120 ticks of one second use it up without letting
             // the piece fall meanwhile.
             for (int s = 0; s < 120; ++s) g->updataTime(1);
         }},
        {"step offer",
         [this] {
             store().setInt("Elsfk_at_present_level", 1);
             ElsfkGamesScence* g = play(blocks::kModeLevel);
             int types[3] = {0, 1, 2};
             // Pieces 2 to 11 use the level's ten steps and piece 12 finds none, which opens the
             // offer.
             for (int piece = 2; piece <= 12; ++piece) g->onNextBlock(types);
         }},
    };
    for (const Case& c : cases) {
        c.setUp();
        ElsfkGamesScence* g = game();
        ASSERT_NE(g, nullptr) << c.what;
        ASSERT_NE(board()->getCurrent(), nullptr) << c.what;
        const blocks::Piece before = board()->getCurrent()->piece();
        const int pieces = g->pieces();
        // The interval is compared with its own value before the keys, because it differs between
        // cases: the preparation, for one, runs with a very long one.
        const float interval = g->fallInterval();
        for (int code : {engine::kKeyDpadLeft, engine::kKeyDpadUp, engine::kKeyDpadDown, engine::kKeySpace}) {
            stage().keyPressed(code);
            // Three frames with the key held give a repeat or a fast fall the chance to show
            // itself.
            driver->advanceFrames(3);
            stage().keyReleased(code);
        }
        // The scene's methods are called directly as well, so the check holds for the methods
        // themselves and does not depend on the buttons being hidden or disabled.
        g->rotation();
        g->downTouch(engine::TouchPhase::Began);
        g->downTouch(engine::TouchPhase::Ended);
        // The piece is fetched again because a lock would have put another one in its place; the
        // pieces count below would show that too.
        ASSERT_NE(board()->getCurrent(), nullptr) << c.what;
        const blocks::Piece after = board()->getCurrent()->piece();
        EXPECT_EQ(after.col, before.col) << c.what;
        EXPECT_EQ(after.row, before.row) << c.what;
        EXPECT_EQ(after.rotation, before.rotation) << c.what;
        EXPECT_EQ(g->pieces(), pieces) << c.what;
        EXPECT_FLOAT_EQ(g->fallInterval(), interval) << c.what;
    }
}

// The steps are spent by the arrival of pieces, so the test only calls onNextBlock and lets
// nothing fall. A level gives two offers of extra steps, and running out a third time loses it.
TEST_F(PlayTest, StepsFirstPieceFreeTwoOffersThenTheLevelEnds) {
    store().setInt("Elsfk_at_present_level", 1);  // 10 steps
    ElsfkGamesScence* g = play(blocks::kModeLevel);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(text("stepNum"), "10") << "the first piece is free";
    int types[3] = {0, 1, 2};
    // Ten pieces, 2 to 11, bring the steps from 10 to 0. Reaching 0 opens nothing yet; it is the
    // next piece, with no step to pay for it, that does.
    for (int piece = 2; piece <= 11; ++piece) g->onNextBlock(types);
    EXPECT_EQ(text("stepNum"), "0");
    EXPECT_EQ(find("step_offer"), nullptr);
    g->onNextBlock(types);  // the twelfth piece
    ASSERT_NE(find("step_offer"), nullptr);
    EXPECT_TRUE(board()->isPaused());
    tapAndStep("lingqu");
    EXPECT_EQ(text("stepNum"), "7") << "eight granted, one for the piece under way";
    EXPECT_FALSE(board()->isPaused());
    // Seven pieces use up the steps that are left and the eighth finds none, so the second offer
    // comes.
    for (int i = 0; i < 8; ++i) g->onNextBlock(types);
    ASSERT_NE(find("step_offer"), nullptr) << "the second offer";
    tapAndStep("lingqu");
    // The second grant runs the same way, 7 down to 0 and one piece more, but this time the level
    // is lost.
    for (int i = 0; i < 8; ++i) g->onNextBlock(types);
    EXPECT_EQ(find("step_offer"), nullptr) << "no third offer";
    EXPECT_NE(find("level_fail"), nullptr);
    EXPECT_EQ(g->stepOffers(), 2);
}

// A quick double tap on a button of the extra steps offer acts once: the second tap meets the game
// the offer uncovered and moves nothing there.
TEST_F(PlayTest, ADoubleTapOnTheStepOfferActsOnce) {
    for (const char* button : {"lingqu", "close"}) {
        SCOPED_TRACE(button);
        // Plays the same game up to the offer, answers it with one tap or two, and returns
        // everything a stray tap could change as one string: steps, offers, the fail dialog, the
        // piece and all rows. The two strings can then be compared whole.
        auto playTo = [&](bool twice) {
            // Both runs must draw the same pieces, otherwise their states would differ without any
            // stray tap.
            engine::Random::seed(1);
            store().setInt("Elsfk_at_present_level", 1);
            ElsfkGamesScence* g = play(blocks::kModeLevel);
            int types[3] = {0, 1, 2};
            for (int piece = 2; piece <= 12; ++piece) g->onNextBlock(types);
            EXPECT_TRUE(twice ? driver->doubleTap(button).ok : driver->tap(button).ok);
            // The single tap waits as long as the gap inside the double one, so both games have
            // run for the same simulated time when they are compared.
            if (!twice) driver->advance(engine::Driver::kDoubleTapGap);
            driver->advance(0.5);
            blocks::ElsfkTetromino* falling = board()->getCurrent();
            std::string state = "steps " + text("stepNum") + " offers " + std::to_string(g->stepOffers()) +
                                " fail " + std::to_string(shown("level_fail"));
            // There may be no falling piece after the tap, so it is described only if there is
            // one.
            if (falling)
                state += " piece " + std::to_string(falling->getCol()) + "/" +
                         std::to_string(falling->getRotation());
            for (int r = 0; r < blocks::kRows; ++r) state += " " + std::to_string(board()->getRows()[r]);
            return state;
        };
        const std::string once = playTo(false);
        EXPECT_EQ(playTo(true), once);
    }
}

// Refusing the first offer ends the level at once, although one more offer would have been
// allowed. The path level_fail/levels picks the label inside that dialog, since the win dialog has
// a label of the same name.
TEST_F(PlayTest, RefusingExtraStepsLosesTheLevel) {
    store().setInt("Elsfk_at_present_level", 1);
    ElsfkGamesScence* g = play(blocks::kModeLevel);
    int types[3] = {3, 4, 5};
    for (int piece = 2; piece <= 12; ++piece) g->onNextBlock(types);
    tapAndStep("close");
    EXPECT_NE(find("level_fail"), nullptr);
    EXPECT_EQ(text("level_fail/levels"), "1");
}

TEST_F(PlayTest, WinConvertsLeftStepsToPointsBeforeTheVerdict) {
    store().setInt("Elsfk_at_present_level", 2);  // lines: 25 steps, 3 rows, stars 30 / 80 / 150
    store().setInt("max_level", 5);
    ElsfkGamesScence* g = play(blocks::kModeLevel);
    int types[3] = {0, 0, 0};
    // Pieces 2 to 21 are twenty arrivals, and 25 - 20 leaves 5 steps to convert.
    for (int piece = 2; piece <= 21; ++piece) g->onNextBlock(types);  // 5 steps left
    ASSERT_EQ(text("stepNum"), "5");
    g->onAddScore(3);  // 60 points, task done
    EXPECT_TRUE(blocks::isWin);
    // The button and the back key are both tried, as either could open the pause dialog and lead
    // out of the level before the win is stored.
    tapAndStep("stop");
    stage().keyReleased(engine::kKeyBack);
    driver->advanceFrames(1);
    EXPECT_EQ(find("pause_dialog"), nullptr) << "no pause and no way out before the win is counted";
    EXPECT_EQ(screen(), "ElsfkGamesScence");
    EXPECT_TRUE(board()->isPaused());
    EXPECT_EQ(text("totalNum"), "60");
    EXPECT_TRUE(shown("Lxing")) << "star1 reached";
    EXPECT_FALSE(shown("Lxing1"));
    driver->advance(2.0 + 0.05);  // 0.8 s, the banner, 1.2 s
    EXPECT_EQ(text("totalNum"), "60") << "nothing converted yet";
    // About 2.35 s after the win the first step has been converted: 60 + 50 = 110 points and 5 - 1
    // = 4 steps.
    driver->advance(0.3);
    EXPECT_EQ(text("totalNum"), "110");
    EXPECT_EQ(text("stepNum"), "4");
    // The other four steps add 4 x 50 = 200, so 110 becomes 310.
    driver->advance(1.2);
    EXPECT_EQ(text("totalNum"), "310") << "five steps, 50 points each";
    EXPECT_EQ(text("stepNum"), "0");
    EXPECT_EQ(find("level_win"), nullptr) << "the verdict waits one more tick";
    driver->advance(0.35);
    ASSERT_NE(find("level_win"), nullptr);
    EXPECT_TRUE(shown("Lxing2"));
    // 310 points are above all three thresholds, but the stars appear one after another, so the
    // dialog needs a second to show the last.
    driver->advance(1.0);
    for (const char* star : {"start1", "start2", "start3"}) EXPECT_TRUE(shown(star)) << star;
    // The win was on level 2 while max_level stood at 5: the stored number goes up by one from its
    // own value, not from the level played.
    EXPECT_EQ(store().getInt("max_level"), 6) << "every win adds one, also a repeated older level";
    EXPECT_EQ(store().getInt("Elsfk_level_stars_2"), 3);
    // A three-star result is put in for level 1 beforehand, to see whether a later one-star win
    // writes over it.
    store().setInt("Elsfk_level_stars_1", 3);
    store().setInt("Elsfk_at_present_level", 1);  // 10 steps, 2 rows, stars 20 / 50 / 100
    g = play(blocks::kModeLevel);
    for (int piece = 2; piece <= 11; ++piece) g->onNextBlock(types);  // no steps left to convert
    // 30 points lie between the first threshold, 20, and the second, 50. With no steps left
    // nothing is added to them.
    g->onAddScore(2);                                                 // 30 points: one star
    driver->advance(2);
    ASSERT_NE(find("level_win"), nullptr);
    EXPECT_EQ(store().getInt("Elsfk_level_stars_1"), 3) << "a weaker win keeps the best";
}

// Finishing a level's task is not enough to win: the points must also reach the first star. Here
// the task is done with no steps left, so nothing can raise the score.
TEST_F(PlayTest, TaskDoneBelowTheFirstStarLoses) {
    store().setInt("Elsfk_at_present_level", 21);  // special cells: 40 steps, 4 cells, star1 500
    ElsfkGamesScence* g = play(blocks::kModeLevel);
    int types[3] = {1, 1, 1};
    // Forty arrivals, pieces 2 to 41, take all 40 steps.
    for (int piece = 2; piece <= 41; ++piece) g->onNextBlock(types);
    ASSERT_EQ(text("stepNum"), "0");
    // The counter of removed special cells is set by hand because no real row is cleared. It has
    // to be in place before onAddScore, which is where the task is found to be done.
    blocks::NowSpecicalBlocks = 4;
    g->onAddScore(1);  // the task is done
    EXPECT_NE(find("level_fail"), nullptr) << "no steps to convert, 10 points below 500";
    EXPECT_FALSE(blocks::isWin);
    // The loss must not open a further level; the second argument is what the store gives if
    // nothing was written.
    EXPECT_EQ(store().getInt("max_level", 1), 1);
}

TEST_F(PlayTest, StarMarksLightAtTheirThresholdsAndStayLit) {
    store().setInt("Elsfk_at_present_level", 1);  // stars 20 / 50 / 100
    ElsfkGamesScence* g = play(blocks::kModeLevel);
    struct Case {
        int score;
        bool one, two, three;
    };
    // The order matters, since all cases run on one scene and lit marks carry over. 49 and 50
    // stand on both sides of a threshold, and the last case goes back to 0 points after 100 to
    // show that no mark goes out.
    for (Case c : std::vector<Case>{{0, false, false, false},
                                    {20, true, false, false},
                                    {49, true, false, false},
                                    {50, true, true, false},
                                    {100, true, true, true},
                                    {0, true, true, true}}) {
        g->setStartVi(c.score);
        EXPECT_EQ(shown("Lxing"), c.one) << c.score;
        EXPECT_EQ(shown("Lxing1"), c.two) << c.score;
        EXPECT_EQ(shown("Lxing2"), c.three) << c.score;
    }
    engine::Node* bar = find("ProgressBar");
    ASSERT_NE(bar, nullptr);
    const float w = bar->getBoundingBox().size.width, x = bar->getPositionX();
    // The bar's position is its middle, so x - w / 2 is its left edge. The full width stands for
    // the third threshold: 20 of 100 puts the first mark a fifth of the way along, and 50 of 100
    // puts the second halfway.
    EXPECT_FLOAT_EQ(find("xing")->getPositionX(), x - w / 2 + w * 20 / 100);
    EXPECT_FLOAT_EQ(find("Lxing1")->getPositionX(), x - w / 2 + w * 50 / 100);
}

// Each stored number shows and counts clamped to its range, whatever the file holds.
TEST_F(PlayTest, DamagedStoredNumbersShowClampedToTheirRange) {
    struct Case {
        const char* stored;
        const char* best;   // "gaofen"
        const char* props;  // "backStepNum"
    };
    // Numbers out of range go to the nearest end: -100 becomes 0, and 2147483647 becomes 99999999
    // for the best score and 999 for the props. Text that is not wholly a number, such as 12abc,
    // is not read as 12 but gives the default, 1 for the best and 0 for the props.
    const Case cases[] = {{"-100", "0", "0"},
                          {"2147483647", "99999999", "999"},
                          {"12abc", "1", "0"},
                          {"", "1", "0"},
                          {"-3", "0", "0"}};
    for (const Case& c : cases) {
        store().setString("history_max_point", c.stored);
        store().setString("fhdj", c.stored);
        ASSERT_NE(play(blocks::kModeClassic), nullptr) << c.stored;
        EXPECT_EQ(text("gaofen"), c.best) << c.stored;
        EXPECT_EQ(text("backStepNum"), c.props) << c.stored;
        for (const char* label : {"gaofen", "backStepNum"}) {  // each inside the box it is drawn on
            engine::Node* node = find(label);
            // The size before scaling is multiplied by the label's scale, which gives the width it
            // is really drawn with. The longest value, eight digits, is the one that tests this.
            EXPECT_LE(node->getContentSize().width * node->getScaleX(),
                      node->getParent()->getContentSize().width)
                << label << " " << c.stored;
        }
    }
    // A negative count must act as no props at all, so the undo leads to the video offer, and the
    // count reads 0 afterwards.
    store().setString("fhdj", "-3");
    play(blocks::kModeClassic);
    game()->backStepF();
    EXPECT_NE(find("undo_offer"), nullptr) << "no props: the video offer";
    EXPECT_EQ(store().getInt("fhdj"), 0);

    // A win adds one to max_level. From 2147483647 that would overflow an int, so the value has to
    // be held to the number of buttons on the map.
    store().setString("max_level", "2147483647");
    store().setInt("Elsfk_at_present_level", 1);
    play(blocks::kModeLevel)->gameOverSucc();
    EXPECT_EQ(store().getInt("max_level"), blocks::kLevelMapButtons) << "no further than the map goes";
}

// A stored level outside the table plays the nearest level it holds.
TEST_F(PlayTest, StoredLevelsOutsideTheTableReadAsTheNearestLevel) {
    struct Case {
        const char* stored;
        int level;
    };
    // 81 is one past the last level and reads as 80; 0 and -3 are below the first and read as 1,
    // and so does a word.
    for (Case c : {Case{"81", 80}, Case{"0", 1}, Case{"-3", 1}, Case{"level", 1}}) {
        store().setString("Elsfk_at_present_level", c.stored);
        ElsfkGamesScence* g = play(blocks::kModeLevel);
        ASSERT_NE(g, nullptr) << c.stored;
        EXPECT_EQ(g->level(), c.level) << c.stored;
        EXPECT_EQ(text("guangNum"), std::to_string(c.level)) << c.stored;
        ASSERT_NE(g->board(), nullptr) << c.stored;
        // Levels count from 1 and the layouts from 0, so level 80 is compared with entry 79.
        EXPECT_EQ(g->board()->getPresetRows(), blocks::levelModeLayouts()[c.level - 1]) << c.stored;
    }
}

TEST_F(PlayTest, EndgameTimeOutBonusByTheLowestEmptyRow) {
    struct Case {
        int lowestEmpty, bonus;
    };
    // The run brings 200 points and the level asks for 250. With no points made in this game, a
    // bonus of 50 just reaches it, 200 + 50 = 250, while 30 stops at 230 and leads to the revive
    // offer.
    for (Case c : std::vector<Case>{{0, 180}, {1, 100}, {2, 50}, {3, 30}, {6, 0}}) {
        store().setBool("canju_cundan", true);
        store().setInt("canju_level", 2);  // needs 250
        store().setInt("canju_score", 200);
        ElsfkGamesScence* g = play(blocks::kModeEndgame);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(text("NowP"), "200") << "the run's earlier points";
        EXPECT_FLOAT_EQ(g->baseInterval(), 0.5f) << "the ladder at 1500 points";
        board()->pause();  // no piece piles up while the clock runs down
        // The clock is stopped half a second short of its 120 s, so the lowest empty row can be
        // put in by hand right before the bonus is worked out from it.
        driver->advance(119.5);
        blocks::parsentMaxRow = c.lowestEmpty;
        // This covers the last half second of the clock and the bonus after it, up to the verdict.
        driver->advance(3.0);
        EXPECT_EQ(g->endgamePoints(), 200 + g->score() + c.bonus) << c.lowestEmpty;
        const bool won = 200 + g->score() + c.bonus >= 250;
        EXPECT_EQ(shown("winLayer"), won) << c.lowestEmpty;
        EXPECT_EQ(shown("reviveLayer"), !won) << c.lowestEmpty;
        EXPECT_TRUE(stage().isPaused());
        // The verdict leaves the engine paused. Going out to the hall and stepping a frame ends
        // this game before the next case stores its own run.
        g->toHall();
        driver->advanceFrames(1);
    }
}

TEST_F(PlayTest, PausingDuringTheTimeBonusKeepsTheBoardStill) {
    ElsfkGamesScence* g = play(blocks::kModeEndgame);
    ASSERT_NE(g, nullptr);
    // The full pause only keeps pieces from piling up while the clock runs down.
    board()->pause();
    driver->advance(120.2);  // the clock is out, the bonus flies
    ASSERT_EQ(g->timeLeft(), 0);
    // The full pause is lifted and only the hold on the drop is put back. Closing the dialog then
    // meets the board in the state where a plain resume would set the piece falling again.
    board()->resume();
    board()->pasueDrop();  // as the time-out left it
    g->back();
    tapAndStep("pause_dialog/no");
    EXPECT_TRUE(board()->isPaused()) << "nothing falls while the verdict is made";
    driver->advance(3);
    EXPECT_TRUE(shown("reviveLayer")) << "the verdict: below the aim, a revive is offered";
}

// The undo offer holds only the board, so the clock runs on under it; once the clock is out, leaving
// the offer either way keeps the board still while the verdict is made.
TEST_F(PlayTest, LeavingTheUndoOfferAfterTheTimeOutKeepsTheBoardStill) {
    // The offer can be refused, or accepted and then confirmed in a second dialog. Both ways end
    // with the board being handed back to the game.
    const std::vector<std::vector<std::string>> ways = {{"undo_offer/close"},
                                                        {"undo_offer/lingqu", "continue_confirm/continue"}};
    for (const auto& taps : ways) {
        ElsfkGamesScence* g = play(blocks::kModeEndgame);
        ASSERT_NE(g, nullptr);
        Choice c = choose(Policy::Flat);  // a lock that clears no row leaves the undo button lit
        ASSERT_TRUE(c.found && place(c.rotation, c.col)) << taps.front();
        // No undo prop has been stored, so the undo button opens the video offer instead of
        // undoing at once.
        tapAndStep("back");
        ASSERT_NE(find("undo_offer"), nullptr) << taps.front();
        // The wait is a little longer than the 120 s clock, and the offer stays open all through
        // it.
        ASSERT_TRUE(driver->waitUntil([&] { return g->timeLeft() == 0; }, 125)) << taps.front();
        for (const std::string& name : taps) tapAndStep(name);
        EXPECT_EQ(find("undo_offer"), nullptr) << taps.front();
        EXPECT_TRUE(board()->isPaused()) << taps.front() << ": nothing falls while the verdict is made";
        driver->advance(3);
        EXPECT_TRUE(shown("reviveLayer")) << taps.front();
        g->toHall();
        driver->advanceFrames(1);
    }
}

// The aim of this level is 0, so even a run with no points and no bonus reaches it and moves on to
// level 12.
TEST_F(PlayTest, EndgameLevelElevenIsAlwaysWon) {
    store().setBool("canju_cundan", true);
    store().setInt("canju_level", 11);
    store().setInt("canju_score", 0);
    ASSERT_NE(play(blocks::kModeEndgame), nullptr);
    board()->pause();
    EXPECT_EQ(text("aim"), "0");
    driver->advance(119.5);
    blocks::parsentMaxRow = 15;  // no bonus either
    driver->advance(3.0);
    EXPECT_TRUE(shown("winLayer"));
    EXPECT_EQ(store().getInt("canju_level"), 12);
}

TEST_F(PlayTest, WinningTheLastEndgameLevelEndsTheRun) {
    store().setBool("canju_cundan", true);
    store().setInt("canju_level", 20);
    // The run already has more than the level needs, so the win does not depend on the bonus.
    store().setInt("canju_score", 7000);  // 6700 needed
    ASSERT_NE(play(blocks::kModeEndgame), nullptr);
    board()->pause();
    driver->advance(123);
    ASSERT_TRUE(shown("winLayer"));
    EXPECT_EQ(text("win_title"), "残局全部通关!");
    // The default passed here is true, so a result of false shows that the flag was really written
    // and is not just missing.
    EXPECT_FALSE(store().getBool("canju_cundan", true)) << "no run past the last level is kept";
    tapAndStep("win_next");
    EXPECT_EQ(blocks::canju_level, 1) << "the next run starts from the first level";
    EXPECT_EQ(text("NowP"), "0");
}

TEST_F(PlayTest, ADamagedSavedRunStartsAFreshRunWithOneLogLine) {
    store().setBool("canju_cundan", true);
    store().setString("canju_level", "twenty");
    store().setInt("canju_score", 500);
    // The capture has to exist before play(), as the saved run is read, and the line logged, while
    // the game starts.
    engine::LogCapture log;
    ASSERT_NE(play(blocks::kModeEndgame), nullptr);
    // An unreadable level throws away the whole run: the 500 stored points go with it, and the
    // game starts at level 1 with 0.
    EXPECT_EQ(blocks::canju_level, 1);
    EXPECT_EQ(text("NowP"), "0");
    int discarded = 0;
    // Each line that holds the phrase adds 1, so the sum also shows if the message is logged
    // twice.
    for (const std::string& line : log.lines()) discarded += line.find("endgame run") != std::string::npos;
    EXPECT_EQ(discarded, 1);
    EXPECT_FALSE(store().getBool("canju_cundan", true));
}

TEST_F(PlayTest, TimedGroupThreePlaysOneOfLevelsSevenToNine) {
    store().setBool("isMandaFrist", true);
    for (int day = 1; day <= 6; ++day) {
        // The date and the minute change from game to game so that the pick may vary. The checks
        // hold for whichever of the three levels comes up.
        engine::Clock::setLocalTime(2026, 3, day, 10, day * 7);
        // The group is set again before every game, since it is a global that the scene may have
        // changed.
        blocks::manda_whGame = 3;
        ASSERT_NE(play(blocks::kModeTimed), nullptr);
        EXPECT_GE(blocks::manda_level, 7);
        EXPECT_LE(blocks::manda_level, 9);
        // Timed levels count from 1, so levels 7 to 9 are entries 6 to 8.
        const blocks::Layout& layout = blocks::timedLayouts().at(blocks::manda_level - 1);
        const std::vector<int> masks = presetMasks(layout);
        for (size_t r = 0; r < masks.size(); ++r) EXPECT_EQ(board()->getRows()[r], masks[r]) << r;
        EXPECT_EQ(text("aim"), "120");
    }
}

TEST_F(PlayTest, TimedPreparationHoldsThePieceThenTheClockRuns) {
    blocks::manda_whGame = 1;
    ElsfkGamesScence* g = play(blocks::kModeTimed);
    ASSERT_NE(find("Panel_3"), nullptr);
    EXPECT_TRUE(shown("Panel_3")) << "the first timed game shows its rules";
    EXPECT_TRUE(store().getBool("isMandaFrist"));
    tapAndStep("manda_continue");
    EXPECT_TRUE(shown("Panel_1"));
    // The row is taken at the start of the preparation and compared after it.
    const int row = board()->getCurrent()->getRow();
    tapAndStep("down");  // the controls wait for the clock
    // The interval of 34 s is longer than the preparation, 30 s of countdown and 3 s of the start
    // sign, so the first piece does not fall once in that time. A press on the down button must
    // not shorten it.
    EXPECT_FLOAT_EQ(g->fallInterval(), 34.0f);
    driver->advance(30.05);
    EXPECT_TRUE(shown("kaishi"));
    EXPECT_FALSE(shown("daojishi"));
    // 30.05 + 3.0 = 33.05 s, just past the end of the preparation; the game's own clock starts
    // from its full 300 s only then.
    driver->advance(3.0);
    EXPECT_FALSE(shown("Panel_1"));
    EXPECT_EQ(board()->getCurrent()->getRow(), row) << "the first piece hung through the preparation";
    EXPECT_EQ(g->timeLeft(), 300);
    driver->advance(2.0);
    EXPECT_EQ(g->timeLeft(), 298);
    EXPECT_LT(board()->getCurrent()->getRow(), row);
}

// The undo is paid for in two ways: with a stored prop while there is one, then with a video. The
// button lights up after a lock and goes dark once that lock has been undone.
TEST_F(PlayTest, UndoPropRestoresTheBoardAndOffersAVideoWithoutProps) {
    store().setInt("fhdj", 1);
    ElsfkGamesScence* g = play(blocks::kModeClassic);
    EXPECT_EQ(text("backStepNum"), "1");
    auto* undo = dynamic_cast<engine::Button*>(find("back"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isTouchEnabled()) << "nothing to undo yet";
    Choice c = choose();
    ASSERT_TRUE(place(c.rotation, c.col));
    // The lock must not clear a row, as a clear would not leave the undo button lit.
    ASSERT_EQ(g->totalLines(), 0);
    EXPECT_TRUE(undo->isTouchEnabled());
    tapAndStep("back");
    // The undone piece was the first of the game, so going back one lock means an empty board.
    for (int r = 0; r < blocks::kRows; ++r) EXPECT_EQ(board()->getRows()[r], 0) << r;
    EXPECT_EQ(store().getInt("fhdj"), 0);
    EXPECT_EQ(text("backStepNum"), "0");
    EXPECT_FALSE(undo->isTouchEnabled()) << "one undo per lock";

    c = choose();
    ASSERT_TRUE(place(c.rotation, c.col));
    tapAndStep("back");
    ASSERT_NE(find("undo_offer"), nullptr);
    EXPECT_TRUE(board()->isPaused());
    // The video is accepted first and the undo happens after the confirmation that follows, which
    // also lets the board run again.
    tapAndStep("lingqu");
    tapAndStep("continue");
    for (int r = 0; r < blocks::kRows; ++r) EXPECT_EQ(board()->getRows()[r], 0) << r;
    EXPECT_EQ(store().getInt("fhdj"), 0) << "the video's undo spends no prop";
    EXPECT_FALSE(board()->isPaused());
}

// Every way out of a game, each tried with the engine paused and sped up as a dialog and a held move
// button leave it: the next screen runs at normal speed.
TEST_F(PlayTest, EveryWayOutRestoresTheEngineClock) {
    // A way out: the mode to play, how to bring up the dialog, the button to tap and the name of
    // the screen it should lead to.
    struct Exit {
        const char* what;
        int mode;
        std::function<void(ElsfkGamesScence*)> open;  // brings up the dialog or result
        const char* button;
        const char* lands;
    };
    auto pauseDialog = [](ElsfkGamesScence* g) { g->back(); };
    const std::vector<Exit> exits = {
        {"pause back", blocks::kModeClassic, pauseDialog, "pause_dialog/back", "ElsfkHallScene"},
        {"pause restart", blocks::kModeEndgame, pauseDialog, "pause_dialog/rect", "ElsfkGamesScence"},
        {"pause back, level", blocks::kModeLevel, pauseDialog, "pause_dialog/back", "ElsfkLevel"},
        {"pause back, timed", blocks::kModeTimed, pauseDialog, "pause_dialog/back", "ElsfkHallScene"},
        {"classic result back", blocks::kModeClassic, [](ElsfkGamesScence* g) { g->onGameOver(); },
         "classic_result/back", "ElsfkHallScene"},
        {"classic result next", blocks::kModeClassic, [](ElsfkGamesScence* g) { g->onGameOver(); },
         "classic_result/next", "ElsfkGamesScence"},
        {"endgame lost back", blocks::kModeEndgame, [](ElsfkGamesScence* g) { g->onGameOver(); },
         "over__back", "ElsfkHallScene"},
        {"endgame lost again", blocks::kModeEndgame, [](ElsfkGamesScence* g) { g->onGameOver(); },
         "over_again", "ElsfkGamesScence"},
        {"timed lost back", blocks::kModeTimed, [](ElsfkGamesScence* g) { g->onGameOver(); }, "lose_back",
         "ElsfkHallScene"},
        {"rules back", blocks::kModeEndgame,
         [](ElsfkGamesScence* g) { g->ruleClickBack(blocks::kModeEndgame); }, "canju_back", "ElsfkHallScene"},
        {"level fail map", blocks::kModeLevel, [](ElsfkGamesScence* g) { g->gameOverFail(); }, "backHall",
         "ElsfkLevel"},
    };
    // Without this the timed games would open with their rules panel.
    store().setBool("isMandaFrist", true);
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.what);
        store().setInt("Elsfk_at_present_level", 1);
        blocks::manda_whGame = 2;
        ElsfkGamesScence* g = play(exit.mode);
        ASSERT_NE(g, nullptr);
        exit.open(g);
        // The scale is set after the dialog is open, so the exit has to undo both the pause and
        // the speed.
        stage().setTimeScale(1.8f);  // a move button still held
        tapAndStep(exit.button);
        driver->advanceFrames(2);
        EXPECT_EQ(screen(), exit.lands);
        EXPECT_FALSE(stage().isPaused());
        EXPECT_FLOAT_EQ(stage().getTimeScale(), 1.0f);
        // These flags are globals and outlive the scene: one left set would carry over into the
        // next game.
        EXPECT_FALSE(blocks::isWin || blocks::isLongTounch || blocks::isFH);
    }
}

}  // namespace
}  // namespace blocks_screens

namespace blocks_screens {
namespace {

// Each result's buttons: where they lead and what the next game starts from.
TEST_F(PlayTest, EveryResultButtonLeadsWhereItSays) {
    using Over = blocks::ElsfkGamesScence::OverCase;
    // A row of the table: the game to play, the result to bring up, its button, and what must be
    // true on the screen after it.
    struct Case {
        const char* what;
        int mode, level;
        std::function<void(ElsfkGamesScence*)> open;
        const char* button;
        const char* lands;
        bool sameLayer;     // a restart in place keeps the layer
        const char* label;  // a label of the next screen, "" for none
        const char* labelText;
    };
    auto win = [](ElsfkGamesScence* g) { g->gameOverSucc(); };
    // A win adds one to the stored level, so next after level 3 shows 4. After level 80 the same
    // layer stays and a notice opens over it. The classic and level fail restarts happen in place,
    // while the others build a new layer.
    const std::vector<Case> cases = {
        {"level win again", blocks::kModeLevel, 3, win, "level_win/rect", "ElsfkGamesScence", false,
         "guangNum", "3"},
        {"level win next", blocks::kModeLevel, 3, win, "level_win/next", "ElsfkGamesScence", false,
         "guangNum", "4"},
        {"last level next", blocks::kModeLevel, 80, win, "level_win/next", "ElsfkGamesScence", true, "", ""},
        {"level win map", blocks::kModeLevel, 3, win, "level_win/backHall", "ElsfkLevel", false, "", ""},
        {"level fail again", blocks::kModeLevel, 3, [](ElsfkGamesScence* g) { g->gameOverFail(); },
         "level_fail/rect", "ElsfkGamesScence", true, "stepNum", "25"},
        {"classic again", blocks::kModeClassic, 1, [](ElsfkGamesScence* g) { g->onGameOver(); },
         "classic_result/rect", "ElsfkGamesScence", true, "NowP", "0"},
        {"endgame won next", blocks::kModeEndgame, 1,
         [](ElsfkGamesScence* g) { g->gameOverNode(Over::EndgameWon); }, "win_next", "ElsfkGamesScence",
         false, "level_num", "2"},
        {"endgame won back", blocks::kModeEndgame, 1,
         [](ElsfkGamesScence* g) { g->gameOverNode(Over::EndgameWon); }, "win_back", "ElsfkHallScene", false,
         "", ""},
        {"timed won next", blocks::kModeTimed, 1,
         [](ElsfkGamesScence* g) { g->gameOverNode(Over::TimedWon); }, "challeng_next", "ElsfkGamesScence",
         false, "time", "300"},
        {"timed won back", blocks::kModeTimed, 1,
         [](ElsfkGamesScence* g) { g->gameOverNode(Over::TimedWon); }, "challeng_back", "ElsfkHallScene",
         false, "", ""},
        {"timed lost again", blocks::kModeTimed, 1,
         [](ElsfkGamesScence* g) { g->gameOverNode(Over::TimedLost); }, "lose_again", "ElsfkGamesScence",
         false, "NowP", "0"},
    };
    store().setBool("isMandaFrist", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setInt("Elsfk_at_present_level", c.level);
        // A saved run left by an endgame case would make the next one start from a later level.
        store().setBool("canju_cundan", false);
        blocks::manda_whGame = 1;
        ElsfkGamesScence* g = play(c.mode);
        ASSERT_NE(g, nullptr);
        c.open(g);
        driver->advance(0.1);
        tapAndStep(c.button);
        driver->advanceFrames(1);
        EXPECT_EQ(screen(), c.lands);
        // Only the address is compared. After the tap g may point to a layer that is gone, so it
        // must not be used for anything else.
        EXPECT_EQ(game() == g, c.sameLayer);
        if (*c.label) {
            EXPECT_EQ(text(c.label), c.labelText);
        }
        EXPECT_FALSE(stage().isPaused());
        if (c.level == 80) {
            EXPECT_NE(find("ElsfkFinishTipsLayer"), nullptr) << "there is no level 81";
        }
        // An empty scene takes the finished game down, so each case starts its own with nothing of
        // the last one on the stage.
        stage().replaceScene(engine::Scene::create());
        driver->advanceFrames(1);
    }
}

}  // namespace
}  // namespace blocks_screens

namespace blocks_screens {
namespace {

// A piece falls in the colour its preview showed, in the first game of the run and in every later one.
TEST_F(PlayTest, PiecesFallInTheColourTheirPreviewShowed) {
    // Several games are played in a row because the colours must agree in later games too, not
    // only after the first start.
    for (int gameNumber = 1; gameNumber <= 3; ++gameNumber) {
        ElsfkGamesScence* g = play(blocks::kModeClassic);
        ASSERT_NE(g, nullptr);
        for (int piece = 0; piece < 4; ++piece) {
            ASSERT_NE(g->preview(0), nullptr);
            // The picture is noted before the lock, since placing the piece is what turns this
            // preview into the falling piece.
            const std::string shown = g->preview(0)->getBlocks()[0]->describePicture();
            Choice c = choose();
            ASSERT_TRUE(place(c.rotation, c.col));
            ASSERT_NE(board()->getCurrent(), nullptr);
            EXPECT_EQ(board()->getCurrent()->getBlocks()[0]->describePicture(), shown)
                << "game " << gameNumber << ", piece " << piece + 2;
        }
    }
}

// With undos between the pieces, the preview box shows the piece that comes next, in its colour.
TEST_F(PlayTest, ThePreviewShowsTheNextPieceAcrossUndos) {
    // At most every third of the 24 turns is an undo, eight in all, so 20 props cannot run out and
    // the video offer does not come up.
    store().setInt("fhdj", 20);
    ElsfkGamesScence* g = play(blocks::kModeClassic);
    for (int piece = 0; piece < 24; ++piece) {
        ASSERT_NE(g->preview(0), nullptr);
        const int type = g->preview(0)->getType();
        const std::string picture = g->preview(0)->getBlocks()[0]->describePicture();
        // The preview on screen and the board's own list of coming types must agree before the
        // turn.
        EXPECT_EQ(type, board()->getNextTypes().front()) << "piece " << piece;
        // A lock that cleared a row leaves nothing to undo, so the button is checked first and a
        // piece is placed instead.
        if (piece % 3 == 2 && dynamic_cast<engine::Button*>(find("back"))->isTouchEnabled()) {
            tapAndStep("back");  // the undo prop
        } else {
            Choice c = choose();
            ASSERT_TRUE(place(c.rotation, c.col)) << "piece " << piece;
        }
        ASSERT_NE(board()->getCurrent(), nullptr);
        // The same check follows a placement and an undo: either way the piece that comes next is
        // the one the preview promised.
        EXPECT_EQ(board()->getCurrent()->getType(), type) << "piece " << piece;
        EXPECT_EQ(board()->getCurrent()->getBlocks()[0]->describePicture(), picture) << "piece " << piece;
    }
    // Without this the test could pass on placements alone, with no undo ever made.
    EXPECT_LT(store().getInt("fhdj"), 20) << "undos were made";
}

// The back key closes the topmost popup or panel as its closing button would, and nothing else.
TEST_F(PlayTest, BackClosesTheTopmostPopupFirst) {
    struct Case {
        const char* what;
        int mode, level;
        std::function<void(ElsfkGamesScence*)> open;
        const char* closed;  // gone after the back key
        const char* after;   // then shown, "" for none
    };
    // Ten pieces use up the steps of level 1 and the eleventh call, for piece 12, opens the offer.
    auto stepsOut = [](ElsfkGamesScence* g) {
        int types[3] = {0, 1, 2};
        for (int piece = 2; piece <= 12; ++piece) g->onNextBlock(types);
    };
    // The timed game lasts 300 s; as many ticks of one second end it at 0 points, below the aim,
    // so a revive is offered.
    auto timeOut = [](ElsfkGamesScence* g) {
        for (int s = 0; s < 300; ++s) g->updataTime(1);
    };
    // Refusing the steps or the revive means losing, so the loss is shown after those. Closing a
    // confirmation or an undo offer only returns to the game.
    const std::vector<Case> cases = {
        {"step offer", blocks::kModeLevel, 1, stepsOut, "step_offer", "level_fail"},
        {"undo offer", blocks::kModeClassic, 1, [](ElsfkGamesScence* g) { g->backStepF(); }, "undo_offer",
         ""},
        {"undo confirmation", blocks::kModeClassic, 1,
         [this](ElsfkGamesScence* g) {
             g->backStepF();
             tapAndStep("lingqu");
         },
         "continue_confirm", ""},
        {"revive offer", blocks::kModeTimed, 1, timeOut, "reviveLayer", "challengLose"},
        {"revive confirmation", blocks::kModeTimed, 1,
         [&](ElsfkGamesScence* g) {
             timeOut(g);
             tapAndStep("revive");
         },
         "continue_confirm", ""},
        {"endgame rules", blocks::kModeEndgame, 1, [this](ElsfkGamesScence*) { tapAndStep("canju_rule"); },
         "Panel_2", ""},
        {"notice over the last level's win", blocks::kModeLevel, 80,
         [this](ElsfkGamesScence* g) {
             g->gameOverSucc();
             tapAndStep("next");
         },
         "ElsfkFinishTipsLayer", "level_win"},
    };
    store().setBool("isMandaFrist", true);
    for (const Case& c : cases) {
        // With no props the undo leads to the offer and not to an undo at once.
        store().setInt("fhdj", 0);
        store().setInt("Elsfk_at_present_level", c.level);
        // The revives are a global count, so those used by one case are given back before the
        // next.
        blocks::reviveNum = 2;
        ElsfkGamesScence* g = play(c.mode);
        ASSERT_NE(g, nullptr) << c.what;
        c.open(g);
        // This has to hold first: a popup that did not open would otherwise pass as closed below.
        ASSERT_TRUE(shown(c.closed)) << c.what;
        backAndStep();
        EXPECT_EQ(screen(), "ElsfkGamesScence") << c.what;
        EXPECT_FALSE(shown(c.closed)) << c.what;
        if (*c.after) {
            EXPECT_TRUE(shown(c.after)) << c.what;
        }
        EXPECT_EQ(find("pause_dialog"), nullptr) << c.what << ": the back key did only the closing";
        // Where nothing is shown afterwards, the game itself must be running again, both the
        // engine and the board.
        if (!*c.after) {
            EXPECT_FALSE(stage().isPaused()) << c.what;
            EXPECT_FALSE(board()->isPaused()) << c.what;
        }
    }
}

// The tallest preview, an upright I, fits in the next-piece box of every mode, below its caption, at
// its first display and as a later next piece.
TEST_F(PlayTest, AnUprightIPreviewFitsBelowTheBoxCaption) {
    constexpr float kCaptionShare = 26.0f / 140;  // the caption's strip at the top of the box picture
    store().setBool("isMandaFrist", true);
    // Checks every cell of the first preview against the box on screen. A failed ASSERT in here
    // ends only this lambda, and the test goes on with the next mode.
    auto fits = [&](const std::string& what) {
        ElsfkGamesScence* g = game();
        engine::Rect box;
        ASSERT_TRUE(driver->rectOf("next_box", box)) << what;
        // For a box 140 units high this leaves out the top 26, so the cells must stay within the
        // lower 114.
        const float captionBottom = box.maxY() - box.size.height * kCaptionShare;
        for (const auto& cell : g->preview(0)->getBlocks()) {
            const engine::Size size = cell->getContentSize();
            // Two opposite corners of the cell are turned into world coordinates, so that its
            // place and size as drawn are compared with the box.
            const engine::Vec2 low = cell->convertToWorldSpace({0, 0});
            const engine::Vec2 high = cell->convertToWorldSpace({size.width, size.height});
            EXPECT_GE(low.x, box.minX()) << what;
            EXPECT_LE(high.x, box.maxX()) << what;
            EXPECT_GE(low.y, box.minY()) << what;
            EXPECT_LE(high.y, captionBottom + 0.5f) << what;
        }
    };
    const std::pair<int, const char*> modes[] = {{blocks::kModeClassic, "classic"},
                                                 {blocks::kModeLevel, "level"},
                                                 {blocks::kModeEndgame, "endgame"},
                                                 {blocks::kModeTimed, "timed"}};
    for (auto [mode, name] : modes) {
        store().setInt("Elsfk_at_present_level", 2);
        bool first = false;
        // Pieces are drawn at random, so new games are started until the first preview is type 2,
        // the upright I. The limit of 60 keeps the loop from running on if it never comes.
        for (int tries = 0; tries < 60 && !first; ++tries) {
            play(mode);
            first = game()->preview(0) && game()->preview(0)->getType() == 2;
        }
        ASSERT_TRUE(first) << name;
        fits(std::string(name) + ", first display");
        bool later = false;
        for (int piece = 0; piece < 60 && !later; ++piece) {
            // The coming types are all set to 2, and pieces are sent until the first preview box
            // shows one, since it may take more than one arrival to get there.
            int types[3] = {2, 2, 2};
            game()->onNextBlock(types);
            // The preview slides into its box; measured at once, it could still be on its way.
            driver->advance(0.1);  // the move into place
            later = game()->preview(0) && game()->preview(0)->getType() == 2;
        }
        ASSERT_TRUE(later) << name;
        fits(std::string(name) + ", next piece");
    }
}

}  // namespace
}  // namespace blocks_screens
