/*
 * Turns the text of a level file into a board, or into nothing when the text is not exactly as
 * expected. readLevel finds the level's line and hands it to parseLevelLine, which checks digits
 * and commas itself and leaves the count and the permutation to Board::fromLine.
 */
#include "slide/level_file.h"

namespace slide {

std::string levelFilePath(int n) {
    return "leltext/level_set_" + std::to_string(n) + ".txt";
}

std::optional<std::vector<int>> parseLevelLine(std::string_view line, int n) {
    if (!validSize(n)) return std::nullopt;
    const size_t count = static_cast<size_t>(n * n);
    std::vector<int> numbers;
    numbers.reserve(count);
    size_t p = 0;
    while (p < line.size()) {
        size_t start = p;
        int value = 0;
        // Three digits at most, so value cannot overflow: in "1234," the loop stops before the 4,
        // which is no comma, and the line is refused.
        while (p < line.size() && line[p] >= '0' && line[p] <= '9' && p - start < 3) {
            value = value * 10 + (line[p] - '0');
            ++p;
        }
        size_t digits = p - start;
        if (digits == 0 || (digits > 1 && line[start] == '0')) return std::nullopt;
        if (p >= line.size() || line[p] != ',') return std::nullopt;
        ++p;
        if (numbers.size() == count) return std::nullopt;
        numbers.push_back(value);
    }
    // Board::fromLine checks the count and the permutation.
    if (!Board::fromLine(n, numbers)) return std::nullopt;
    return numbers;
}

std::optional<Board> readLevel(std::string_view bytes, int n, int level) {
    if (!validSize(n) || level < 1 || level > kLevelCount) return std::nullopt;
    size_t start = 0;
    for (int i = 1; i < level; ++i) {
        size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) return std::nullopt;
        start = lf + 1;
    }
    if (start >= bytes.size()) return std::nullopt;
    // On a last line without a line feed, find returns npos; npos − start is still at least the
    // length left, so substr takes the rest.
    std::string_view line = bytes.substr(start, bytes.find('\n', start) - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto numbers = parseLevelLine(line, n);
    if (!numbers) return std::nullopt;
    return Board::fromLine(n, *numbers);
}

int nextLevel(int level) {
    if (level < 1 || level >= kLevelCount) return 1;
    return level + 1;
}

}  // namespace slide
