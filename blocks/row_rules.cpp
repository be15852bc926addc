/*
 * Keeps the falling-blocks board as one integer per row, so collision is a bitwise AND, placing is
 * an OR and a full row is one comparison. The shape table feeds collides(), which Piece's moves
 * ask before they change anything; a refused move therefore leaves the piece as it was. When a
 * piece has come to rest, RowBoard::lock() checks the ceiling, merges the cells and runs one clear
 * pass. The rows and their special-cell masks are shifted together, so both arrays keep describing
 * the same cells.
 */
#include "blocks/row_rules.h"

#include <algorithm>
#include <bit>

namespace blocks {

const int kShapeMasks[kTypes][kRotations][4] = {
    {{3, 3, 0, 0}, {3, 3, 0, 0}, {3, 3, 0, 0}, {3, 3, 0, 0}},    // O
    {{2, 7, 0, 0}, {1, 3, 1, 0}, {7, 2, 0, 0}, {2, 3, 2, 0}},    // T
    {{1, 1, 1, 1}, {15, 0, 0, 0}, {1, 1, 1, 1}, {15, 0, 0, 0}},  // I
    {{3, 2, 2, 0}, {4, 7, 0, 0}, {1, 1, 3, 0}, {7, 1, 0, 0}},    // L
    {{3, 1, 1, 0}, {7, 4, 0, 0}, {2, 2, 3, 0}, {1, 7, 0, 0}},    // J
    {{3, 6, 0, 0}, {2, 3, 1, 0}, {3, 6, 0, 0}, {2, 3, 1, 0}},    // Z
    {{6, 3, 0, 0}, {1, 3, 2, 0}, {6, 3, 0, 0}, {1, 3, 2, 0}},    // S
};

const int kRotationOffsets[kTypes][kRotations] = {
    {0, 0, 0, 0}, {0, 0, 0, 0}, {-1, 1, -1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
};

static bool validShape(int type, int rotation) {
    return type >= 0 && type < kTypes && rotation >= 0 && rotation < kRotations;
}

int shapeMask(int type, int rotation, int i) {
    if (!validShape(type, rotation) || i < 0 || i > 3) return 0;
    return kShapeMasks[type][rotation][i];
}

bool collides(int type, int rotation, int col, int row, const int* rows) {
    if (row < 0 || col < 0) return true;
    // A column shift this large puts every cell past the left edge.
    if (col >= kColumns) return true;
    // A shifted mask of 1024 or more has a cell past column 9. The flat I (15) fits at column 6,
    // giving 960, but not at column 7, giving 1920.
    for (int i = 3; i >= 0; --i) {
        int m = shapeMask(type, rotation, i) << col;
        if (m >= 1 << kColumns) return true;
        // The row test comes first because rows holds only 20 entries and a spawning piece reaches
        // beyond them.
        if (row + i <= kTopRow && (m & rows[row + i])) return true;
    }
    return false;
}

std::pair<int, int> shapeExtent(int type, int rotation) {
    int height = 0, width = 0;
    for (int i = 0; i < 4; ++i) {
        int m = shapeMask(type, rotation, i);
        if (m == 0) continue;
        height = i + 1;
        // bit_width is the highest set column plus one, so mask 4 counts as three columns wide
        // even with its lower two empty.
        width = std::max(width, static_cast<int>(std::bit_width(static_cast<unsigned>(m))));
    }
    return {height, width};
}

bool Piece::drop(const int* rows) {
    return setRow(row - 1, rows);
}

bool Piece::move(bool left, const int* rows) {
    return setCol(left ? col + 1 : col - 1, rows);
}

bool Piece::setCol(int c, const int* rows) {
    if (collidesAt(c, row, rotation, rows)) return false;
    col = c;
    return true;
}

bool Piece::setRow(int r, const int* rows) {
    if (collidesAt(col, r, rotation, rows)) return false;
    row = r;
    return true;
}

bool Piece::rotate(const int* rows) {
    if (!validShape(type, rotation)) return false;
    int next = (rotation + 1) % kRotations;
    int base = col + kRotationOffsets[type][rotation];
    // Column, row and rotation are committed together, and only after the target has been tested
    // in the new rotation.
    auto take = [&](int c, int r) {
        if (collidesAt(c, r, next, rows)) return false;
        col = c, row = r, rotation = next;
        return true;
    };
    // The unkicked turn wins if it fits. Otherwise up to 18 kicks follow and the first that fits
    // is taken, so the loop order decides where the piece ends up.
    if (take(base, row)) return true;
    for (int rise = 0; rise <= 2; ++rise)
        for (int shift = 1; shift <= 3; ++shift)
            if (take(base - shift, row + rise) || take(base + shift, row + rise)) return true;
    return false;
}

// The loop ends at row 0 at the latest, since collides() refuses negative rows.
int Piece::landingRow(const int* rows) const {
    int r = row;
    while (!collidesAt(col, r - 1, rotation, rows)) --r;
    return r;
}

void RowBoard::clear() {
    rows.fill(0);
    specials.fill(0);
}

int rowMaskOf(const std::string& row) {
    int mask = 0;
    int n = static_cast<int>(row.size());
    // The leftmost character becomes the highest bit: "0000000011" gives 3. The bound of 31 keeps
    // the shift inside a positive int.
    for (int i = 0; i < n && n - 1 - i < 31; ++i)
        if (row[i] != '0') mask |= 1 << (n - 1 - i);
    return mask;
}

int specialMaskOf(const std::string& row) {
    int mask = 0;
    int n = static_cast<int>(row.size());
    for (int i = 0; i < n && n - 1 - i < 31; ++i)
        if (row[i] != '0' && row[i] != '1') mask |= 1 << (n - 1 - i);
    return mask;
}

// Rows beyond the end of the preset keep their old cells, so an empty start needs clear() first.
void RowBoard::setPreset(const std::vector<std::string>& preset) {
    for (size_t i = 0; i < preset.size() && i < rows.size(); ++i) {
        rows[i] = rowMaskOf(preset[i]);
        specials[i] = specialMaskOf(preset[i]);
    }
}

bool RowBoard::underCeiling(int row, int mode) {
    return row <= (mode == kModeTimed ? 13 : kTopRow);
}

bool RowBoard::place(const Piece& piece) {
    for (int i = 0; i < 4; ++i) {
        int m = shapeMask(piece.type, piece.rotation, i);
        if (piece.row + i > kTopRow) {
            if (m != 0) return false;
            continue;
        }
        rows[piece.row + i] |= m << piece.col;
    }
    return true;
}

// With rows 2, 3 and 5 full, this pass removes 2 and 3; old row 5 becomes row 3 and waits for
// another call.
ClearResult RowBoard::clearPass() {
    ClearResult result;
    int j = 0;
    while (j < kRows && rows[j] != kFullRow) ++j;
    if (j == kRows) return result;
    result.from = j;
    while (j + result.count < kRows && rows[j + result.count] == kFullRow) {
        result.specials += std::popcount(static_cast<unsigned>(specials[j + result.count]));
        ++result.count;
    }
    // Going upward reads each source row before it is overwritten. The top count rows have no
    // source and become empty.
    for (int k = j; k < kRows; ++k) {
        int from = k + result.count;
        rows[k] = from < kRows ? rows[from] : 0;
        specials[k] = from < kRows ? specials[from] : 0;
    }
    return result;
}

int RowBoard::lowestEmptyRow() const {
    for (int r = 0; r < kRows; ++r)
        if (rows[r] == 0) return r;
    return -1;
}

RowBoard::LockResult RowBoard::lock(const Piece& piece, int mode) {
    LockResult result;
    // A piece over the ceiling leaves the board untouched, while one that fails in place() may
    // leave its lower cells behind.
    if (!underCeiling(piece.row, mode) || !place(piece)) return result;
    result.locked = true;
    result.cleared = clearPass();
    return result;
}

}  // namespace blocks
