// Validator of the shipped level files, checked on the raw bytes with rules of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "slide/solver.h"
#include "tests/slide/slide_fixtures.h"
#include "tests/support/temp_dir.h"

using slide_test::shippedFile;

namespace {

struct SizeInfo {
    int n;
    size_t lineLength;  // bytes, CR LF included
};
const SizeInfo kSizes[] = {{3, 20}, {4, 40}, {5, 67}, {6, 100}, {7, 139}, {8, 184}, {9, 235}, {10, 292}};

// "a,b,c," → {a, b, c}; empty on anything but digits each followed by a comma.
std::vector<int> numbersOf(std::string_view body) {
    std::vector<int> out;
    std::string digits;
    for (char ch : body) {
        if (ch == ',') {
            if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return {};
            out.push_back(std::stoi(digits));
            digits.clear();
        } else if (ch >= '0' && ch <= '9') {
            digits += ch;
        } else {
            return {};
        }
    }
    if (!digits.empty()) return {};
    return out;
}

bool isPermutation(const std::vector<int>& line, int n) {
    if (line.size() != static_cast<size_t>(n * n)) return false;
    std::vector<int> sorted = line;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n * n; ++i)
        if (sorted[i] != i) return false;
    return true;
}

// A line lists column by column from the left, each column from the bottom up; this reads it row
// by row from the top left, as the player reads the board.
std::vector<int> readingOrder(const std::vector<int>& line, int n) {
    std::vector<int> seq;
    for (int r = n - 1; r >= 0; --r)
        for (int c = 0; c < n; ++c) seq.push_back(line[c * n + r]);
    return seq;
}

bool isSolved(const std::vector<int>& line, int n) {
    std::vector<int> seq = readingOrder(line, n);
    for (int i = 0; i + 1 < n * n; ++i)
        if (seq[i] != i + 1) return false;
    return seq.back() == 0;
}

// Inversions of the tiles in reading order: even for odd N; for even N the blank's row counted
// from the bottom (1-based) must make the sum odd.
bool isSolvableByParity(const std::vector<int>& line, int n) {
    std::vector<int> seq = readingOrder(line, n);
    int inversions = 0, blankRowFromBottom = 0;
    for (int i = 0; i < n * n; ++i) {
        if (seq[i] == 0) {
            blankRowFromBottom = n - i / n;
            continue;
        }
        for (int j = i + 1; j < n * n; ++j)
            if (seq[j] != 0 && seq[j] < seq[i]) ++inversions;
    }
    if (n % 2 == 1) return inversions % 2 == 0;
    return (inversions + blankRowFromBottom) % 2 == 1;
}

std::vector<int> homeLine(int n) {
    std::vector<int> line(n * n);
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) line[c * n + r] = (c == n - 1 && r == 0) ? 0 : (n - 1 - r) * n + c + 1;
    return line;
}

std::vector<std::vector<int>> levelsOf(int n, size_t length) {
    std::string file = shippedFile(n);
    std::vector<std::vector<int>> levels;
    for (size_t at = 0; at + length <= file.size(); at += length)
        levels.push_back(numbersOf(std::string_view(file).substr(at, length - 2)));
    return levels;
}

TEST(SlideLevelSets, ParityRuleTellsSolvableFromSwapped) {
    for (int n : {3, 4, 5, 6}) {
        std::vector<int> home = homeLine(n);
        EXPECT_TRUE(isSolvableByParity(home, n)) << n;
        EXPECT_TRUE(isSolved(home, n)) << n;
        // Blank one step up: tile n² − n slides down into the corner.
        std::vector<int> step = home;
        std::swap(step[(n - 1) * n], step[(n - 1) * n + 1]);
        EXPECT_TRUE(isSolvableByParity(step, n)) << n;
        EXPECT_FALSE(isSolved(step, n)) << n;
        // Two tiles exchanged: never reachable.
        std::vector<int> swapped = home;
        std::swap(swapped[0], swapped[n]);
        EXPECT_FALSE(isSolvableByParity(swapped, n)) << n;
        std::swap(step[0], step[n]);
        EXPECT_FALSE(isSolvableByParity(step, n)) << n;
    }
}

TEST(SlideLevelSets, EveryLineIsASolvableUnsolvedPermutationOfFixedLength) {
    for (const SizeInfo& size : kSizes) {
        const int n = size.n;
        SCOPED_TRACE("N=" + std::to_string(n));
        std::string file = shippedFile(n);
        ASSERT_EQ(file.size(), 100 * size.lineLength);
        std::set<std::string> seen;
        for (int i = 0; i < 100; ++i) {
            SCOPED_TRACE("level " + std::to_string(i + 1));
            std::string line = file.substr(i * size.lineLength, size.lineLength);
            ASSERT_EQ(line.substr(line.size() - 2), "\r\n");
            std::string body = line.substr(0, line.size() - 2);
            ASSERT_EQ(body.find_first_of("\r\n"), std::string::npos);
            std::vector<int> numbers = numbersOf(body);
            ASSERT_EQ(numbers.size(), static_cast<size_t>(n * n));
            ASSERT_TRUE(isPermutation(numbers, n));
            EXPECT_TRUE(isSolvableByParity(numbers, n));
            EXPECT_FALSE(isSolved(numbers, n));
            EXPECT_TRUE(seen.insert(body).second) << "repeated line";
        }
    }
}

// Sum over the tiles of their column and row distances from home.
int homeDistance(const std::vector<int>& line, int n) {
    std::vector<int> home = homeLine(n);
    int sum = 0;
    for (int k = 0; k < n * n; ++k) {
        if (line[k] == 0) continue;
        int h = static_cast<int>(std::find(home.begin(), home.end(), line[k]) - home.begin());
        sum += std::abs(k / n - h / n) + std::abs(k % n - h % n);
    }
    return sum;
}

TEST(SlideLevelSets, FirstLevelsAreShortAndTheSetGetsHarder) {
    // 3 × 3: shortest solutions.
    std::vector<size_t> shortest;
    for (const std::vector<int>& line : levelsOf(3, 20)) {
        auto moves = slide::solve(*slide::Board::fromLine(3, line));
        ASSERT_TRUE(moves);
        shortest.push_back(moves->size());
    }
    ASSERT_EQ(shortest.size(), 100u);
    for (int level = 1; level <= 3; ++level) EXPECT_LE(shortest[level - 1], 6u) << "level " << level;
    size_t first = 0, last = 0;
    for (int i = 0; i < 10; ++i) first += shortest[i], last += shortest[90 + i];
    EXPECT_GT(last, 2 * first);

    // Larger sizes: the last ten levels lie much farther from home than the first ten.
    for (const SizeInfo& size : kSizes) {
        if (size.n == 3) continue;
        auto levels = levelsOf(size.n, size.lineLength);
        ASSERT_EQ(levels.size(), 100u);
        int early = 0, late = 0;
        for (int i = 0; i < 10; ++i) {
            early += homeDistance(levels[i], size.n);
            late += homeDistance(levels[90 + i], size.n);
        }
        EXPECT_GT(late, 2 * early) << "N=" << size.n;
    }
}

TEST(SlideLevelSets, GeneratorWritesTheShippedFilesAgain) {
    namespace fs = std::filesystem;
    fs::path tool = fs::path(BRISKO_BINARY_DIR) / "tools/slidelevels/slidelevels";
    ASSERT_TRUE(fs::exists(tool)) << "slidelevels is not built";
    TempDir dir;
    fs::path out = dir / "levels";
    std::string command = "\"" + tool.string() + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const SizeInfo& size : kSizes) {
        std::string written = readFile((out / slide::levelFilePath(size.n)).string());
        EXPECT_TRUE(written == shippedFile(size.n)) << "N=" << size.n << ": regenerate the level files";
    }
}

}  // namespace
