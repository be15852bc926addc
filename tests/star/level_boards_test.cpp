// Validator of the compiled-in level boards: the hand-drawn levels cell by cell, the value set and
// column rule, the gap boards and empty share, a solver's proof that every board clears, difficulty
// that rises block by block under random play, and the generator writing the committed source again.

#include "star/level_boards.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "star/board.h"
#include "tests/star/level_solver.h"
#include "tests/star/random_play.h"
#include "tests/star/star_fixtures.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

using star::kBoardSize;
using star::kLevelBoards;
using star::kLevelCount;
using star::kLevelEmptyCell;

// Levels count from 1 and the table from 0. A board is stored column by column, bottom row first,
// so with ten rows column 2, row 3 is entry 23. Nothing is checked here: level must lie in 1 to
// kLevelCount.
int cell(int level, int c, int r) {
    return kLevelBoards[level - 1][c * kBoardSize + r];
}

star::Board boardOfLevel(int level) {
    return star::Board::fromColumns(kLevelBoards[level - 1], kLevelEmptyCell);
}

TEST(StarLevelBoards, FirstThreeAreTheDrawnOnes) {
    // Row 9 first, columns from the left.
    const char* drawn[3][10] = {
        {"1212121313", "1212121311", "1212121333", "1212121111", "1212132222", "1212111111", "1213222222",
         "1211111111", "1322222222", "1111111111"},
        {"6600000066", "6600000066", "6000000006", "6244444226", "6240440226", "6244444226", "6244044226",
         "6244334226", "6222332226", "6222332226"},
        {"6666666666", "6660000666", "6300330036", "0101111010", "0101111010", "0101111010", "0111111110",
         "2001111002", "2201111022", "2221111222"},
    };
    // t counts picture lines from the top, so t = 0 is row 9: the second digit of level 1's first
    // line must equal cell(1, 1, 9), which is 2. The 6s in the other two pictures are
    // kLevelEmptyCell, as the next test lets no other value above 4 through.
    for (int level = 1; level <= 3; ++level)
        for (int t = 0; t < kBoardSize; ++t)
            for (int c = 0; c < kBoardSize; ++c)
                ASSERT_EQ(cell(level, c, kBoardSize - 1 - t), drawn[level - 1][t][c] - '0')
                    << "level " << level << " row " << kBoardSize - 1 - t << " column " << c;
}

TEST(StarLevelBoards, ValuesColumnsGapsAndEmptyShare) {
    int gapBoards = 0, empty = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        bool emptyColumnSeen = false, gap = false;
        for (int c = 0; c < kBoardSize; ++c) {
            // Going up a column, the first empty cell ends it; a star above that would be hanging
            // in the air.
            bool topReached = false;
            for (int r = 0; r < kBoardSize; ++r) {
                const int v = cell(level, c, r);
                ASSERT_TRUE((v >= 0 && v <= 4) || v == kLevelEmptyCell) << "level " << level << ": " << v;
                if (v == kLevelEmptyCell) {
                    topReached = true;
                    ++empty;
                } else {
                    ASSERT_FALSE(topReached) << "level " << level << ": a hole in column " << c;
                }
            }
            // With holes ruled out, an empty bottom cell means the whole column is empty. A gap is
            // an empty column with a filled one somewhere to its right, so an empty left edge
            // counts too: level 2 has one, its column 0 being empty and column 1 not. A board
            // counts once, however many gaps it has.
            const bool columnEmpty = cell(level, c, 0) == kLevelEmptyCell;
            if (!columnEmpty && emptyColumnSeen) gap = true;
            if (columnEmpty) emptyColumnSeen = true;
        }
        gapBoards += gap;
    }
    EXPECT_EQ(gapBoards, 13);
    // In percent of all cells. For 75 boards of 100 cells the limits allow 2026 to 2174 empty
    // ones.
    const double share = 100.0 * empty / (kLevelCount * kBoardSize * kBoardSize);
    EXPECT_GT(share, 27.0);
    EXPECT_LT(share, 29.0);
}

TEST(StarLevelBoards, EveryBoardClearsWithGroupsOfThreeOrMore) {
    star_test::LevelSolver solver;
    for (int level = 1; level <= kLevelCount; ++level) {
        const star::Board start = boardOfLevel(level);
        auto taps = solver.solve(start);
        ASSERT_TRUE(taps) << "level " << level << " cannot be cleared";
        // Replay the taps with the game's rules: each is a legal group and the last leaves nothing.
        star::Board b = start;
        // Each tap names a cell of the board as the earlier taps left it, so b has to advance
        // before the next one is checked. The selection is reset ahead of each count.
        for (star::Cell tap : *taps) {
            b.initAllStarSelected();
            ASSERT_GE(b.findAllSame(tap.column, tap.row), 3) << "level " << level;
            b = star_test::afterTap(b, tap);
        }
        EXPECT_EQ(b.totalStarNum(), 0) << "level " << level;
    }
}

TEST(StarLevelBoards, RandomPlayMeasuresWhatTheChoiceOfGroupsDecides) {
    struct Case {
        const char* what;
        star_test::Picture board;
        double rate;
    };
    const Case cases[] = {
        {"one group clears always", {"111"}, 1.0},
        {"a pair never clears", {"11"}, 0.0},
        // Clearing the 0s first drops the top 1 onto the bottom row's group; the 1s first strand it.
        {"one of two first moves clears", {"1", "000", "111"}, 0.5},
    };
    // At a rate of 0.5, 2000 games scatter by about sqrt(0.25 / 2000) = 0.011, so the tolerance of
    // 0.05 is more than four times the expected spread.
    star_test::RandomPlay play(7);
    for (const Case& c : cases)
        EXPECT_NEAR(play.clearRate(star_test::boardOf(c.board), 2000), c.rate, 0.05) << c.what;
}

TEST(StarLevelBoards, RandomPlayClearsFewerGamesBlockByBlock) {
    constexpr int kBlock = 5, kGames = 2000;
    star_test::RandomPlay play(2027);
    // Above the highest possible rate, so the first block passes the strict comparison even if its
    // games all clear.
    double previous = 1.01;
    for (int first = 1; first <= kLevelCount; first += kBlock) {
        double sum = 0;
        // Blocks are full ones, so kLevelCount has to stay a multiple of kBlock; otherwise the
        // last block would read past the table. Averaging lets a single level be easier than its
        // neighbours as long as its block is harder.
        for (int level = first; level < first + kBlock; ++level)
            sum += play.clearRate(boardOfLevel(level), kGames);
        const double average = sum / kBlock;
        EXPECT_LT(average, previous) << "levels " << first << "-" << first + kBlock - 1
                                     << " are not harder than the block before";
        previous = average;
    }
    EXPECT_LT(previous, 0.05) << "the last block is the hardest and hard";
}

TEST(StarLevelBoards, GeneratorWritesTheCommittedSourceAgain) {
    namespace fs = std::filesystem;
    const fs::path tool = fs::path(BRISKO_BINARY_DIR) / "tools/starlevels/starlevels";
    ASSERT_TRUE(fs::exists(tool)) << "starlevels is not built";
    TempDir dir;
    // The generator writes into the temporary directory, which leaves the committed file untouched
    // when the two differ.
    const std::string out = dir / "level_boards.cpp";
    auto run = testing_support::runCommand("", tool.string(), {out});
    ASSERT_EQ(run.code, 0) << run.err;
    // Compared inside EXPECT_TRUE so that a mismatch prints the short hint below and not both
    // sources in full.
    EXPECT_TRUE(readFile(out) ==
                readFile(std::string(BRISKO_SOURCE_DIR) + "/star/level_boards_generated.cpp"))
        << "regenerate star/level_boards_generated.cpp with starlevels";
}

}  // namespace
