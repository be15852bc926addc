#pragma once
// A solver for the level boards, on the game's own board rules: depth-first over the groups of three
// or more, each clear followed by the settle step, with boards already seen skipped. It shares
// nothing with the level generator, so it proves the shipped boards rather than restating how they
// were built.

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "star/board.h"

namespace star_test {

inline uint64_t boardHash(const star::Board& b) {
    uint64_t h = 1469598103934665603ULL;
    for (int c = 0; c < star::kBoardSize; ++c)
        for (int r = 0; r < star::kBoardSize; ++r)
            h = (h ^ static_cast<uint64_t>(b.colour(c, r) + 2)) * 1099511628211ULL;
    return h;
}

// One cell of each group of at least `minimum` stars, in scan order (columns from the left, rows up).
inline std::vector<star::Cell> groupsOf(star::Board b, int minimum) {
    std::vector<star::Cell> out;
    star::Board seen = b;
    seen.initAllStarSelected();
    for (int c = 0; c < star::kBoardSize; ++c)
        for (int r = 0; r < star::kBoardSize; ++r) {
            if (!b.hasStar(c, r) || seen.isSelected(c, r)) continue;
            if (seen.findAllSame(c, r) >= minimum) out.push_back({c, r});
        }
    return out;
}

// The board after a tap on cell: the group cleared and the board settled.
inline star::Board afterTap(star::Board b, star::Cell cell) {
    b.initAllStarSelected();
    b.findAllSame(cell.column, cell.row);
    b.removeSelected();
    b.settle();
    return b;
}

class LevelSolver {
  public:
    // Taps that clear the whole board with groups of three or more, or nothing when there are none.
    std::optional<std::vector<star::Cell>> solve(const star::Board& start) {
        seen_.clear();
        path_.clear();
        if (search(start)) return path_;
        return std::nullopt;
    }

  private:
    bool search(const star::Board& b) {
        if (b.totalStarNum() == 0) return true;
        for (star::Cell cell : groupsOf(b, star::minimumGroup(star::Rules::Levels))) {
            star::Board next = afterTap(b, cell);
            if (!seen_.insert(boardHash(next)).second) continue;
            path_.push_back(cell);
            if (search(next)) return true;
            path_.pop_back();
        }
        return false;
    }

    std::unordered_set<uint64_t> seen_;
    std::vector<star::Cell> path_;
};

}  // namespace star_test
