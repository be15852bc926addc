/*
 * Maps the board to and from one integer per cell through caller-supplied functions, so no storage
 * is touched here directly.
 */
#include "star/save.h"

#include <algorithm>
#include <cstdio>

namespace star {

std::string boardKey(int column, int row) {
    char key[24];
    // Column 3, row 7 gives "row37_col". The digits have no separator, so keys stay distinct only
    // while both indices are single digits.
    std::snprintf(key, sizeof key, "row%d%d_col", column, row);
    return key;
}

void writeBoard(const Board& board, const std::function<void(const std::string& key, int value)>& write) {
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r) write(boardKey(c, r), board.colour(c, r));
}

Board readBoard(const std::function<int(const std::string& key)>& read) {
    Board board;
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r) board.set(c, r, read(boardKey(c, r)));
    if (!board.isSettled()) board.settle();
    return board;
}

int propCount(int stored) {
    return std::max(stored, 0);
}

}  // namespace star
