// The shipped levels, proven by a solver that shares nothing with their generator: the fixed strings
// stand as given and can be solved, every generated level has exactly one solution and it fills the
// grid, the pair counts per size are those the game ships, every string has the pair-string form, and
// the generator writes the committed table again byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "dots/level_data.h"
#include "tests/dots/pair_solver.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct GivenLevel {
    int size;  // whichGame
    int level;
    const char* text;
};

const GivenLevel kGiven[] = {
    {0, 1, "13,11;21,24;19,20;8,6;10,14"},
    {0, 2, "0,6;16,23;8,17;22,5"},
    {1, 1, "25,22;7,19;11,23;17,20;10,14"},
    {2, 1, "12,8;41,28;11,9;5,34;27,6;24,18"},
    {3, 1, "1,60;14,25;20,22;42,6;45,39;54,12"},
    {4, 1, "34,76;58,53;51,49;80,77;40,50;25,13;59,44;24,66;65,12"},
    {4, 80, "45,64;10,66;24,76;25,13;69,22;67,33;68,60"},
};

bool isGiven(int size, int level) {
    for (const GivenLevel& g : kGiven)
        if (g.size == size && g.level == level) return true;
    return false;
}

// Why the paths are not a full-cover solution of the pairs, or "" when they are one.
std::string coverFault(int n, const std::vector<dots::Pair>& pairs,
                       const std::vector<std::vector<int>>& paths) {
    if (paths.size() != pairs.size()) return "one path per pair";
    std::vector<int> seen(static_cast<size_t>(n * n), 0);
    for (size_t k = 0; k < paths.size(); ++k) {
        const auto& p = paths[k];
        if (p.empty() || p.front() != pairs[k][0] || p.back() != pairs[k][1]) return "a path misses its dots";
        for (size_t i = 0; i < p.size(); ++i) {
            if (p[i] < 0 || p[i] >= n * n) return "a cell outside the grid";
            if (seen[static_cast<size_t>(p[i])]++) return "a cell used twice";
            if (i == 0) continue;
            const int a = p[i - 1], b = p[i];
            const bool beside = (a / n == b / n && std::abs(a % n - b % n) == 1) ||
                                (a % n == b % n && std::abs(a / n - b / n) == 1);
            if (!beside) return "a step between cells that are not neighbours";
        }
    }
    for (int c : seen)
        if (c != 1) return "a cell left empty";
    return "";
}

TEST(DotsLevels, FixedStringsStandAsGivenAndCanBeSolved) {
    for (const GivenLevel& g : kGiven) {
        SCOPED_TRACE(g.text);
        EXPECT_EQ(dots::builtInLevelOf(g.size, g.level), g.text);
        const int n = dots::kMinGrid + g.size;
        const auto pairs = dots::parsePairs(g.text, n);
        const dots_test::Solutions s = dots_test::solvePairs(n, pairs, 1);
        ASSERT_EQ(s.count, 1) << "no full-cover solution";
        EXPECT_EQ(coverFault(n, pairs, s.paths), "");
    }
}

TEST(DotsLevels, EveryGeneratedLevelHasExactlyOneSolutionFillingTheGrid) {
    for (int size = 0; size < dots::kSizes; ++size) {
        const int n = dots::kMinGrid + size;
        for (int level = 1; level <= dots::kLevelsPerSize; ++level) {
            if (isGiven(size, level)) continue;
            SCOPED_TRACE(std::to_string(n) + "x" + std::to_string(n) + " level " + std::to_string(level));
            const auto pairs = dots::parsePairs(dots::builtInLevelOf(size, level), n);
            ASSERT_FALSE(pairs.empty());
            const dots_test::Solutions s = dots_test::solvePairs(n, pairs, 2);
            ASSERT_EQ(s.count, 1);
            EXPECT_EQ(coverFault(n, pairs, s.paths), "");
        }
    }
}

TEST(DotsLevels, PairCountsPerSizeAreThoseShipped) {
    // Pair count → levels, over the 79 + 80 + 80 + 80 + 80 levels the shipped table counts; the 5 × 5
    // level 75, which it leaves empty, is checked on its own.
    const std::map<int, int> expected[dots::kSizes] = {
        {{3, 4}, {4, 49}, {5, 25}, {6, 1}},          {{3, 2}, {4, 14}, {5, 40}, {6, 24}},
        {{4, 1}, {5, 24}, {6, 28}, {7, 23}, {8, 4}}, {{5, 2}, {6, 20}, {7, 34}, {8, 20}, {9, 4}},
        {{6, 3}, {7, 11}, {8, 39}, {9, 27}},
    };
    for (int size = 0; size < dots::kSizes; ++size) {
        std::map<int, int> counts;
        for (int level = 1; level <= dots::kLevelsPerSize; ++level) {
            if (size == 0 && level == 75) continue;
            ++counts[static_cast<int>(dots::parsePairs(dots::builtInLevelOf(size, level), 5 + size).size())];
        }
        EXPECT_EQ(counts, expected[size]) << "size " << 5 + size;
    }
    EXPECT_EQ(dots::parsePairs(dots::builtInLevelOf(0, 75), 5).size(), 4u);
}

TEST(DotsLevels, EveryStringHasThePairStringForm) {
    const std::regex form("[0-9]{1,2},[0-9]{1,2}(;[0-9]{1,2},[0-9]{1,2})*");
    for (int kind = 0; kind < dots::kKinds; ++kind)
        for (int section = 1; section <= dots::kSlotsPerKind; ++section) {
            const std::string text(dots::builtInLevel(kind, section));
            EXPECT_TRUE(std::regex_match(text, form)) << dots::levelKey(kind, section) << " " << text;
        }
}

TEST(DotsLevels, GeneratorWritesTheCommittedTableAgain) {
    const fs::path tool = fs::path(BRISKO_BINARY_DIR) / "tools/dotslevels/dotslevels";
    ASSERT_TRUE(fs::exists(tool)) << "dotslevels is not built";
    const std::string committed = std::string(BRISKO_SOURCE_DIR) + "/dots/level_table_generated.cpp";
    TempDir out;
    const auto run =
        testing_support::runCommand("", tool.string(), {"--replay", committed, out / "table.cpp", "6"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(readFile(out / "table.cpp") == readFile(committed))
        << "the table differs from the generator's";
}

}  // namespace
