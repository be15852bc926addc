/*
 * Checks how a touch becomes a move. The start point gives the touched cell and its distances to
 * the blank, and the travel gives the direction and whether a step counts. The tests check that
 * reading by itself, then whole touches that change a board, and finally the swipes made for a
 * wanted move, which must read back as that same move. Points are in scene coordinates, with a
 * board 490 wide whose lower left corner is at (25, 220).
 */
#include "slide/touch.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/slide/slide_fixtures.h"

using engine::Vec2;
using slide::Move;
using slide_test::centre;
using slide_test::kHome3;
using slide_test::kW;
using slide_test::Rows;
using slide_test::rowsBoard;
using slide_test::rowsOf;

namespace {

const Rows kColumnUp = {{1, 2, 0}, {4, 5, 3}, {7, 8, 6}};  // home after two tiles slid down
const Rows kBlankBottomMiddle = {{1, 2, 3}, {4, 5, 6}, {7, 0, 8}};

// The result and the step are expected separately because they are independent: a swipe may count
// without moving a tile, and a tap may move tiles without counting.
struct MoveCase {
    const char* what;
    Rows board;
    slide::Cell begin;  // the touch starts on this cell's centre
    Vec2 travel;        // end − begin
    // The expected board is also written with the top row first, although cells count their rows
    // from the bottom.
    Rows after;
    int result;
    bool step;
};

// (board, touch) → (board after, result, step counted).
const MoveCase kMoveCases[] = {
    {"swipe down from the top-right slides the blank's column twice",
     kHome3,
     {2, 2},
     {0, -100},
     kColumnUp,
     slide::kMoved,
     true},
    {"swipe down from the top-left uses only the row distance",
     kHome3,
     {0, 2},
     {0, -100},
     kColumnUp,
     slide::kMoved,
     true},
    {"swipe down on the blank's row moves nothing but counts",
     kHome3,
     {0, 0},
     {0, -100},
     kHome3,
     slide::kNothingMoved,
     true},
    {"tap above the blank slides the tiles between, no step",
     kHome3,
     {2, 2},
     {0, 0},
     kColumnUp,
     slide::kMoved,
     false},
    {"tap on the blank's row does nothing", kHome3, {1, 0}, {0, 0}, kHome3, slide::kNothingMoved, false},
    {"3 units to the right reads as a left move",
     kBlankBottomMiddle,
     {2, 0},
     {3, 0},
     kHome3,
     slide::kMovedHome,
     true},
    {"4 units to the right still reads as a left move",
     kBlankBottomMiddle,
     {0, 0},
     {4, 0},
     kHome3,
     slide::kMovedHome,
     true},
    {"5 units to the right is a right move",
     kBlankBottomMiddle,
     {0, 0},
     {5, 0},
     {{1, 2, 3}, {4, 5, 6}, {0, 7, 8}},
     slide::kMoved,
     true},
    {"3 units up reads as a down move, blocked at the top",
     kColumnUp,
     {2, 0},
     {0, 3},
     kColumnUp,
     slide::kNothingMoved,
     true},
    {"swipe up slides two tiles home", kColumnUp, {2, 0}, {0, 6}, kHome3, slide::kMovedHome, true},
    {"an exact diagonal moves on the vertical without a step",
     kColumnUp,
     {2, 0},
     {30, 30},
     kHome3,
     slide::kMovedHome,
     false},
    {"the result reports the last tile moved",
     {{1, 2, 3}, {4, 8, 6}, {0, 7, 5}},
     {2, 0},
     {-100, 0},
     {{1, 2, 3}, {4, 8, 6}, {7, 5, 0}},
     slide::kMoved,
     true},
    {"a left swipe that starts left of the blank pulls from its right",
     kBlankBottomMiddle,
     {0, 0},
     {-100, 0},
     kHome3,
     slide::kMovedHome,
     true},
    {"blank at the left edge: a right swipe moves nothing",
     {{1, 2, 3}, {4, 5, 6}, {0, 7, 8}},
     {2, 0},
     {100, 0},
     {{1, 2, 3}, {4, 5, 6}, {0, 7, 8}},
     slide::kNothingMoved,
     true},
    {"4 × 4 swipe right across the row slides three tiles",
     {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 0}},
     {0, 0},
     {100, 0},
     {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {0, 13, 14, 15}},
     slide::kMoved,
     true},
};

TEST(SlideTouch, TouchesPlayTheMovesOfTheBlanksLine) {
    for (const MoveCase& c : kMoveCases) {
        SCOPED_TRACE(c.what);
        slide::Board board = rowsBoard(c.board);
        int n = board.size();
        Vec2 begin = centre(n, c.begin.column, c.begin.row);
        // The number of tiles comes from the touched cell's distance to the blank, not from the
        // length of the travel. In the first case 100 units are less than one cell of about 163,
        // yet the touch starts two rows above the blank, so 3 and 6 both slide down.
        slide::TouchOutcome out = slide::playTouch(board, begin, begin + c.travel, kW);
        EXPECT_EQ(rowsOf(board), c.after);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.countsStep, c.step);
    }
}

TEST(SlideTouch, ReadsTheTouchedCellAndTheDistancesToTheBlank) {
    slide::Board board(5);  // blank at [4][0]; cells of 98 units
    struct Case {
        Vec2 begin;
        slide::Cell cell;
        int colDistance, rowDistance;
    };
    // The cell is the offset from the board's corner divided by 98, rounded down. In the third
    // case 97.9 across stays in column 0, while 98 up is already row 1. The far corner gives 490 /
    // 98 = 5, one past the last index 4, so a column distance of 1 to the blank.
    const Case cases[] = {
        {{25, 220}, {0, 0}, 4, 0},
        {centre(5, 1, 2), {1, 2}, 3, 2},
        {{25 + 97.9f, 220 + 98}, {0, 1}, 4, 1},
        // The far edges still belong to the board and read as one cell past the last.
        {{25 + kW, 220 + kW}, {5, 5}, 1, 5},
    };
    for (const Case& c : cases) {
        // The touch ends where it started, as the cell and the distances are taken from the start
        // point.
        slide::TouchRead t = slide::readTouch(board, c.begin, c.begin, kW);
        EXPECT_EQ(t.touched, c.cell);
        EXPECT_EQ(t.colDistance, c.colDistance);
        EXPECT_EQ(t.rowDistance, c.rowDistance);
    }
}

TEST(SlideTouch, TravelPicksTheMoveAndWhetherAStepCounts) {
    struct Case {
        Vec2 travel;
        Move move;
        bool step;
    };
    // The longer axis wins, and a tie goes to the vertical without a step; a tap is such a tie,
    // hence down. Right and up need at least 5 units, and less than that reads as left or down. So
    // (3, 2) is a left move although it points right, and (-30, 30) is an uncounted up move.
    const Case cases[] = {
        {{0, 0}, Move::Down, false},   {{-1, 0}, Move::Left, true},  {{4.9f, 0}, Move::Left, true},
        {{5, 0}, Move::Right, true},   {{60, 0}, Move::Right, true}, {{0, -1}, Move::Down, true},
        {{0, 4.9f}, Move::Down, true}, {{0, 5}, Move::Up, true},     {{3, 2}, Move::Left, true},
        {{2, 30}, Move::Up, true},     {{-30, 30}, Move::Up, false}, {{-3, -3}, Move::Down, false},
    };
    slide::Board board(5);
    // The middle cell stays the start for all cases, so that the travel alone makes the
    // difference.
    Vec2 begin = centre(5, 2, 2);
    for (const Case& c : cases) {
        slide::TouchRead t = slide::readTouch(board, begin, begin + c.travel, kW);
        EXPECT_EQ(t.move, c.move) << c.travel.x << "," << c.travel.y;
        EXPECT_EQ(t.countsStep, c.step) << c.travel.x << "," << c.travel.y;
    }
}

TEST(SlideTouch, OnlyTouchesStartingOnTheBoardAreClaimed) {
    // The claimed square runs from 25 to 515 across and from 220 to 710 up, with its edges
    // included. The points refused below lie half a unit outside the left, bottom and top edges.
    EXPECT_TRUE(slide::touchClaimed({25, 220}, kW));
    EXPECT_TRUE(slide::touchClaimed({25 + kW, 220 + kW}, kW));
    EXPECT_TRUE(slide::touchClaimed(centre(10, 9, 9), kW));
    EXPECT_FALSE(slide::touchClaimed({24.5f, 300}, kW));
    EXPECT_FALSE(slide::touchClaimed({300, 219.5f}, kW));
    EXPECT_FALSE(slide::touchClaimed({300, 220 + kW + 0.5f}, kW));
    // A screen of 540 leaves 25 units on either side of the board.
    EXPECT_EQ(slide::boardWidth(540), kW);
}

TEST(SlideTouch, SwipeForPlaysExactlyOneTileOrNothingAtAnEdge) {
    // The blank is in column 2, row 2 counted from the bottom, with a neighbour on all four sides,
    // so every direction can be played.
    slide::Board board = rowsBoard({{1, 2, 3, 4}, {5, 6, 0, 7}, {9, 10, 11, 8}, {13, 14, 15, 12}});
    struct Case {
        Move move;
        Rows after;
    };
    // A move is named after the way the tile goes: Down brings the 3 from above into the blank,
    // and Left pulls in the 7 from its right.
    const Case cases[] = {
        {Move::Down, {{1, 2, 0, 4}, {5, 6, 3, 7}, {9, 10, 11, 8}, {13, 14, 15, 12}}},
        {Move::Up, {{1, 2, 3, 4}, {5, 6, 11, 7}, {9, 10, 0, 8}, {13, 14, 15, 12}}},
        {Move::Left, {{1, 2, 3, 4}, {5, 6, 7, 0}, {9, 10, 11, 8}, {13, 14, 15, 12}}},
        {Move::Right, {{1, 2, 3, 4}, {5, 0, 6, 7}, {9, 10, 11, 8}, {13, 14, 15, 12}}},
    };
    for (const Case& c : cases) {
        // Each case plays on its own copy, so the moves do not build on one another.
        slide::Board b = board;
        slide::Swipe s = slide::swipeFor(b, c.move, kW);
        // A swipe must begin on the board, or the layer would not take the touch at all.
        EXPECT_TRUE(slide::touchClaimed(s.begin, kW));
        slide::TouchOutcome out = slide::playTouch(b, s.begin, s.end, kW);
        EXPECT_EQ(out.move, c.move);
        EXPECT_TRUE(out.countsStep);
        EXPECT_EQ(rowsOf(b), c.after);
    }
    // Home: the blank sits in the bottom-right corner, with nothing to its right or below it.
    for (Move blocked : {Move::Left, Move::Up}) {
        slide::Board home(4);
        slide::Swipe s = slide::swipeFor(home, blocked, kW);
        // Left would need a tile to the right of the blank and Up one below it. The swipe is still
        // built and played, and it must leave the board as it was.
        EXPECT_EQ(slide::playTouch(home, s.begin, s.end, kW).result, slide::kNothingMoved);
        EXPECT_TRUE(home.hadOver());
    }
}

}  // namespace
