/*
 * Checks how one level is picked out of a file's text and turned into a board. Levels count from
 * 1, one to a line, and a line that cannot be used yields an empty result without disturbing its
 * neighbours. The tests start from the shipped files and cut, strip or replace lines in memory,
 * then compare with what the intact text gives.
 */
#include "slide/level_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/slide/slide_fixtures.h"

using slide::readLevel;
using slide_test::shippedFile;

namespace {

// The first `count` CR LF lines of a file.
std::string firstLines(const std::string& file, int count) {
    // The file must hold at least `count` line feeds: a failed find gives npos, and npos + 1 wraps
    // to 0, which would start again from the top.
    size_t end = 0;
    for (int i = 0; i < count; ++i) end = file.find('\n', end) + 1;
    return file.substr(0, end);
}

// The file with line `level` replaced by `line` (given without its line end).
std::string withLine(const std::string& file, int level, const std::string& line) {
    size_t start = 0;
    for (int i = 1; i < level; ++i) start = file.find('\n', start) + 1;
    // The old line goes together with its line end, so the CR LF added below keeps later levels on
    // their line numbers.
    size_t end = file.find('\n', start) + 1;
    return file.substr(0, start) + line + "\r\n" + file.substr(end);
}

TEST(SlideLevelFile, PathNamesTheSize) {
    EXPECT_EQ(slide::levelFilePath(3), "leltext/level_set_3.txt");
    EXPECT_EQ(slide::levelFilePath(10), "leltext/level_set_10.txt");
}

TEST(SlideLevelFile, ReadsEveryShippedLevelAndNoOther) {
    for (int n = slide::kMinSize; n <= slide::kMaxSize; ++n) {
        std::string file = shippedFile(n);
        ASSERT_FALSE(file.empty()) << slide_test::shippedPath(n);
        for (int level = 1; level <= slide::kLevelCount; ++level) {
            auto board = readLevel(file, n, level);
            ASSERT_TRUE(board) << "N=" << n << " level " << level;
            EXPECT_EQ(board->size(), n);
        }
        EXPECT_FALSE(readLevel(file, n, 0));
        EXPECT_FALSE(readLevel(file, n, 101));
        // A size 3 line has 9 numbers where size 4 needs 16. Size 10 is read as 9 instead, so that
        // the line's length is at odds and not the size's range.
        EXPECT_FALSE(readLevel(file, n == 10 ? 9 : n + 1, 1)) << "a file read as another size";
    }
}

TEST(SlideLevelFile, TakesTheKthNumberToColumnKDivNRowKModN) {
    std::string file = "2,5,8,1,4,7,0,3,6,\r\n";
    // For example k = 5 holds 7 and goes to column 5 / 3 = 1, row 5 % 3 = 2, the middle of the top
    // row.
    auto board = readLevel(file, 3, 1);
    ASSERT_TRUE(board);
    EXPECT_EQ(slide_test::rowsOf(*board), (std::vector<std::vector<int>>{{8, 7, 6}, {5, 4, 3}, {2, 1, 0}}));
}

TEST(SlideLevelFile, LineFeedOnlyFilesReadLikeCrLfFiles) {
    for (int n : {3, 4, 10}) {
        std::string crlf = shippedFile(n);
        std::string lf;
        for (char ch : crlf)
            if (ch != '\r') lf += ch;
        ASSERT_NE(lf.size(), crlf.size());
        for (int level = 1; level <= slide::kLevelCount; ++level)
            ASSERT_EQ(readLevel(lf, n, level), readLevel(crlf, n, level)) << "N=" << n << " level " << level;
        // Two empty results compare equal, so this shows that real and distinct levels were read.
        EXPECT_NE(readLevel(lf, n, 2), readLevel(lf, n, 1));
    }
}

TEST(SlideLevelFile, LastLineMayLackItsLineEnd) {
    std::string file = shippedFile(3);
    std::string cut = file.substr(0, file.size() - 2);
    EXPECT_EQ(readLevel(cut, 3, 100), readLevel(file, 3, 100));
    // Without this the comparison above would also hold if both reads had failed.
    EXPECT_TRUE(readLevel(cut, 3, 100));
}

TEST(SlideLevelFile, ShortFilesHaveOnlyTheirLevels) {
    std::string file = shippedFile(4);
    std::string shortFile = firstLines(file, 10);
    EXPECT_EQ(readLevel(shortFile, 4, 10), readLevel(file, 4, 10));
    EXPECT_FALSE(readLevel(shortFile, 4, 11));
    EXPECT_FALSE(readLevel(shortFile, 4, 100));
    // Cut in the middle of a line.
    EXPECT_FALSE(readLevel(shortFile + "1,2,3,", 4, 11));
    EXPECT_FALSE(readLevel("", 4, 1));
    EXPECT_FALSE(readLevel("\r\n", 4, 1));
}

TEST(SlideLevelFile, MalformedLinesCostOnlyTheirOwnLevel) {
    // Apart from the empty one, these are variations on the good line parsed at the end of the
    // test, which shows that the defect causes the refusal and not the numbers around it.
    const char* bad[] = {
        "",
        "7,4,1,8,5,2,0,6,",       // eight numbers
        "7,4,1,8,5,2,0,6,3,0,",   // ten
        "7,4,1,8,5,2,0,6,6,",     // repeated
        "7,4,1,8,5,2,0,6,9,",     // out of range
        "7,4,1,8,5,2,0,6,-3,",    // sign
        "7,4,1,8,5,2,0,6,3",      // last comma missing
        "7,4,1,8,5,2,0,6,03,",    // leading zero
        "7,4,1,8,5,2,0,6, 3,",    // space
        "7,4,1,8,5,2,0,6,3,,",    // empty number
        "7;4;1;8;5;2;0;6;3;",     // other separator
        "7,4,1,8,5,2,0,6,3,x",    // trailing junk
        "7,4,1,8,5,2,0,6,3,\r",   // a second carriage return
        "7,4,1,8,5,2\r,0,6,3,",   // carriage return inside
        "7,4,1,8,5,2,0,6,1234,",  // long number
    };
    std::string file = shippedFile(3);
    for (const char* line : bad) {
        // withLine adds CR LF, so the entry ending in a carriage return becomes CR CR LF, and just
        // one of the two may count as line end.
        std::string damaged = withLine(file, 5, line);
        EXPECT_FALSE(readLevel(damaged, 3, 5)) << '"' << line << '"';
        EXPECT_EQ(readLevel(damaged, 3, 4), readLevel(file, 3, 4)) << line;
        EXPECT_EQ(readLevel(damaged, 3, 6), readLevel(file, 3, 6)) << line;
        EXPECT_FALSE(slide::parseLevelLine(line, 3)) << line;
    }
    auto good = slide::parseLevelLine("7,4,1,8,5,2,0,6,3,", 3);
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, (std::vector<int>{7, 4, 1, 8, 5, 2, 0, 6, 3}));
}

TEST(SlideLevelFile, NextAfterTheLastLevelIsTheFirst) {
    // Anything outside 1 to 99 leads to level 1, negative numbers included.
    const std::pair<int, int> cases[] = {{1, 2}, {50, 51}, {99, 100}, {100, 1}, {101, 1}, {0, 1}, {-4, 1}};
    for (auto [level, next] : cases) EXPECT_EQ(slide::nextLevel(level), next) << level;
}

}  // namespace
