#pragma once
// Builds the preset layouts of the level, endgame and timed tables from fixed seeds and renders them
// as the compiled-in data file. The same program always writes the same bytes.

#include <string>
#include <vector>

#include "blocks/level_layouts.h"

namespace blockslevels {

struct Tables {
    std::vector<blocks::Layout> level;    // 80
    std::vector<blocks::Layout> endgame;  // 20
    std::vector<blocks::Layout> timed;    // 15
};

Tables generateTables();
std::string renderDataFile(const Tables& tables);

}  // namespace blockslevels
