#pragma once
// Writes the song database: one table "music_N" per chart (N = 1, 2, … in the order given),
// columns "isLong" and "number", one row per entry in chart order. The same charts give the
// same bytes: fixed page size, one transaction, a fresh file.

#include <string>
#include <vector>

#include "tools/songdb/chart.h"

namespace tools {

bool writeSongDatabase(const std::string& path, const std::vector<Chart>& charts, std::string& error);

}  // namespace tools
