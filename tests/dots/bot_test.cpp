// A bot plays every shipped level on the board, one pair at a time, dragging cell by cell along the
// solver's solution the way a finger would, and wins each level with its last release.

#include <gtest/gtest.h>

#include "dots/level_data.h"
#include "tests/dots/board_fixture.h"
#include "tests/dots/pair_solver.h"

namespace {

using dots_test::BoardTest;

TEST_F(BoardTest, BotWinsEveryLevelOfEverySizeFromItsSolution) {
    for (int size = 0; size < dots::kSizes; ++size) {
        const int n = dots::kMinGrid + size;
        for (int level = 1; level <= dots::kLevelsPerSize; ++level) {
            SCOPED_TRACE(std::to_string(n) + "x" + std::to_string(n) + " level " + std::to_string(level));
            const std::string text(dots::builtInLevelOf(size, level));
            load(n, text);
            const dots_test::Solutions solution = dots_test::solvePairs(n, board.pairs(), 1);
            ASSERT_EQ(solution.count, 1);
            for (size_t k = 0; k < solution.paths.size(); ++k) {
                const std::vector<int>& path = solution.paths[k];
                ASSERT_TRUE(board.touchBegan(board.cellCenter(path.front())));
                for (int cell : path) board.touchMoved(board.cellCenter(cell));
                const bool won = board.touchEnded(board.cellCenter(path.back()));
                ASSERT_EQ(won, k + 1 == solution.paths.size()) << "pair " << k;
                ASSERT_TRUE(board.cell(path.back()).hasTail);  // joined
            }
            EXPECT_EQ(board.converNum(), 100);
            EXPECT_EQ(dots_test::chainFault(board), "");
        }
    }
}

}  // namespace
