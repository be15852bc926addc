#pragma once
// The saved endless board in the settings store: one key per cell, "row%d%d_col" (column digit,
// then row digit), holding the colour or −1 for an empty cell.

#include <functional>
#include <string>

#include "star/board.h"

namespace star {

std::string boardKey(int column, int row);

// Writes every cell's key, columns from the left and each column from the bottom.
void writeBoard(const Board& board, const std::function<void(const std::string& key, int value)>& write);

// The board of a save, each key read through `read` (a missing key reads 0, a blue star). A damaged
// save never gives a broken board: a value outside −1..4 leaves its cell empty, and a board with
// gaps in a column or an empty column left of a full one is settled.
Board readBoard(const std::function<int(const std::string& key)>& read);

// A stored prop count as the game uses it: never below 0.
int propCount(int stored);

}  // namespace star
