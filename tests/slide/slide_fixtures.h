#pragma once
// Small helpers shared by the slide tests: boards written as the player sees them, shipped level
// files, and points in scene coordinates.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "slide/board.h"
#include "slide/level_file.h"
#include "tests/support/temp_dir.h"

namespace slide_test {

// Board width on the 540-wide design screen.
constexpr float kW = 490;

// A board as it reads on the screen: rows[0] is the top row, each row read left to right.
using Rows = std::vector<std::vector<int>>;
inline const Rows kHome3 = {{1, 2, 3}, {4, 5, 6}, {7, 8, 0}};

inline slide::Board rowsBoard(const Rows& rows) {
    int n = static_cast<int>(rows.size());
    slide::Board b(n);
    for (int t = 0; t < n; ++t)
        for (int c = 0; c < n; ++c) b.setNum(c, n - 1 - t, rows[t][c]);
    return b;
}

inline Rows rowsOf(const slide::Board& b) {
    int n = b.size();
    Rows rows(n, std::vector<int>(n));
    for (int t = 0; t < n; ++t)
        for (int c = 0; c < n; ++c) rows[t][c] = b.getNum(c, n - 1 - t);
    return rows;
}

// Scene point at the centre of cell [c][r] of an N × N board.
inline engine::Vec2 centre(int n, int c, int r) {
    float s = kW / n;
    return {25 + (c + 0.5f) * s, 220 + (r + 0.5f) * s};
}

inline std::string shippedPath(int n) {
    return std::string(BRISKO_SOURCE_DIR) + "/assets/hrd/" + slide::levelFilePath(n);
}

inline std::string shippedFile(int n) {
    return readFile(shippedPath(n));
}

}  // namespace slide_test
