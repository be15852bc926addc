#include "slide/board.h"

#include <algorithm>
#include <vector>

namespace slide {

bool validSize(int n) {
    return n >= kMinSize && n <= kMaxSize;
}

int homeNumber(int n, int c, int r) {
    if (c == n - 1 && r == 0) return 0;
    return (n - 1 - r) * n + c + 1;
}

Board::Board(int n) : n_(std::clamp(n, kMinSize, kMaxSize)) {
    for (int c = 0; c < n_; ++c)
        for (int r = 0; r < n_; ++r) cells_[c][r] = homeNumber(n_, c, r);
}

std::optional<Board> Board::fromLine(int n, std::span<const int> numbers) {
    if (!validSize(n) || numbers.size() != static_cast<size_t>(n * n)) return std::nullopt;
    std::vector<bool> seen(numbers.size(), false);
    for (int v : numbers) {
        if (v < 0 || v >= n * n || seen[v]) return std::nullopt;
        seen[v] = true;
    }
    Board b(n);
    for (int k = 0; k < n * n; ++k) b.cells_[k / n][k % n] = numbers[k];
    return b;
}

int Board::getNum(int c, int r) const {
    if (c < 0 || c >= n_ || r < 0 || r >= n_) return 0;
    return cells_[c][r];
}

void Board::setNum(int c, int r, int number) {
    if (c < 0 || c >= n_ || r < 0 || r >= n_) return;
    cells_[c][r] = number;
}

Cell Board::findBlank() const {
    Cell blank;
    for (int c = 0; c < n_; ++c)
        for (int r = 0; r < n_; ++r)
            if (cells_[c][r] == 0) blank = {c, r};
    return blank;
}

int Board::slideInto(int c, int r, int fc, int fr) {
    cells_[c][r] = cells_[fc][fr];
    cells_[fc][fr] = 0;
    return cells_[c][r] == homeNumber(n_, c, r) ? kMovedHome : kMoved;
}

// Each move walks the board in its own order so that, once a tile has slid, the scan meets the
// blank again at its new cell and carries on with the distance that is left.

// The one rule of the four moves. At each blank of the scan, as long as the distance lasts, the tile
// next to it on the side it comes from slides in; the scan then meets the blank again one cell on.
// vertical: lines are columns and the distance is the row distance; from +1: the tile comes from the
// next cell (r + 1 or c + 1) and the scan runs upwards, -1 mirrors both.
int Board::slideLine(bool vertical, int from) {
    int& distance = vertical ? rowDistance : colDistance;
    int result = kNothingMoved;
    for (int line = 0; line < n_; ++line) {
        for (int i = 0; i < n_; ++i) {
            int along = from > 0 ? i : n_ - 1 - i;
            int c = vertical ? line : along, r = vertical ? along : line;
            if (cells_[c][r] != 0) continue;
            int fc = vertical ? c : c + from, fr = vertical ? r + from : r;
            bool inside = fc >= 0 && fc < n_ && fr >= 0 && fr < n_;
            for (int k = 0; k < distance;) {
                --distance;
                if (inside && cells_[fc][fr] != 0) {
                    result = slideInto(c, r, fc, fr);
                    break;
                }
                ++k;
            }
        }
    }
    return result;
}

int Board::downColAdd() {
    return slideLine(true, +1);
}
int Board::upColAdd() {
    return slideLine(true, -1);
}
int Board::leftRowAdd() {
    return slideLine(false, +1);
}
int Board::rightRowAdd() {
    return slideLine(false, -1);
}

int Board::play(Move move) {
    switch (move) {
        case Move::Down:
            return downColAdd();
        case Move::Up:
            return upColAdd();
        case Move::Left:
            return leftRowAdd();
        case Move::Right:
            return rightRowAdd();
    }
    return kNothingMoved;
}

HomeMask Board::checkOut() const {
    HomeMask mask{};
    for (int c = 0; c < n_; ++c)
        for (int r = 0; r < n_; ++r) mask[c][r] = cells_[c][r] == homeNumber(n_, c, r);
    return mask;
}

bool Board::hadOver() const {
    for (int c = 0; c < n_; ++c)
        for (int r = 0; r < n_; ++r)
            if (cells_[c][r] != homeNumber(n_, c, r)) return false;
    return true;
}

}  // namespace slide
