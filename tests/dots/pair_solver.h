#pragma once
// A solver of connect dots levels for the tests: counts the ways to join every pair so that each
// cell is filled, up to a limit, and returns the first one as paths. It shares nothing with the level
// generator, so the levels it proves are checked by a second, independent hand.

#include <vector>

#include "dots/level_data.h"

namespace dots_test {

struct Solutions {
    int count = 0;                        // full-cover solutions found, at most the limit
    std::vector<std::vector<int>> paths;  // the first solution: per pair, its cells from pair[0] to pair[1]
};

// The solutions of the pairs on an N × N grid, counting stops at `limit`.
Solutions solvePairs(int n, const std::vector<dots::Pair>& pairs, int limit = 2);

}  // namespace dots_test
