#include "tools/blockslevels/bot.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace blockslevels {

using blocks::kColumns;
using blocks::kRows;
using blocks::Piece;
using blocks::RowBoard;

int pointsFor(int rows) {
    static const int kPoints[] = {0, 10, 30, 60, 100};
    return kPoints[std::clamp(rows, 0, 4)];
}

PieceDealer::PieceDealer(uint64_t seed) : bits_(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL) {}

int PieceDealer::next() {
    return static_cast<int>((bits_.next() >> 33) % blocks::kTypes);
}

namespace {

// Rotations that give different shapes, so the search does not try a shape twice.
int distinctRotations(int type) {
    switch (type) {
        case 0:
            return 1;
        case 2:
        case 5:
        case 6:
            return 2;
        default:
            return 4;
    }
}

// Every resting place of a piece: straight drops from above the board, then slides along the landing
// row into free cells, each followed by the fall it allows.
void restingPlaces(int type, const RowBoard& board, std::vector<Piece>& out) {
    out.clear();
    const int* rows = board.rows.data();
    auto seen = [&](const Piece& p) {
        for (const auto& q : out)
            if (q.rotation == p.rotation && q.col == p.col && q.row == p.row) return true;
        return false;
    };
    for (int rot = 0; rot < distinctRotations(type); ++rot) {
        for (int col = 0; col < kColumns; ++col) {
            Piece p{type, rot, col, blocks::kTopRow + 1};
            if (p.collidesAt(col, p.row, rot, rows)) continue;
            p.row = p.landingRow(rows);
            if (!seen(p)) out.push_back(p);
            for (int dir : {-1, 1}) {
                Piece s = p;
                while (!s.collidesAt(s.col + dir, s.row, rot, rows)) {
                    s.col += dir;
                    Piece fallen = s;
                    fallen.row = fallen.landingRow(rows);
                    if (fallen.row != p.row || fallen.col != p.col) {
                        if (!seen(fallen)) out.push_back(fallen);
                    }
                }
            }
        }
    }
}

// How good a board is to build on: low, flat, few covered holes.
double shapeValue(const RowBoard& board) {
    int heights[kColumns] = {};
    int holes = 0;
    for (int c = 0; c < kColumns; ++c) {
        int bit = 1 << c;
        int top = 0;
        for (int r = kRows - 1; r >= 0; --r)
            if (board.rows[r] & bit) {
                top = r + 1;
                break;
            }
        heights[c] = top;
        for (int r = 0; r < top; ++r)
            if (!(board.rows[r] & bit)) ++holes;
    }
    int aggregate = 0, bumps = 0, maxHeight = 0;
    for (int c = 0; c < kColumns; ++c) {
        aggregate += heights[c];
        maxHeight = std::max(maxHeight, heights[c]);
        if (c > 0) bumps += std::abs(heights[c] - heights[c - 1]);
    }
    // Rows close to full are worth finishing.
    double fill = 0;
    for (int r = 0; r < kRows; ++r) {
        int n = std::popcount(static_cast<unsigned>(board.rows[r]));
        fill += n * n;
    }
    double danger = maxHeight > 15 ? (maxHeight - 15) * 40.0 : 0;
    return -0.51 * aggregate - 0.36 * holes * 2.0 - 0.18 * bumps + 0.02 * fill - danger;
}

struct Outcome {
    bool locked = false;
    int rows = 0;
    int specials = 0;
};

Outcome lockInto(RowBoard& board, const Piece& p) {
    auto r = board.lock(p, blocks::kModeLevel);
    if (!r.locked) return {};
    Outcome o{true, r.cleared.count, r.cleared.specials};
    return o;
}

}  // namespace

GameResult playLevel(const LevelRules& level, uint64_t seed) {
    GameResult result;
    RowBoard board;
    board.setPreset(level.rows);
    PieceDealer dealer(seed);
    int current = dealer.next();
    int next = dealer.next();
    int lineScore = 0;
    std::vector<Piece> first, second;
    const int maxPieces = level.steps + 1;  // the first piece costs no step
    for (int k = 1; k <= maxPieces; ++k) {
        int stepsLeft = level.steps - (k - 1);
        restingPlaces(current, board, first);
        double best = -std::numeric_limits<double>::infinity();
        Piece chosen{};
        bool any = false;
        for (const auto& p : first) {
            RowBoard b1 = board;
            Outcome o1 = lockInto(b1, p);
            if (!o1.locked) continue;
            int progress1 = result.progress + (level.lineTask ? o1.rows : o1.specials);
            double gain1 = level.lineTask ? o1.rows * 6.0 + pointsFor(o1.rows) * 0.05
                                          : o1.specials * 8.0 + o1.rows * 1.5;
            double value;
            if (progress1 >= level.target) {
                bool wins = lineScore + pointsFor(o1.rows) + 50 * stepsLeft >= level.star1;
                value = wins ? 1e6 + stepsLeft : -1e5;
            } else {
                double bestNext = -1e5;
                restingPlaces(next, b1, second);
                for (const auto& q : second) {
                    RowBoard b2 = b1;
                    Outcome o2 = lockInto(b2, q);
                    if (!o2.locked) continue;
                    int progress2 = progress1 + (level.lineTask ? o2.rows : o2.specials);
                    double gain2 = level.lineTask ? o2.rows * 6.0 + pointsFor(o2.rows) * 0.05
                                                  : o2.specials * 8.0 + o2.rows * 1.5;
                    double v = gain2 + shapeValue(b2) + (progress2 >= level.target ? 50.0 : 0.0);
                    bestNext = std::max(bestNext, v);
                }
                value = gain1 + bestNext;
            }
            if (!any || value > best) best = value, chosen = p, any = true;
        }
        if (!any) return result;  // no piece can lock: the game is over
        Outcome o = lockInto(board, chosen);
        result.placements.push_back({chosen.type, chosen.rotation, chosen.col, chosen.row});
        result.pieces = k;
        lineScore += pointsFor(o.rows);
        result.progress += level.lineTask ? o.rows : o.specials;
        if (result.progress >= level.target) {
            result.score = lineScore + 50 * stepsLeft;
            result.won = result.score >= level.star1;
            return result;
        }
        current = next;
        next = dealer.next();
    }
    result.score = lineScore;
    return result;
}

}  // namespace blockslevels
