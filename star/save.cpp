/*
 * Turns a board into one number per cell and back through the caller's write and read functions,
 * giving up on a save at its first bad cell.
 */
#include "star/save.h"

#include <charconv>
#include <cstdio>

namespace star {

std::string boardKey(int column, int row) {
    char key[24];
    std::snprintf(key, sizeof key, "row%d%d_col", column, row);
    return key;
}

void writeBoard(const Board& board, const std::function<void(const std::string& key, int value)>& write) {
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r) write(boardKey(c, r), board.colour(c, r));
}

std::optional<int> cellValue(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that is no digit, so "3x" is refused because the end
    // was not reached.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

std::optional<Board> readBoard(const std::function<std::optional<int>(const std::string& key)>& read) {
    Board board;
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r) {
            const std::optional<int> value = read(boardKey(c, r));
            // Checked before set, which would quietly turn a strange colour into an empty cell.
            if (!value || *value < kNoStar || *value >= kColourCount) return std::nullopt;
            board.set(c, r, *value);
        }
    if (board.totalStarNum() == 0) return std::nullopt;
    if (!board.isSettled()) board.settle();
    return board;
}

}  // namespace star
