/*
 * Checks the board's geometry, its loading from a level line and its slides on small positions.
 * Cells are {column, row} with row 0 at the bottom, so the home blank is {n - 1, 0}, while Rows
 * list the top row first. A slide reads its length from a distance field set beforehand; the blank
 * scan and the home check then show the outcome.
 */
#include "slide/board.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/slide/slide_fixtures.h"

using slide::Board;
using slide_test::kHome3;
using slide_test::Rows;
using slide_test::rowsBoard;
using slide_test::rowsOf;

namespace {

TEST(SlideBoard, HomeReadsOneUpwardsFromTopLeftWithBlankLast) {
    for (int n = slide::kMinSize; n <= slide::kMaxSize; ++n) {
        Board b(n);
        Rows rows = rowsOf(b);
        int expect = 1;
        for (int t = 0; t < n; ++t) {
            for (int c = 0; c < n; ++c) {
                // The counter moves on at tiles alone: for N = 3 it gives 1 to 8, then the corner
                // wants 0.
                int want = (t == n - 1 && c == n - 1) ? 0 : expect++;
                ASSERT_EQ(rows[t][c], want) << "N=" << n << " row " << t << " col " << c;
            }
        }
        EXPECT_TRUE(b.hadOver()) << n;
        EXPECT_EQ(b.findBlank(), (slide::Cell{n - 1, 0})) << n;
    }
}

TEST(SlideBoard, SizesOutsideTheRangeAreClamped) {
    EXPECT_EQ(Board(0).size(), 3);
    EXPECT_EQ(Board(11).size(), 10);
}

TEST(SlideBoard, HomeAsALevelLineIsSolved) {
    // The solved 3 × 3 board as a level line.
    std::vector<int> home = {7, 4, 1, 8, 5, 2, 0, 6, 3};
    auto b = Board::fromLine(3, home);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->hadOver());
}

TEST(SlideBoard, LevelLineMustBeAPermutationOfTheRightLength) {
    struct Case {
        int n;
        std::vector<int> numbers;
    };
    // The size 2 line is a proper permutation of 0 to 3, so its size alone rules it out: fromLine
    // refuses what the constructor clamps.
    const Case cases[] = {
        {3, {1, 2, 3, 4, 5, 6, 7, 0}},        // short
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 0, 9}},  // long
        {3, {1, 1, 3, 4, 5, 6, 7, 8, 0}},     // repeated
        {3, {1, 2, 3, 4, 5, 6, 7, 9, 0}},     // out of range
        {3, {1, 2, 3, 4, 5, 6, 7, -8, 0}},    // negative
        {2, {1, 2, 3, 0}},                    // size too small
        {11, std::vector<int>(121, 0)},       // size too large
    };
    for (const Case& c : cases) EXPECT_FALSE(Board::fromLine(c.n, c.numbers)) << c.numbers.size();
}

TEST(SlideBoard, BlankScanKeepsTheLastBlankAndIgnoresCellsOffTheBoard) {
    Board b = rowsBoard(kHome3);
    b.setNum(0, 1, 0);  // a second blank, met before the corner one: the corner still wins
    EXPECT_EQ(b.findBlank(), (slide::Cell{2, 0}));
    b.setNum(2, 0, 8);
    b.setNum(1, 2, 0);  // now column 1 comes after column 0
    EXPECT_EQ(b.findBlank(), (slide::Cell{1, 2}));

    Board c(3);
    c.setNum(3, 0, 5);
    c.setNum(-1, 0, 5);
    EXPECT_EQ(c, Board(3));
    EXPECT_EQ(c.getNum(3, 0), 0);
}

TEST(SlideBoard, CheckOutMarksCellsHoldingTheirHomeNumber) {
    Board b = rowsBoard({{1, 2, 3}, {4, 5, 6}, {7, 0, 8}});
    EXPECT_FALSE(b.hadOver());
    slide::HomeMask mask = b.checkOut();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            // Tile 8 and the blank are swapped, so {1, 0} and {2, 0} are both unmarked: the blank
            // has a home too.
            bool moved = r == 0 && c >= 1;
            EXPECT_EQ(mask[c][r], !moved) << c << "," << r;
        }
    }
    b.colDistance = 1;
    EXPECT_EQ(b.leftRowAdd(), slide::kMovedHome);
    EXPECT_TRUE(b.hadOver());
    mask = b.checkOut();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_TRUE(mask[c][r]);
}

TEST(SlideBoard, MovesConsumeTheirDistance) {
    Board b(4);
    b.colDistance = 3;
    b.rowDistance = 2;
    // The blank goes from {3, 0} to {0, 0} as three tiles shift right. This uses up colDistance
    // alone; rowDistance waits for a column move.
    EXPECT_EQ(b.rightRowAdd(), slide::kMoved);
    EXPECT_EQ(b.colDistance, 0);
    EXPECT_EQ(b.rowDistance, 2);
    // Blank now at the bottom-left corner; only one tile above it is asked for.
    b.rowDistance = 1;
    EXPECT_EQ(b.downColAdd(), slide::kMoved);
    EXPECT_EQ(b.findBlank(), (slide::Cell{0, 1}));
}

}  // namespace
