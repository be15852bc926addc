#pragma once
// The level files "leltext/level_set_N.txt": 100 lines per size, line i holding level i + 1 as
// N² decimal numbers, each followed by a comma, listing the board column by column from the left,
// each column from the bottom up.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "slide/board.h"

namespace slide {

constexpr int kLevelCount = 100;

std::string levelFilePath(int n);

// One line without its line end. Empty unless it is exactly N² plain decimal numbers (no sign,
// spaces or leading zeros), each followed by a comma, forming a permutation of 0..N²−1.
std::optional<std::vector<int>> parseLevelLine(std::string_view line, int n);

// Level 1..100 of a level file's bytes. Lines may end in CR LF or a bare LF, and the last line may
// lack its line end. Every line is checked on its own, so one damaged line costs only its level.
// Empty when the size or level is out of range, the file is too short or the line is malformed;
// the play layer then builds no board and goes back to the level map, so a damaged file never
// shows a broken or already solved board.
std::optional<Board> readLevel(std::string_view bytes, int n, int level);

// The level the result layer's next button opens: the following one, and level 1 again after the
// last, so a player who has finished a size keeps playing instead of being sent to a missing
// level 101. Out-of-range levels also lead to level 1.
int nextLevel(int level);

}  // namespace slide
