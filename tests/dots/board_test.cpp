// The touch rules of the connect dots board: scripts of touches on small levels and the cell records
// they leave, the painter calls a path is drawn with, hit boxes, coverage and the lock after a win.

#include <gtest/gtest.h>

#include "tests/dots/board_fixture.h"

namespace {

using dots_test::BoardTest;

// Three pairs on the rows 0, 2 and 4 of a 5 × 5 grid (cells 0 … 24, row-major from the top left):
//   a . . . a      0  1  2  3  4
//   . . . . .      5  6  7  8  9
//   b . . . b     10 11 12 13 14
//   . . . . .     15 16 17 18 19
//   c . . . c     20 21 22 23 24
constexpr const char* kRows5 = "0,4;10,14;20,24";
// The same pairs on a 6 × 6 grid: row 0 is cells 0 … 5, row 2 starts at 12.
constexpr const char* kRows6 = "0,4;12,16;24,28";

// One scripted touch run and the grid it must leave. Cell numbers in the level and the script are
// row-major for a grid of n columns, so they change meaning with n: cell 12 is row 2, column 2 on
// 5 × 5, but the first cell of row 2 on 6 × 6.
struct TouchCase {
    // Printed as the trace of a failing case, so it states the rule that the script exercises.
    const char* what;
    int n;
    // Pairs as "cell,cell" split by ";". Their order sets the colour index, so the first pair
    // shows as 'a' in the picture, the second as 'b'.
    const char* level;
    const char* script;
    // Expected result in the form picture() builds: n rows of n characters joined by "/". For
    // example "b0 m0 m5 m6 e6" on 5 × 5 fills 0, 5 and 6 and stubs the head 6, which gives
    // "a..../aA.../" and three empty rows.
    const char* picture;
};

// Rows do not depend on one another, since the board is loaded afresh for each. Where a rule
// differs between 5 × 5 and 6 × 6, the same script stands twice with a different n and picture;
// keep such rows together when changing one.
const TouchCase kTouchCases[] = {
    {"a drag from a dot into its partner joins the pair; the stroke then ends", 5, kRows5,
     "b0 m0 m1 m2 m3 m4 m9 m8 e8", "aaaaA/...../...../...../....."},
    {"a press on a dot starts its path there at once", 5, kRows5, "b0 e0", "a..../...../...../...../....."},
    {"tapping a dot deletes its pair's path and starts it anew", 5, kRows5, "b0 m0 m1 m2 e2 b0 e0",
     "a..../...../...../...../....."},
    {"tapping the partner dot deletes the path drawn from the other", 5, kRows5, "b4 m4 m3 m2 e2 b0 e0",
     "a..../...../...../...../....."},
    {"a touch that begins above the band draws nothing, even inside the grid", 5, kRows5, "b^ m0 m1 m2 e2",
     "...../...../...../...../....."},
    {"a touch that begins beside the grid draws nothing", 5, kRows5, "b< m0 m1 m2 e2",
     "...../...../...../...../....."},
    {"a touch that begins on an empty cell draws nothing", 5, kRows5, "b6 m1 m0 m1 e1",
     "...../...../...../...../....."},
    {"released while drawing, the head gets an end stub", 5, kRows5, "b0 m0 m5 m6 e6",
     "a..../aA.../...../...../....."},
    {"a path cut by another colour vanishes whole; the stroke enters on a later move", 5, kRows5,
     "b0 m0 m1 m2 m7 e7 b10 m10 m11 m12 m7 m7 e7", "...../..B../bbb../...../....."},
    {"back over the own path changes nothing; a step not beside the head then stops the stroke, capped", 5,
     kRows5, "b0 m0 m1 m2 m1 m6 m7 e7", "aaA../...../...../...../....."},
    {"back over the own path and on from the head goes on drawing", 5, kRows5, "b0 m0 m1 m2 m1 m2 m7 e7",
     "aaa../..A../...../...../....."},
    {"reaching a dot of another colour stops the stroke with a stub at the head", 5, kRows5,
     "b0 m0 m5 m10 m11 e11", "a..../A..../...../...../....."},
    {"touching a path cell cuts what follows and un-joins the pair", 5, kRows5, "b0 m0 m1 m2 m3 m4 e4 b2 e2",
     "aaA../...../...../...../....."},
    {"on 5 × 5, touching the cut cell again deletes the whole path", 5, kRows5,
     "b0 m0 m1 m2 m3 m4 e4 b2 e2 b2 e2", "...../...../...../...../....."},
    {"on 6 × 6, touching the cut cell again only keeps its stub", 6, kRows6,
     "b0 m0 m1 m2 m3 m4 e4 b2 e2 b2 e2", "aaA.../....../....../....../....../......"},
    {"a touch elsewhere in between lets the 5 × 5 re-touch cut again", 5, kRows5,
     "b0 m0 m1 m2 m3 m4 e4 b2 e2 b7 e7 b2 e2", "aaA../...../...../...../....."},
    {"a cut path goes on from its cut cell", 5, kRows5, "b0 m0 m1 m2 m3 e3 b2 m2 m7 e7",
     "aaa../..A../...../...../....."},
    {"on 5 × 5, a stroke released where it began deletes its path", 5, kRows5, "b0 m0 m1 m2 m1 m0 e0",
     "...../...../...../...../....."},
    {"on 6 × 6, the same stroke keeps its path with a stub", 6, kRows6, "b0 m0 m1 m2 m1 m0 e0",
     "aaA.../....../....../....../....../......"},
    {"a first move that lands past the dot draws from it", 5, kRows5, "b0 m1 m2 e2",
     "aaA../...../...../...../....."},
    {"a move several cells on walks through every cell between", 5, kRows5, "b0 m3 m18 e18",
     "aaaa./...a./...a./...A./....."},
    {"a diagonal move turns through the side cell nearer the finger's way", 5, kRows5, "b0 m6 e6",
     "aa.../.A.../...../...../....."},
    {"a walk that reaches another colour's dot stops there with a stub at the head", 5, kRows5, "b0 m20 e20",
     "a..../A..../...../...../....."},
    {"a quick move through another colour's path deletes it and goes on", 5, kRows5,
     "b20 m15 m19 m24 e24 b0 m1 m21 e21", "aa.../.a.../.a.../.a.../.A..."},
    {"a walk into the partner dot joins the pair and ends the stroke", 5, kRows5, "b0 m4 m24 e24",
     "aaaaA/...../...../...../....."},
    {"a touch beginning outside after a deleted path stubs no empty cell", 5, kRows5,
     "b0 m0 m1 m2 m1 m0 e0 b^ m10 e10", "...../...../...../...../....."},
};

TEST_F(BoardTest, TouchScriptsLeaveTheseCells) {
    for (const auto& c : kTouchCases) {
        SCOPED_TRACE(c.what);
        // Replaces the board, so no path or stroke state from the previous row reaches this one.
        load(c.n, c.level);
        // The return value is dropped because the table is about cells, not wins. play() also
        // checks the chains after each word, so a row can fail here even if its final picture is
        // right.
        play(c.script);
        EXPECT_EQ(picture(), c.picture) << c.script;
    }
}

TEST_F(BoardTest, PainterIsAskedForEachVisibleChangeInOrder) {
    struct Case {
        const char* what;
        const char* script;
        // The whole log as one string, so an extra, missing or reordered call fails the case. In
        // "6>7/6" the cell before equals the head because the path starts at 6; the next step
        // "7>12/6" names the real predecessor. After a cut at 7 the step is "7>12/7" again, as it
        // sets out from the stub.
        const char* calls;
    } cases[] = {
        {"the start dot's square comes with the press; a join stubs the partner", "b6 m6 m7 m12 m13 e13",
         "sq6 6>7/6 7>12/6 12>13/7 join0 stub13"},
        {"a tap shows the dot's square alone", "b6 e6", "sq6"},
        {"a release while drawing stubs the head", "b6 m6 m7 e7", "sq6 6>7/6 stub7"},
        {"deleting removes each cell's piece and square", "b6 m6 m7 e7 b6",
         "sq6 6>7/6 stub7 -p6 -s6 -p7 -s7 sq6"},
        {"a cut removes the cut cell's piece, clears what follows and stubs the cut cell",
         "b6 m6 m7 m8 e8 b7 e7 b11 e11", "sq6 6>7/6 7>8/6 stub8 -p7 -p8 -s8 cut7"},
        {"a step from a cut cell starts from its stub", "b6 m6 m7 m8 e8 b7 e7 b11 e11 b7 m7 m12",
         "sq6 6>7/6 7>8/6 stub8 -p7 -p8 -s8 cut7 -p7 cut7 7>12/7"},
        {"a quick move is drawn step by step", "b6 m9 e9", "sq6 6>7/6 7>8/6 8>9/7 stub9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(5, "6,13");
        // The painter outlives the board that load() replaces, so its log is emptied here to leave
        // just the calls made by the script.
        painter.take();
        play(c.script);
        EXPECT_EQ(painter.take(), c.calls) << c.script;
    }
}

TEST_F(BoardTest, JoinIsReportedOnceAndLeavesTheRecordsLinked) {
    load(5, "6,13");
    // The join happens at the first m13. The moves to 14 and back to 13 and the release come after
    // it and must add neither a step nor a second join or stub.
    play("b6 m6 m7 m12 m13 m14 m13 e13");
    EXPECT_EQ(painter.take(), "sq6 6>7/6 7>12/6 12>13/7 join0 stub13");
    const int path[] = {6, 7, 12, 13};
    for (int i = 0; i < 4; ++i) {
        const dots::CellRecord& r = board.cell(path[i]);
        // Links run from the dot where the stroke began to its partner, with -1 at both open ends:
        // 6 has no previous cell, 13 no next one.
        EXPECT_EQ(r.prevCell, i ? path[i - 1] : -1);
        EXPECT_EQ(r.nextCell, i < 3 ? path[i + 1] : -1);
        // Piece and square of a cell carry different tags: cell 12 has 112 for its piece and 12
        // for its square.
        EXPECT_EQ(r.lineTag, path[i] + 100);
        EXPECT_EQ(r.rectTag, path[i]);
        EXPECT_EQ(r.lineColor, 0);
    }
    EXPECT_EQ(board.cell(13).hasTail, 1);
    EXPECT_TRUE(board.stroke().isFinished);
}

TEST_F(BoardTest, TouchedCellIsTheLowestWhoseBoxHoldsThePoint) {
    // 7 × 7 boxes are a hair wider than half a step, so a point just right of the middle between cells
    // 0 and 1 lies in both.
    load(7, "0,48");
    // The right edge of cell 0's box falls between the offsets 31.03 and 31.08: the first point is
    // still in both boxes and goes to cell 0, the second is in cell 1's alone.
    const engine::Vec2 c0 = board.cellCenter(0);
    ASSERT_TRUE(board.movingPestion({c0.x + 31.03f, c0.y}));
    EXPECT_EQ(board.stroke().touchCell, 0);
    ASSERT_TRUE(board.movingPestion({c0.x + 31.08f, c0.y}));
    EXPECT_EQ(board.stroke().touchCell, 1);
    // Outside every box the touched cell stays.
    EXPECT_FALSE(board.movingPestion({5, 5}));
    EXPECT_EQ(board.stroke().touchCell, 1);
    // Cell centres: the grid centred on the screen, row 0 at the top.
    load(5, "0,24");
    // Column 0 and row 0 lie two steps of 87 from the middle cell, 2 × 87 = 174. y grows upwards,
    // so the top row adds 174 and the bottom row subtracts it.
    EXPECT_EQ(board.cellCenter(0), engine::Vec2(270 - 174, 480 + 174));
    EXPECT_EQ(board.cellCenter(24), engine::Vec2(270 + 174, 480 - 174));
}

TEST_F(BoardTest, CoverageIsFilledCellsTimesHundredOverAllRoundedDown) {
    struct Case {
        int n;
        const char* level;
        const char* script;
        // Percentage as a whole number. 40 of 81 is 4000 / 81 = 49.38, so 49; 13 of 25 is exactly
        // 52 and would not show the rounding.
        int coverage;
    } cases[] = {
        {5, kRows5, "", 0},
        {5, kRows5, "b0 m0 m1 m2 m3 m4 e4 b10 m10 m11 m12 e12 b20 m20 m21 m22 m23 m24 e24", 52},  // 13 of 25
        {9, "0,8;9,17;18,26;27,35;36,39",
         "b0 m0 m1 m2 m3 m4 m5 m6 m7 m8 e8 b9 m9 m10 m11 m12 m13 m14 m15 m16 m17 e17 "
         "b18 m18 m19 m20 m21 m22 m23 m24 m25 m26 e26 b27 m27 m28 m29 m30 m31 m32 m33 m34 m35 e35 "
         "b36 m36 m37 m38 m39 e39",
         49},  // 40 of 81
    };
    for (const auto& c : cases) {
        load(c.n, c.level);
        play(c.script);
        EXPECT_EQ(board.converNum(), c.coverage) << c.script;
        EXPECT_FALSE(board.isAllPaint());
    }
}

TEST_F(BoardTest, FullGridWinsAtReleaseAndLockRefusesTouches) {
    load(5, "0,4;9,5;10,14;19,15;20,24");
    // Four rows are full and the last is still empty, 20 of 25 cells, so the release at 15 does
    // not win.
    EXPECT_FALSE(play(
        "b0 m0 m1 m2 m3 m4 e4 b9 m9 m8 m7 m6 m5 e5 b10 m10 m11 m12 m13 m14 e14 b19 m19 m18 m17 m16 m15 e15"));
    // Goes on with the same board, without a load() in between; this release finds the last row
    // filled.
    EXPECT_TRUE(play("b20 m20 m21 m22 m23 m24 e24"));
    EXPECT_EQ(board.converNum(), 100);
    board.lock();
    // Called directly because play() does not pass on what touchBegan returns. Cell 0 is a dot,
    // where an unlocked press would delete the path of its pair, so the unchanged picture below
    // shows that the lock held.
    EXPECT_FALSE(board.touchBegan(board.cellCenter(0)));
    EXPECT_EQ(picture(), "aaaaA/Bbbbb/ccccC/Ddddd/eeeeE");
}

TEST_F(BoardTest, RefusedStepIntoThePartnerLeavesItEmptyAndTheLevelUnwon) {
    // The last stroke comes back over its own path and turns into its partner dot, which is beside the
    // cell under the finger but not beside the head: the step is refused.
    load(5, "0,4;5,9;10,19;15,17;20,24");
    // In the last stroke m23 walks 20 to 23 and m18 moves the head to 18. The second m23 goes back
    // over the path and leaves the head at 18, so m24 is diagonal to the head and is refused. 24
    // of 25 cells are filled.
    EXPECT_FALSE(play("b0 m4 e4 b5 m9 e9 b10 m14 m19 e19 b15 m17 e17 b20 m23 m18 m23 m24 e24"));
    EXPECT_EQ(picture(), "aaaaA/bbbbB/ccccc/ddDEC/eeee.");
    EXPECT_FALSE(board.isJoined(4));
    // Drawn again from the partner, the pair joins.
    EXPECT_FALSE(play("b24 m20 e20"));
    EXPECT_TRUE(board.isJoined(4));
    EXPECT_EQ(picture(), "aaaaA/bbbbB/ccccc/ddD.C/Eeeee");
}

TEST_F(BoardTest, EmptyOrDamagedLevelGivesAnEmptyBoardThatNeverWins) {
    // "0,99" names a cell beyond the last one, 24, and "0,0" puts both dots of a pair on one cell;
    // neither may leave a pair behind.
    for (const char* level : {"", "0,99", "0,0"}) {
        load(5, level);
        EXPECT_EQ(board.pairCount(), 0);
        // With no pairs, cell 0 is no dot, so the press starts no path and the moves draw nothing.
        EXPECT_FALSE(play("b0 m0 m1 m2 e2"));
        // Dots alone also show as '.', so the picture proves that no path data is left, while
        // pairCount() above covers the pairs.
        EXPECT_EQ(picture(), "...../...../...../...../.....");
    }
}

}  // namespace
