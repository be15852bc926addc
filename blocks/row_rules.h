#pragma once
// The falling blocks rules on plain row masks, without the engine: the shape table, the collision
// test, moves and rotation with kicks, the landing row, locking with its ceiling rules and the pass
// that clears full rows. ElsfkTetromino and ElsfkBackgroundBoard keep their numbers in these types
// and mirror them in nodes; tests and the placement bot drive them directly.
//
// Coordinates: 10 columns by 20 visible rows. Row 0 is the bottom row; rows 20 and 21 lie above the
// board, where a piece spawns. A row is an int bit mask: column c is bit c, bit 0 the rightmost
// column, bit 9 the leftmost; a full row is 1023.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace blocks {

constexpr int kColumns = 10;
constexpr int kRows = 20;      // visible rows 0..19
constexpr int kTopRow = 19;    // the highest visible row
constexpr int kSpawnRow = 21;  // a new piece's row 0 sits here
constexpr int kFullRow = 0x3FF;
constexpr int kTypes = 7;  // 0 O, 1 T, 2 I, 3 L, 4 J, 5 Z, 6 S
constexpr int kRotations = 4;

// Modes of a game, as the global selectGameType holds them.
constexpr int kModeClassic = 0;
constexpr int kModeLevel = 1;
constexpr int kModeEndgame = 2;
constexpr int kModeTimed = 3;

// The row masks of each type and rotation: element i is the piece's row i counted upward, bit k of it
// the piece's column k counted leftward.
extern const int kShapeMasks[kTypes][kRotations][4];
// Column shift applied when leaving a rotation (only the I piece moves).
extern const int kRotationOffsets[kTypes][kRotations];

// Shape row i (0..3) of a type and rotation; 0 for any index out of range.
int shapeMask(int type, int rotation, int i);

// True when the piece would leave the grid (col < 0, row < 0, a cell past column 9) or overlap a set
// cell of rows 0..19; rows above 19 are never tested, so a piece may hang over the top.
bool collides(int type, int rotation, int col, int row, const int* rows);

// (occupied shape rows, occupied shape columns) of a type and rotation, e.g. (4, 1) for the upright I.
std::pair<int, int> shapeExtent(int type, int rotation);

// One piece's place on the grid, with the moves the player makes. Every move changes nothing and
// returns false when the new place collides.
struct Piece {
    int type = 0;         // 0..6, row of the shape table
    int rotation = 0;     // 0..3, column of the shape table
    int col = 0;          // the piece's column 0 sits on board column col (0 = right edge)
    int row = kSpawnRow;  // the piece's row 0 sits on board row row

    bool collidesAt(int c, int r, int rot, const int* rows) const { return collides(type, rot, c, r, rows); }
    bool drop(const int* rows);             // one row down
    bool move(bool left, const int* rows);  // left: col + 1, right: col - 1
    bool setCol(int c, const int* rows);    // jump to a column
    bool setRow(int r, const int* rows);    // jump to a row
    // Clockwise, with the I piece's column offset, then kicks: rise 0, 1, 2 and within each shift
    // 1, 2, 3, first toward the right edge (-shift) then the left (+shift).
    bool rotate(const int* rows);
    int landingRow(const int* rows) const;  // the lowest row reached by dropping straight down
    std::pair<int, int> extent() const { return shapeExtent(type, rotation); }
};

// What one clear pass removed.
struct ClearResult {
    int from = 0;      // the lowest full row, where removal started (meaningless when count is 0)
    int count = 0;     // consecutive full rows removed from there
    int specials = 0;  // special cells among the removed rows
};

// The settled cells: row masks plus, per row, the mask of its special cells (digit 2 of a layout).
struct RowBoard {
    std::array<int, kRows> rows{};      // row masks, index = row
    std::array<int, kRows> specials{};  // per row, the mask of its special cells

    void clear();  // every row empty
    // Lays out preset rows, bottom first; characters other than '0' set cells, '2' (any digit but 1)
    // marks a special cell. Rows past the top are ignored.
    void setPreset(const std::vector<std::string>& preset);
    // Whether a piece at this row may lock at all: in the timed mode not above row 13, else not
    // above row 19.
    static bool underCeiling(int row, int mode);
    // ORs the piece's cells into the rows, bottom to top; false when a set shape row would go above
    // row 19 (the cells below it stay placed).
    bool place(const Piece& piece);
    // Removes the consecutive full rows starting at the lowest full one and drops the rows above; a
    // full row above a non-full one stays until the next pass.
    ClearResult clearPass();
    int lowestEmptyRow() const;  // the lowest row whose mask is 0, or -1 when every row holds a cell
    // Locks a piece as the board does: ceiling test, place, clear pass. locked is false when the piece
    // may not lock (the game is over).
    struct LockResult {
        bool locked = false;
        ClearResult cleared;
    };
    LockResult lock(const Piece& piece, int mode);
    bool operator==(const RowBoard&) const = default;  // same cells and special cells
};

// A layout row string to its row mask: the character at index i of a string of length n sets bit
// n - 1 - i when it is not '0'.
int rowMaskOf(const std::string& row);
// The special cells of a layout row: characters other than '0' and '1'.
int specialMaskOf(const std::string& row);

}  // namespace blocks
