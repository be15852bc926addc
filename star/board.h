#pragma once
// The star board as plain numbers: colours on a 10 × 10 grid, the flood-fill group search, the
// removal walk, the settle step (falling, then column shift), both end tests and the score tables.
// The play layers mirror these cells in their Star sprites.

#include <array>
#include <span>
#include <vector>

namespace star {

constexpr int kBoardSize = 10;
constexpr int kNoStar = -1;  // an empty cell
constexpr int kColourCount = 5;

// Star colours as stored on the board and in saves.
enum Colour : int { Blue = 0, Green = 1, Purple = 2, Red = 3, Yellow = 4 };

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

// A star that settling carried from one cell to another.
struct StarMove {
    Cell from;
    Cell to;
    bool operator==(const StarMove&) const = default;
};

// Smallest group a tap may clear, and which end test applies.
enum class Rules {
    Endless,  // pairs clear; over when no two touching stars share a colour
    Levels,   // groups of three or more clear; over when none is left
};
int minimumGroup(Rules rules);

// The colour a random draw maps to: 0 yellow, 1 blue, 2 green, 3 purple, 4 red.
int colourOfDraw(int draw);
// How many colours a random fill of this level draws from: four up to level 3, then five.
int coloursForLevel(int level);

// Score of clearing a group of n stars: 5·n².
int moveScore(int n);
// The value the k-th last removed star of a group shows: 10·k − 5 (0 for k = 0).
int starLabelValue(int k);
// Bonus for n stars left when a level ends: 2000 − 20·n² up to 10 stars, 0 beyond.
int endBonus(int left);
// Running score the endless game must reach to pass a level.
int getScoreByLevel(int level);

// Indexed [column][row]; column 0 at the left, row 0 at the bottom.
class Board {
  public:
    Board();  // every cell empty

    // 100 values column by column (entry 10·c + r); `empty` marks an empty cell and any value
    // outside 0..4 also leaves the cell empty, so damaged data never yields a strange star.
    static Board fromColumns(std::span<const int> values, int empty = kNoStar);

    int colour(int column, int row) const;      // kNoStar when empty or outside the board
    void set(int column, int row, int colour);  // out-of-range cells are ignored
    bool hasStar(int column, int row) const { return colour(column, row) != kNoStar; }
    int totalStarNum() const;

    // Selection flags of the group search.
    void initAllStarSelected();
    bool isSelected(int column, int row) const;
    // Size of the group holding the cell, marking its members selected; −1 for an empty cell.
    // Neighbours are tried left, right, up, down; the order members are reached is kept in order().
    int findAllSame(int column, int row);
    const std::vector<Cell>& order() const { return order_; }

    // Empties every selected cell, walking columns from the left and each column from the bottom,
    // and returns the cells in that order (the order their labels count down in).
    std::vector<Cell> removeSelected();
    // Falling, then column shift; returns every star carried, in the order the steps moved them.
    std::vector<StarMove> settle();
    // Stars sit at the bottom of their columns and the non-empty columns are 0..m−1.
    bool isSettled() const;

    // Level end tests.
    bool isFinish(Rules rules);
    // Some star has an orthogonal neighbour of its own colour.
    bool hasTouchingPair() const;

    bool operator==(const Board& o) const { return cells_ == o.cells_; }

  private:
    static bool inside(int column, int row);
    void moveStar(Cell from, Cell to, std::vector<StarMove>& moves);

    std::array<std::array<int, kBoardSize>, kBoardSize> cells_;
    std::array<std::array<bool, kBoardSize>, kBoardSize> selected_{};
    std::vector<Cell> order_;
};

}  // namespace star
