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

int Board::downColAdd() {
    int result = kNothingMoved;
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r) {
            if (cells_[c][r] != 0) continue;
            for (int k = 0; k < rowDistance;) {
                --rowDistance;
                if (r + 1 < n_ && cells_[c][r + 1] != 0) {
                    result = slideInto(c, r, c, r + 1);
                    break;
                }
                ++k;
            }
        }
    }
    return result;
}

int Board::upColAdd() {
    int result = kNothingMoved;
    for (int c = 0; c < n_; ++c) {
        for (int r = n_ - 1; r >= 0; --r) {
            if (cells_[c][r] != 0) continue;
            for (int k = 0; k < rowDistance;) {
                --rowDistance;
                if (r - 1 >= 0 && cells_[c][r - 1] != 0) {
                    result = slideInto(c, r, c, r - 1);
                    break;
                }
                ++k;
            }
        }
    }
    return result;
}

int Board::leftRowAdd() {
    int result = kNothingMoved;
    for (int r = 0; r < n_; ++r) {
        for (int c = 0; c < n_; ++c) {
            if (cells_[c][r] != 0) continue;
            for (int k = 0; k < colDistance;) {
                --colDistance;
                if (c + 1 < n_ && cells_[c + 1][r] != 0) {
                    result = slideInto(c, r, c + 1, r);
                    break;
                }
                ++k;
            }
        }
    }
    return result;
}

int Board::rightRowAdd() {
    int result = kNothingMoved;
    for (int r = 0; r < n_; ++r) {
        for (int c = n_ - 1; c >= 0; --c) {
            if (cells_[c][r] != 0) continue;
            for (int k = 0; k < colDistance;) {
                --colDistance;
                if (c - 1 >= 0 && cells_[c - 1][r] != 0) {
                    result = slideInto(c, r, c - 1, r);
                    break;
                }
                ++k;
            }
        }
    }
    return result;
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
