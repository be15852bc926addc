/*
 * Keeps the grid as colour numbers with a parallel array of selection flags, and carries a tap
 * through them. findAllSame marks a group, removeSelected empties what is marked, and settle
 * closes the gaps and lists each move so that a caller can repeat it on its own copy. Flags and
 * the order list outlive a search, so initAllStarSelected has to run before a fresh one. The score
 * and level functions use no board at all.
 */
#include "star/board.h"

#include <algorithm>
#include <climits>

namespace star {

namespace {
// Flood-fill neighbour order: left, right, up, down.
constexpr Cell kNeighbours[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
}  // namespace

int minimumGroup(Rules rules) {
    return rules == Rules::Endless ? 2 : 3;
}

int colourOfDraw(int draw) {
    static constexpr int kByDraw[kColourCount] = {Yellow, Blue, Green, Purple, Red};
    return draw >= 0 && draw < kColourCount ? kByDraw[draw] : Yellow;
}

int coloursForLevel(int level) {
    return level <= 3 ? 4 : 5;
}

int moveScore(int n) {
    // Equals the sum of starLabelValue(1) to starLabelValue(n), so the labels of a group add up to
    // its score: for n = 3, 30 + 15 = 45 = 5 + 15 + 25.
    return 10 * n * (n - 1) / 2 + 5 * n;
}

int starLabelValue(int k) {
    return k > 0 ? 10 * k - 5 : 0;
}

int endBonus(int left) {
    // The upper limit keeps the bonus from going negative: 10 stars give 0, while 11 would give
    // 2000 - 2420 = -420.
    return left >= 0 && left <= 10 ? 2000 - 20 * left * left : 0;
}

int getScoreByLevel(int level) {
    if (level == 1) return 1000;
    if (level == 2) return 2500;
    if (level >= 3 && level <= 10) return (level - 2) * 2500 + 3000;
    // Worked in 64 bits and held at the top of int, so no level, however large, wraps its target.
    const long long target = (static_cast<long long>(level) - 10) * 4000 + 27000;
    return static_cast<int>(std::min<long long>(target, INT_MAX));
}

Board::Board() {
    for (auto& column : cells_) column.fill(kNoStar);
}

Board Board::fromColumns(std::span<const int> values, int empty) {
    Board board;
    for (size_t i = 0; i < values.size() && i < kBoardSize * kBoardSize; ++i) {
        const int v = values[i];
        // Entry 37 lands in column 3, row 7. A short list leaves the remaining cells empty, and
        // entries past the hundredth are ignored.
        if (v != empty) board.set(static_cast<int>(i) / kBoardSize, static_cast<int>(i) % kBoardSize, v);
    }
    return board;
}

bool Board::inside(int column, int row) {
    return column >= 0 && column < kBoardSize && row >= 0 && row < kBoardSize;
}

int Board::colour(int column, int row) const {
    return inside(column, row) ? cells_[column][row] : kNoStar;
}

void Board::set(int column, int row, int colour) {
    if (!inside(column, row)) return;
    // The flag is dropped with the old content, so a new star never starts out selected.
    cells_[column][row] = colour >= 0 && colour < kColourCount ? colour : kNoStar;
    selected_[column][row] = false;
}

int Board::totalStarNum() const {
    int n = 0;
    for (const auto& column : cells_)
        for (int v : column) n += v != kNoStar;
    return n;
}

void Board::initAllStarSelected() {
    for (auto& column : selected_) column.fill(false);
    order_.clear();
}

bool Board::isSelected(int column, int row) const {
    return inside(column, row) && selected_[column][row];
}

int Board::findAllSame(int column, int row) {
    if (!hasStar(column, row)) return -1;
    if (!selected_[column][row]) order_.push_back({column, row});
    // Marked before the recursion, so neighbours cannot lead back here and the search ends. A call
    // on an already selected star still counts that star, but does not list it again.
    selected_[column][row] = true;
    int count = 1;
    for (Cell d : kNeighbours) {
        const int c = column + d.column, r = row + d.row;
        if (!inside(c, r) || cells_[c][r] != cells_[column][row] || selected_[c][r]) continue;
        count += findAllSame(c, r);
    }
    return count;
}

std::vector<Cell> Board::removeSelected() {
    std::vector<Cell> removed;
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r)
            if (selected_[c][r] && cells_[c][r] != kNoStar) {
                removed.push_back({c, r});
                cells_[c][r] = kNoStar;
                selected_[c][r] = false;
            }
    return removed;
}

void Board::moveStar(Cell from, Cell to, std::vector<StarMove>& moves) {
    // The two cells must differ, or clearing the source would wipe the star just written.
    cells_[to.column][to.row] = cells_[from.column][from.row];
    selected_[to.column][to.row] = selected_[from.column][from.row];
    cells_[from.column][from.row] = kNoStar;
    selected_[from.column][from.row] = false;
    moves.push_back({from, to});
}

std::vector<StarMove> Board::settle() {
    std::vector<StarMove> moves;
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r) {
            if (cells_[c][r] != kNoStar) continue;
            // Takes the nearest star above, so a column keeps its order: stars in rows 0, 3 and 5
            // end in rows 0, 1 and 2.
            for (int k = r + 1; k < kBoardSize; ++k)
                if (cells_[c][k] != kNoStar) {
                    moveStar({c, k}, {c, r}, moves);
                    break;
                }
        }
    for (int j = 0; j < kBoardSize; ++j) {
        // After the fall, an empty bottom cell means the whole column is empty. A star that both
        // falls and shifts is listed twice, so the moves must be replayed in order.
        if (cells_[j][0] != kNoStar) continue;
        for (int k = j + 1; k < kBoardSize; ++k) {
            if (cells_[k][0] == kNoStar) continue;
            for (int r = 0; r < kBoardSize; ++r)
                if (cells_[k][r] != kNoStar) moveStar({k, r}, {j, r}, moves);
            // One column fills one gap; the column it left is filled when j gets there. With
            // columns 0, 2 and 3 in use, 2 goes to 1, then 3 to 2.
            break;
        }
    }
    return moves;
}

bool Board::isSettled() const {
    bool emptyColumnSeen = false;
    for (int c = 0; c < kBoardSize; ++c) {
        bool gap = false;
        for (int r = 0; r < kBoardSize; ++r) {
            if (cells_[c][r] == kNoStar)
                gap = true;
            else if (gap || emptyColumnSeen)
                return false;
        }
        if (cells_[c][0] == kNoStar) emptyColumnSeen = true;
    }
    return true;
}

bool Board::hasTouchingPair() const {
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r) {
            const int v = cells_[c][r];
            if (v == kNoStar) continue;
            // Looking right and up is enough, since a pair to the left or below was tested from
            // its other star.
            if ((c + 1 < kBoardSize && cells_[c + 1][r] == v) ||
                (r + 1 < kBoardSize && cells_[c][r + 1] == v))
                return true;
        }
    return false;
}

bool Board::isFinish(Rules rules) {
    if (rules == Rules::Endless) return !hasTouchingPair();
    // Flags stay set across the walk, so each group is measured once, by the first neighbour that
    // reaches it; later calls inside a measured group count only themselves.
    initAllStarSelected();
    bool over = true;
    for (int c = 0; c < kBoardSize && over; ++c)
        for (int r = 0; r < kBoardSize && over; ++r) {
            if (cells_[c][r] == kNoStar) continue;
            for (Cell d : kNeighbours)
                if (hasStar(c + d.column, r + d.row) && findAllSame(c + d.column, r + d.row) > 2) {
                    over = false;
                    break;
                }
        }
    // The caller's own selection is lost here too, so a group has to be marked again after this
    // test.
    initAllStarSelected();
    return over;
}

}  // namespace star
