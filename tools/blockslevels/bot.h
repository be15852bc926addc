#pragma once
// A placement bot for the level mode, on the game's plain row-mask rules. For each piece it tries
// every rotation and column reachable by a straight drop from above the board, plus sliding the
// landed piece sideways under an overhang, and looks one piece ahead (the visible preview). It is
// used to measure how hard each level layout is and to prove that every level can be won.

#include <cstdint>
#include <string>
#include <vector>

#include "blocks/row_rules.h"
#include "tools/common/xorshift.h"

namespace blockslevels {

// What the bot needs to know of a level-mode level.
struct LevelRules {
    std::vector<std::string> rows;  // preset rows, bottom first
    bool lineTask = true;           // clear rows; otherwise remove special cells
    int steps = 0;                  // pieces allowed after the first
    int target = 0;                 // rows or special cells
    int star1 = 0;                  // the lowest winning score
};

// Where one piece went.
struct Placement {
    int type = 0, rotation = 0, col = 0, row = 0;
};

struct GameResult {
    bool won = false;
    int pieces = 0;    // pieces locked
    int score = 0;     // rows' points plus 50 per step left at a win
    int progress = 0;  // rows cleared or special cells removed
    std::vector<Placement> placements;
};

// Points of one clear pass that removed `rows` rows.
int pointsFor(int rows);

// The type sequence of a seed: the same seed always deals the same pieces.
class PieceDealer {
  public:
    explicit PieceDealer(uint64_t seed);
    int next();  // 0..6

  private:
    tools_common::Xorshift64Star bits_;
};

// Plays one level with the pieces a seed deals, until the level is won or lost.
GameResult playLevel(const LevelRules& level, uint64_t seed);

}  // namespace blockslevels
