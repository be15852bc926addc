#pragma once
// The saved endless board in the settings store: one key per cell, "row%d%d_col" (column digit,
// then row digit), holding the colour or −1 for an empty cell.

#include <functional>
#include <optional>
#include <string>

#include "star/board.h"

namespace star {

std::string boardKey(int column, int row);

// Writes every cell's key, columns from the left and each column from the bottom.
void writeBoard(const Board& board, const std::function<void(const std::string& key, int value)>& write);

// The board of a save, each key read through `read` (nothing for a key that is missing or holds no
// number). A save is a board only when every cell holds a colour or −1 and some star is left; a
// column with gaps or an empty column left of a full one is then settled. Anything else is no board,
// so a damaged save never comes back as a board the player did not have.
// The value a stored cell's text holds: a whole decimal number, or nothing.
std::optional<int> cellValue(const std::string& text);

std::optional<Board> readBoard(const std::function<std::optional<int>(const std::string& key)>& read);

}  // namespace star
