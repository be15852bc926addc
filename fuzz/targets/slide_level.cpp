/*
 * Reads the same bytes as a level file in two ways: as whole levels through readLevel, and line by
 * line through parseLevelLine. Both may refuse the input; only what they accept is checked.
 */
#include <string_view>
#include <vector>

#include "fuzz/targets/targets.h"
#include "slide/level_file.h"

namespace fuzz {
namespace {

// Every number 0..n²−1 exactly once.
bool isPermutation(const slide::Board& board, int n) {
    std::vector<bool> seen(static_cast<size_t>(n * n), false);
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            int v = board.getNum(c, r);
            // With n² cells, all in range and none repeated, no number can be missing, so no
            // second pass is needed.
            if (v < 0 || v >= n * n || seen[static_cast<size_t>(v)]) return false;
            seen[static_cast<size_t>(v)] = true;
        }
    }
    return true;
}

}  // namespace

int fuzzSlideLevel(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int n = 2 + data[0] % 10;   // 2..11: one size below and one above the range
    const int level = data[1] % 102;  // 0..101: likewise
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    // Level 1 and the last level are tried as well, so an input whose level byte is out of range
    // still exercises the reader.
    for (int lv : {level, 1, slide::kLevelCount}) {
        auto board = slide::readLevel(bytes, n, lv);
        if (!board) continue;
        check(slide::validSize(n) && lv >= 1 && lv <= slide::kLevelCount,
              "a board only for sizes and levels in range");
        check(board->size() == n, "the board has the file's size");
        check(isPermutation(*board, n), "a read board holds every number once");
    }
    // Each line on its own.
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (auto numbers = slide::parseLevelLine(line, n))
            check(numbers->size() == static_cast<size_t>(n * n), "a parsed line has N² numbers");
        // Steps over the newline. On an unterminated last line end is the size, so start becomes
        // size + 1 and the loop ends.
        start = end + 1;
    }
    return 0;
}

}  // namespace fuzz
