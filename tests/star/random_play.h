#pragma once
// Random play on a level board, the measure of how hard a board is: every move taps a group of three
// or more chosen uniformly among the groups on the board, until none is left; a game that empties
// the board is a clear. Written for speed on plain arrays (the curve check plays thousands of games
// a board) and independent of the level generator, so it measures the shipped boards rather than
// restating how they were ordered.

#include <array>
#include <cstdint>

#include "star/board.h"

namespace star_test {

class RandomPlay {
  public:
    explicit RandomPlay(uint64_t seed) : state_(seed) {}

    // Share of `games` random games that clear the board.
    double clearRate(const star::Board& start, int games) {
        int cleared = 0;
        for (int g = 0; g < games; ++g) cleared += play(start);
        return static_cast<double>(cleared) / games;
    }

    // One random game; true when it empties the board.
    bool play(const star::Board& start) {
        Grid grid;
        for (int c = 0; c < kSize; ++c)
            for (int r = 0; r < kSize; ++r) grid[c * kSize + r] = static_cast<int8_t>(start.colour(c, r));
        for (;;) {
            const int groups = labelGroups(grid);
            if (groups == 0) return isEmpty(grid);
            clearGroup(grid, static_cast<int>(next() % static_cast<uint64_t>(groups)));
            settle(grid);
        }
    }

  private:
    static constexpr int kSize = star::kBoardSize;
    static constexpr int kCells = kSize * kSize;
    using Grid = std::array<int8_t, kCells>;  // index 10·column + row, −1 empty

    uint64_t next() {  // splitmix64
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Labels every cell with its group; groups of three or more get the labels 0..n−1 (returned n),
    // smaller ones a label of their own that is never chosen.
    int labelGroups(const Grid& grid) {
        label_.fill(-1);
        int big = 0, small = kCells;
        for (int start = 0; start < kCells; ++start) {
            if (grid[start] < 0 || label_[start] != -1) continue;
            int top = 0, size = 0;
            stack_[top++] = start;
            label_[start] = -2;
            while (top > 0) {
                const int at = stack_[--top];
                members_[size++] = at;
                const int c = at / kSize, r = at % kSize;
                const int around[4] = {c > 0 ? at - kSize : -1, c < kSize - 1 ? at + kSize : -1,
                                       r < kSize - 1 ? at + 1 : -1, r > 0 ? at - 1 : -1};
                for (int n : around)
                    if (n >= 0 && label_[n] == -1 && grid[n] == grid[start]) {
                        label_[n] = -2;
                        stack_[top++] = n;
                    }
            }
            const int id = size >= 3 ? big++ : small++;
            for (int i = 0; i < size; ++i) label_[members_[i]] = static_cast<int16_t>(id);
        }
        return big;
    }

    void clearGroup(Grid& grid, int id) const {
        for (int i = 0; i < kCells; ++i)
            if (label_[i] == id) grid[i] = -1;
    }

    // Falling, then the non-empty columns close up to the left.
    static void settle(Grid& grid) {
        int to = 0;
        for (int c = 0; c < kSize; ++c) {
            int r2 = 0;
            int8_t column[kSize];
            for (int r = 0; r < kSize; ++r)
                if (grid[c * kSize + r] >= 0) column[r2++] = grid[c * kSize + r];
            if (r2 == 0) continue;
            for (int r = 0; r < kSize; ++r) grid[to * kSize + r] = r < r2 ? column[r] : -1;
            ++to;
        }
        for (int i = to * kSize; i < kCells; ++i) grid[i] = -1;
    }

    static bool isEmpty(const Grid& grid) {
        for (int8_t v : grid)
            if (v >= 0) return false;
        return true;
    }

    uint64_t state_;
    std::array<int16_t, kCells> label_{};
    std::array<int, kCells> stack_{};
    std::array<int, kCells> members_{};
};

}  // namespace star_test
