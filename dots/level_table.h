#pragma once
// The built-in pair strings, by size and level; written by tools/dotslevels.

#include "dots/level_data.h"

namespace dots {

// kLevelTable[whichGame][level − 1]: the pair string of level 1 … 80 of a size.
extern const char* const kLevelTable[kSizes][kLevelsPerSize];

}  // namespace dots
