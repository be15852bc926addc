#pragma once
// Boards written as the player sees them: the last string is row 0, each string read from column 0;
// digits are colours, '.' an empty cell, missing rows and columns are empty.

#include <optional>
#include <string>
#include <vector>

#include "star/board.h"

namespace star_test {

using Picture = std::vector<std::string>;

inline star::Board boardOf(const Picture& rows) {
    star::Board b;
    const int n = static_cast<int>(rows.size());
    for (int t = 0; t < n; ++t)
        for (int c = 0; c < static_cast<int>(rows[t].size()); ++c) {
            const char ch = rows[t][c];
            if (ch >= '0' && ch <= '9') b.set(c, n - 1 - t, ch - '0');
        }
    return b;
}

// The board as rows from the top down to the highest row that holds a star (row 0 always shown),
// trailing empty cells cut.
inline Picture pictureOf(const star::Board& b) {
    int top = 0;
    for (int c = 0; c < star::kBoardSize; ++c)
        for (int r = 0; r < star::kBoardSize; ++r)
            if (b.hasStar(c, r) && r > top) top = r;
    Picture rows;
    for (int r = top; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < star::kBoardSize; ++c) line += b.hasStar(c, r) ? char('0' + b.colour(c, r)) : '.';
        line.erase(line.find_last_not_of('.') + 1);
        rows.push_back(line);
    }
    return rows;
}

// The largest group of at least `minimum` stars (the first in scan order among equals), if any.
inline std::optional<star::Cell> largestGroup(const star::Board& board, int minimum) {
    std::optional<star::Cell> best;
    int bestSize = 0;
    star::Board seen = board;
    seen.initAllStarSelected();
    for (int c = 0; c < star::kBoardSize; ++c)
        for (int r = 0; r < star::kBoardSize; ++r) {
            if (!board.hasStar(c, r) || seen.isSelected(c, r)) continue;
            const int n = seen.findAllSame(c, r);
            if (n >= minimum && n > bestSize) bestSize = n, best = star::Cell{c, r};
        }
    return best;
}

}  // namespace star_test
