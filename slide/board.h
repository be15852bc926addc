#pragma once
// The sliding puzzle board as plain numbers: cells, home arrangement, the four line moves,
// the home colouring and the solved test. HRGameLayer mirrors these cells in its HRGridItem nodes.

#include <array>
#include <optional>
#include <span>

namespace slide {

constexpr int kMinSize = 3;
constexpr int kMaxSize = 10;

// Move results, as the layer's sound choice reads them.
constexpr int kNothingMoved = 0;
constexpr int kMoved = 2;
constexpr int kMovedHome = 3;  // the last tile moved landed on its home cell

// The four moves, named by the direction the tiles slide (the blank goes the other way).
enum class Move { Down, Up, Left, Right };

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

bool validSize(int n);

// The solved number of cell [c][r] on an N × N board: 1, 2, … row by row from the top left,
// the blank (0) in the bottom-right corner.
int homeNumber(int n, int c, int r);

// Per cell: does it hold its home number? Indexed [column][row] like the board.
using HomeMask = std::array<std::array<bool, kMaxSize>, kMaxSize>;

// An N × N board indexed [column][row], column 0 at the left and row 0 at the bottom.
class Board {
  public:
    // The solved board. Sizes outside 3..10 are clamped, so a stray setting never indexes past
    // the cells.
    explicit Board(int n = kMinSize);

    // The board of a level line: the k-th number goes to column k div N, row k mod N. Empty unless
    // the line is a permutation of 0..N²−1.
    static std::optional<Board> fromLine(int n, std::span<const int> numbers);

    int size() const { return n_; }
    int getNum(int c, int r) const;
    // Out-of-range cells are ignored.
    void setNum(int c, int r, int number);

    // Scans columns from the left and each column from the bottom; the last blank met wins.
    Cell findBlank() const;

    // Distances from the touched cell to the blank, set at each touch end; the moves consume them.
    int colDistance = 0;
    int rowDistance = 0;

    // Slide up to rowDistance (vertical) or colDistance (horizontal) tiles of the blank's own line
    // into the blank, nearest first. Result: kNothingMoved, kMoved or kMovedHome (for the last tile).
    int downColAdd();
    int upColAdd();
    int leftRowAdd();
    int rightRowAdd();
    // One of the four above.
    int play(Move move);

    HomeMask checkOut() const;
    bool hadOver() const;

    bool operator==(const Board& o) const { return n_ == o.n_ && cells_ == o.cells_; }

  private:
    // Moves the tile at [fc][fr] into the blank [c][r] and rates it against home.
    int slideInto(int c, int r, int fc, int fr);
    int slideLine(bool vertical, int from);  // the rule the four moves share

    int n_;
    std::array<std::array<int, kMaxSize>, kMaxSize> cells_{};
};

}  // namespace slide
