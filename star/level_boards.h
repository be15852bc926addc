#pragma once
// The fixed boards of the level mode, compiled in: one per level, entry 10·c + r for column c and
// row r (row 0 at the bottom); 0..4 a star colour, 6 an empty cell.

#include <array>

namespace star {

constexpr int kLevelCount = 75;
constexpr int kLevelEmptyCell = 6;
using LevelBoard = std::array<int, 100>;

extern const std::array<LevelBoard, kLevelCount> kLevelBoards;

}  // namespace star
