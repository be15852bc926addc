/*
 * Solves boards and replays the returned moves, so that a solution is judged by the board it leads
 * to. Small boards with known distances check that 3 × 3 solutions are shortest, and impossible
 * ones must be refused. The shipped levels are then read from their files and solved at each size.
 * The last test sends solutions through swipes and the touch code, which ties the solver's moves
 * to what a player's finger does.
 */
#include "slide/solver.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "slide/touch.h"
#include "tests/slide/slide_fixtures.h"

using slide::Board;
using slide::Move;
using slide_test::rowsBoard;

namespace {

// Plays the moves on a copy; true when each slides a tile and the board ends solved.
bool solves(const Board& start, const std::vector<Move>& moves) {
    Board b = start;
    for (Move m : moves)
        if (!slide::applyMove(b, m)) return false;
    // An empty list gets straight here, so it passes only for a board that is solved from the
    // start.
    return b.hadOver();
}

TEST(SlideSolver, ThreeByThreeSolutionsAreShortest) {
    struct Case {
        std::vector<std::vector<int>> rows;
        size_t shortest;
    };
    const Case cases[] = {
        {{{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}, 0},
        {{{1, 2, 3}, {4, 5, 6}, {7, 0, 8}}, 1},
        {{{1, 2, 3}, {4, 0, 5}, {7, 8, 6}}, 2},
        {{{4, 1, 3}, {7, 2, 6}, {0, 5, 8}}, 6},
        // The two farthest arrangements from home.
        {{{8, 6, 7}, {2, 5, 4}, {3, 0, 1}}, 31},
        {{{6, 4, 7}, {8, 5, 0}, {3, 2, 1}}, 31},
    };
    // In the case with 6 moves, tiles 7 and 4 slide down, 1 goes left, 2 and 5 go up, and 8 goes
    // left.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i << ", " << c.shortest << " moves");
        Board b = rowsBoard(c.rows);
        ASSERT_TRUE(slide::isSolvable(b));
        auto moves = slide::solve(b);
        ASSERT_TRUE(moves);
        EXPECT_EQ(moves->size(), c.shortest);
        EXPECT_TRUE(solves(b, *moves));
    }
}

TEST(SlideSolver, RefusesBoardsThatCannotBeSolved) {
    const std::vector<std::vector<std::vector<int>>> boards = {
        {{2, 1, 3}, {4, 5, 6}, {7, 8, 0}},
        {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 15, 14, 0}},
        {{1, 1, 3}, {4, 5, 6}, {7, 8, 0}},  // not a permutation
    };
    // The first two boards have one pair of tiles exchanged, 1 with 2 and 14 with 15, and the
    // blank at home. Sliding cannot produce a single exchange with the blank in place. The third
    // holds 1 twice and lacks 2.
    for (const auto& rows : boards) {
        Board b = rowsBoard(rows);
        EXPECT_FALSE(slide::isSolvable(b));
        EXPECT_FALSE(slide::solve(b));
    }
}

// The parameter is the board size N.
class SlideSolverLevels : public testing::TestWithParam<int> {};

TEST_P(SlideSolverLevels, SolvesEveryShippedLevel) {
    const int n = GetParam();
    std::string file = slide_test::shippedFile(n);
    for (int level = 1; level <= slide::kLevelCount; ++level) {
        auto board = slide::readLevel(file, n, level);
        ASSERT_TRUE(board) << "level " << level;
        auto moves = slide::solve(*board);
        ASSERT_TRUE(moves) << "level " << level;
        // Checks only that the moves solve the board; their number is not limited here.
        EXPECT_TRUE(solves(*board, *moves)) << "level " << level;
    }
}

// The range leaves out its end, hence the + 1 to include the largest size.
INSTANTIATE_TEST_SUITE_P(AllSizes, SlideSolverLevels, testing::Range(slide::kMinSize, slide::kMaxSize + 1));

TEST(SlideSolver, BotSwipesPlayTheSolutionThroughTouches) {
    for (auto [n, level] : {std::pair{3, 100}, {6, 50}, {10, 100}}) {
        SCOPED_TRACE("N=" + std::to_string(n));
        auto board = slide::readLevel(slide_test::shippedFile(n), n, level);
        ASSERT_TRUE(board);
        auto moves = slide::solve(*board);
        ASSERT_TRUE(moves);
        int steps = 0;
        slide::TouchOutcome last;
        for (Move m : *moves) {
            // The swipe is worked out anew for every move, because it depends on where the blank
            // is and the touch below changes the board.
            slide::Swipe s = slide::swipeFor(*board, m, slide_test::kW);
            ASSERT_TRUE(slide::touchClaimed(s.begin, slide_test::kW));
            last = slide::playTouch(*board, s.begin, s.end, slide_test::kW);
            ASSERT_NE(last.result, slide::kNothingMoved);
            steps += last.countsStep;
        }
        EXPECT_TRUE(board->hadOver());
        // The move that completes the board puts its tile home, so the last outcome must say so.
        EXPECT_EQ(last.result, slide::kMovedHome);
        EXPECT_EQ(steps, static_cast<int>(moves->size()));
    }
}

}  // namespace
