#pragma once
// The compiled-in preset layouts of the three level-based modes. Each layout lists its rows bottom
// first; a row is 10 characters, '0' empty, '1' a settled cell, '2' a special cell, the leftmost
// character for the leftmost column. The data file is written by tools/blockslevels and committed.

#include <string>
#include <vector>

namespace blocks {

using Layout = std::vector<std::string>;

const std::vector<Layout>& levelModeLayouts();  // 80 layouts, index = level - 1
const std::vector<Layout>& endgameLayouts();    // 20 layouts, index = level - 1
const std::vector<Layout>& timedLayouts();      // 15 layouts, index = level - 1

}  // namespace blocks
