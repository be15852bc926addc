#pragma once
// A solver for bots and demos: turns a board into single-tile moves that bring it home.

#include <optional>
#include <vector>

#include "slide/board.h"

namespace slide {

// Whether the board can reach home by sliding: the permutation's parity must match the parity of
// the blank's distance from its home corner. False for a board that is not a permutation.
bool isSolvable(const Board& board);

// Slides the one tile next to the blank in the move's direction; false when an edge blocks it.
bool applyMove(Board& board, Move move);

// Single-tile moves (each one the tile next to the blank, as applyMove plays it) that solve the
// board; empty optional when it cannot be solved. Shortest possible for 3 × 3 and for any board a
// short search settles; larger scrambles are solved row by row and column by column from the top
// left down to a 3 × 3 corner, which is then solved shortest.
std::optional<std::vector<Move>> solve(const Board& board);

}  // namespace slide
