/*
 * Checks the rules of the star board without a screen: groups, removal, settling, end of level,
 * score tables and the reading of stored colours. Boards are drawn as rows of digits with the top
 * row first and a dot for an empty cell, while cells are addressed as column and row with row 0 at
 * the bottom. The selection is state kept in the board: initAllStarSelected clears it, findAllSame
 * marks a group and returns its size, removeSelected takes out what is marked, and settle closes
 * the holes that leaves. Tests that remove stars follow that order.
 */
#include "star/board.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/star/star_fixtures.h"

using star::Board;
using star::Cell;
using star::Rules;
using star_test::boardOf;
using star_test::Picture;
using star_test::pictureOf;

namespace {

TEST(StarBoard, FloodFillTakesLeftThenRightThenUpThenDown) {
    // A plus of blue around [2][2], each arm two long, in a field of other colours.
    Board b = boardOf({
        "11011",
        "11011",
        "00000",
        "11011",
        "11011",
    });
    b.initAllStarSelected();
    EXPECT_EQ(b.findAllSame(2, 2), 9);
    // Each arm runs to its end before the next begins, as in a depth-first fill; a breadth-first
    // one would have {3, 2} in third place.
    const std::vector<Cell> want = {{2, 2}, {1, 2}, {0, 2}, {3, 2}, {4, 2}, {2, 3}, {2, 4}, {2, 1}, {2, 0}};
    EXPECT_EQ(b.order(), want);
    EXPECT_TRUE(b.isSelected(0, 2));
    EXPECT_FALSE(b.isSelected(0, 0));
    b.initAllStarSelected();
    EXPECT_FALSE(b.isSelected(2, 2));
    // The cell lies outside the drawn stars. The result is −1, which is below the minimum group of
    // both modes.
    EXPECT_EQ(b.findAllSame(9, 9), -1);
}

TEST(StarBoard, GroupSizesAndMoveRulesPerMode) {
    struct Case {
        Picture board;
        int n;
        bool endlessMove, levelMove;
    };
    const Case cases[] = {
        {{"01"}, 1, false, false},
        {{"00"}, 2, true, false},
        {{"0", "00"}, 3, true, true},
    };
    for (const Case& c : cases) {
        Board b = boardOf(c.board);
        b.initAllStarSelected();
        const int n = b.findAllSame(0, 0);
        EXPECT_EQ(n, c.n);
        // Size 2 tells the modes apart: Endless accepts a pair, Levels needs three.
        EXPECT_EQ(n >= star::minimumGroup(Rules::Endless), c.endlessMove) << n;
        EXPECT_EQ(n >= star::minimumGroup(Rules::Levels), c.levelMove) << n;
    }
}

TEST(StarBoard, RemovalWalksColumnsThenRowsAndSettleClosesUp) {
    // The red group spans columns 1 and 2 and is all of them; it is also on top of column 0.
    Board b = boardOf({
        "33..4",
        "133.2",
        "2332142",
    });
    b.initAllStarSelected();
    ASSERT_EQ(b.findAllSame(1, 0), 6);
    // The cells come back in board order, not in the order of the fill, which began at {1, 0}.
    const std::vector<Cell> removed = b.removeSelected();
    const std::vector<Cell> want = {{0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}};
    EXPECT_EQ(removed, want);
    // Removal alone leaves the holes; the old columns 3 to 6 become 1 to 4 in this step.
    b.settle();
    // Columns 1 and 2 emptied: everything to their right moves left by exactly two, in order.
    EXPECT_EQ(pictureOf(b), (Picture{
                                "..4",
                                "1.2",
                                "22142",
                            }));
    EXPECT_TRUE(b.isSettled());
}

TEST(StarBoard, SettleReportsEveryCarriedStar) {
    Board b = boardOf({
        "1.2",
        "..3",
        "..4",
    });
    const std::vector<star::StarMove> moves = b.settle();
    // One entry per star, from its first cell straight to its last. The order counts too: columns
    // from the left, and bottom up within a column.
    const std::vector<star::StarMove> want = {
        {{0, 2}, {0, 0}},  // falling in column 0
        {{2, 0}, {1, 0}},  // column 2 moves into the empty column 1
        {{2, 1}, {1, 1}},
        {{2, 2}, {1, 2}},
    };
    EXPECT_EQ(moves, want);
    EXPECT_EQ(pictureOf(b), (Picture{".2", ".3", "14"}));
}

TEST(StarBoard, SettledShape) {
    struct Case {
        Picture board;
        bool settled;
    };
    // Empty columns on the right and a wholly empty board count as settled.
    const Case cases[] = {
        {{}, true},      {{"1", "23"}, true}, {{"1.", ".2"}, false},  // gap in column 0
        {{".2"}, false},                                              // empty column left of a full one
        {{"12."}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(boardOf(c.board).isSettled(), c.settled) << c.board.size();
}

TEST(StarBoard, EndTestsPerMode) {
    struct Case {
        const char* what;
        Picture board;
        bool endlessOver, levelOver;
    };
    const Case cases[] = {
        {"empty", {}, true, true},
        {"single stars", {"0101", "1010"}, true, true},
        {"one touching pair", {"0120", "1011"}, false, true},
        {"a group of three", {"0111", "1020"}, false, false},
        {"an L of three", {"1", "1", "12"}, false, false},
        {"pairs of every colour", {"0011223344"}, false, true},
    };
    for (const Case& c : cases) {
        Board b = boardOf(c.board);
        EXPECT_EQ(b.isFinish(Rules::Endless), c.endlessOver) << c.what;
        EXPECT_EQ(b.isFinish(Rules::Levels), c.levelOver) << c.what;
        // Asking whether the level is over must leave no marks, since removeSelected acts on them.
        EXPECT_FALSE(b.isSelected(0, 0)) << c.what;
    }
}

TEST(StarBoard, ScoreTablesAtTheirEdges) {
    struct Case {
        int n, score, label, bonus;
    };
    const Case cases[] = {
        {0, 0, 0, 2000},   {1, 5, 5, 1980},  {2, 20, 15, 1920}, {3, 45, 25, 1820},
        {9, 405, 85, 380}, {10, 500, 95, 0}, {11, 605, 105, 0}, {100, 50000, 995, 0},
    };
    // The rows fit 5·n² for the score, 10·n − 5 for a label and 2000 − 20·n² for the bonus: nine
    // stars give 405, 85 and 380. From ten on the bonus stays at 0, and no stars give a label of
    // 0, not −5.
    for (const Case& c : cases) {
        EXPECT_EQ(star::moveScore(c.n), c.score) << c.n;
        EXPECT_EQ(star::starLabelValue(c.n), c.label) << c.n;
        EXPECT_EQ(star::endBonus(c.n), c.bonus) << c.n;
    }
    // The labels of one group add up to its score.
    for (int n = 1; n <= 100; ++n) {
        // For three stars this is 25 + 15 + 5 = 45.
        int sum = 0;
        for (int k = n; k >= 1; --k) sum += star::starLabelValue(k);
        EXPECT_EQ(sum, star::moveScore(n)) << n;
    }
}

TEST(StarBoard, LevelTargets) {
    // The largest levels hold at the top of int instead of wrapping.
    const std::pair<int, int> cases[] = {{1, 1000},         {2, 2500},         {3, 5500},   {4, 8000},
                                         {10, 23000},       {11, 31000},       {12, 35000}, {13, 39000},
                                         {536875, INT_MAX}, {INT_MAX, INT_MAX}};
    // At the 4000 per level seen from 11 to 13, level 536874 needs 2147483000 and still fits an
    // int; level 536875 would need 2147487000 and is held at INT_MAX.
    for (auto [level, target] : cases) EXPECT_EQ(star::getScoreByLevel(level), target) << level;
}

TEST(StarBoard, RandomFillColoursAndDamagedValues) {
    const int want[] = {star::Yellow, star::Blue, star::Green, star::Purple, star::Red};
    for (int d = 0; d < 5; ++d) EXPECT_EQ(star::colourOfDraw(d), want[d]);
    // The fifth colour joins between levels 3 and 4.
    EXPECT_EQ(star::coloursForLevel(3), 4);
    EXPECT_EQ(star::coloursForLevel(4), 5);

    // Values outside the colours leave their cells empty.
    std::vector<int> values(100, 6);
    // Values run column by column, ten to a column: index 1 is [0][1] and index 10 is [1][0]. Of
    // these only 4 and 0 are colours; 5, −7 and the 6 filling the rest are not, so two stars
    // remain.
    values[0] = 4, values[1] = 5, values[2] = -7, values[10] = 0;
    Board b = Board::fromColumns(values, 6);
    EXPECT_EQ(b.totalStarNum(), 2);
    EXPECT_EQ(b.colour(0, 0), star::Yellow);
    EXPECT_EQ(b.colour(1, 0), star::Blue);
    EXPECT_FALSE(b.hasStar(0, 1));
}

}  // namespace
