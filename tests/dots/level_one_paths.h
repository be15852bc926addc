#pragma once
// A solution of the shipped level 1 of every grid size: its paths, each from its first dot through
// every cell to its partner, together filling the grid. For the scenario test and the frame benchmark.

#include <ostream>
#include <vector>

namespace dots_screens {

struct LevelOnePaths {
    int size;                             // 0 = 5 x 5 ... 4 = 9 x 9
    std::vector<std::vector<int>> paths;  // level 1's paths, each from its first dot to its partner
};

inline void PrintTo(const LevelOnePaths& s, std::ostream* os) {
    *os << s.size + 5 << " x " << s.size + 5;
}

// Solutions of level 1 of each size, filling every cell.
inline const LevelOnePaths kLevelOnePaths[] = {
    {0, {{13, 12, 11}, {21, 22, 23, 24}, {19, 18, 17, 16, 15, 20}, {8, 7, 6}, {10, 5, 0, 1, 2, 3, 4, 9, 14}}},
    {1,
     {{25, 26, 27, 28, 22},
      {7, 13, 19},
      {11, 5, 4, 3, 2, 1, 0, 6, 12, 18, 24, 30, 31, 32, 33, 34, 35, 29, 23},
      {17, 16, 15, 21, 20},
      {10, 9, 8, 14}}},
    {2,
     {{12, 19, 26, 25, 32, 31, 30, 23, 16, 15, 8},
      {41, 48, 47, 46, 45, 44, 43, 42, 35, 28},
      {11, 10, 9},
      {5, 4, 3, 2, 1, 0, 7, 14, 21, 22, 29, 36, 37, 38, 39, 40, 33, 34},
      {27, 20, 13, 6},
      {24, 17, 18}}},
    {3,
     {{1, 0, 8, 9, 17, 16, 24, 32, 40, 48, 56, 57, 58, 59, 60},
      {14, 13, 5, 4, 3, 2, 10, 18, 26, 25},
      {20, 21, 22},
      {42, 43, 44, 36, 28, 29, 30, 31, 23, 15, 7, 6},
      {45, 37, 38, 39},
      {54, 46, 47, 55, 63, 62, 61, 53, 52, 51, 50, 49, 41, 33, 34, 35, 27, 19, 11, 12}}},
    {4,
     {{34, 35, 26, 17, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 18, 27, 36, 45, 54, 63, 72, 73, 74, 75, 76},
      {58, 67, 68, 69, 70, 71, 62, 53},
      {51, 42, 33, 32, 31, 30, 39, 48, 49},
      {80, 79, 78, 77},
      {40, 41, 50},
      {25, 16, 15, 14, 13},
      {59, 60, 61, 52, 43, 44},
      {24, 23, 22, 21, 20, 29, 38, 47, 56, 57, 66},
      {65, 64, 55, 46, 37, 28, 19, 10, 11, 12}}},
};

}  // namespace dots_screens
