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

constexpr size_t kLookAhead = 10;  // places of the current piece tried with the next one

// Cells of a row mask, by table: the bot counts them for every board it weighs.
struct RowCells {
    int n[1 << kColumns];
    constexpr RowCells() : n() {
        for (int m = 1; m < (1 << kColumns); ++m) n[m] = n[m >> 1] + (m & 1);
    }
};
constexpr RowCells kRowCells;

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
// row into free cells, each followed by the fall it allows. A slide that ends where a straight drop
// could come down adds nothing new and is skipped.
void restingPlaces(int type, const RowBoard& board, std::vector<Piece>& out) {
    out.clear();
    const int* rows = board.rows.data();
    constexpr int kNone = -1;
    int straight[blocks::kRotations][kColumns];
    bool seen[blocks::kRotations][kColumns][blocks::kSpawnRow + 1] = {};
    auto add = [&](const Piece& p) {
        if (!seen[p.rotation][p.col][p.row]) seen[p.rotation][p.col][p.row] = true, out.push_back(p);
    };
    int rotations = distinctRotations(type);
    for (int rot = 0; rot < rotations; ++rot)
        for (int col = 0; col < kColumns; ++col) {
            Piece p{type, rot, col, blocks::kTopRow + 1};
            straight[rot][col] = p.collidesAt(col, p.row, rot, rows) ? kNone : p.landingRow(rows);
        }
    for (int rot = 0; rot < rotations; ++rot) {
        for (int col = 0; col < kColumns; ++col) {
            if (straight[rot][col] == kNone) continue;
            Piece p{type, rot, col, straight[rot][col]};
            add(p);
            for (int dir : {-1, 1}) {
                Piece s = p;
                while (!s.collidesAt(s.col + dir, s.row, rot, rows)) {
                    s.col += dir;
                    if (straight[rot][s.col] != kNone && straight[rot][s.col] <= s.row) continue;
                    Piece fallen = s;
                    fallen.row = fallen.landingRow(rows);
                    add(fallen);
                }
            }
        }
    }
}

// How good a board is to build on: low, flat, few covered holes.
double shapeValue(const RowBoard& board) {
    // From the top down: a column's height is set where its first cell appears, and every empty cell
    // under a cell above is a hole.
    int heights[kColumns] = {};
    int holes = 0;
    int covered = 0;
    for (int r = kRows - 1; r >= 0; --r) {
        int row = board.rows[r];
        for (int fresh = row & ~covered; fresh; fresh &= fresh - 1)
            heights[std::countr_zero(static_cast<unsigned>(fresh))] = r + 1;
        covered |= row;
        holes += kRowCells.n[covered & ~row & blocks::kFullRow];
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
        int n = kRowCells.n[board.rows[r] & blocks::kFullRow];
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
    auto progressOf = [&](const Outcome& o) { return level.lineTask ? o.rows : o.specials; };
    // What one lock brings toward the task.
    auto gain = [&](const Outcome& o) {
        return level.lineTask ? o.rows * 6.0 + pointsFor(o.rows) * 0.05 : o.specials * 8.0 + o.rows * 1.5;
    };
    struct Candidate {
        Piece piece;
        RowBoard board;
        Outcome outcome;
        double shallow;  // its own gain and the board it leaves
    };
    std::vector<Piece> first, second;
    std::vector<Candidate> candidates;
    const int maxPieces = level.steps + 1;  // the first piece costs no step
    for (int k = 1; k <= maxPieces; ++k) {
        int stepsLeft = level.steps - (k - 1);
        restingPlaces(current, board, first);
        candidates.clear();
        for (const auto& p : first) {
            Candidate c{p, board, {}, 0};
            c.outcome = lockInto(c.board, p);
            if (!c.outcome.locked) continue;
            c.shallow = gain(c.outcome) + shapeValue(c.board);
            candidates.push_back(c);
        }
        // Only the most promising places are looked at with the next piece.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.shallow > b.shallow; });
        if (candidates.size() > kLookAhead) candidates.resize(kLookAhead);
        double best = -std::numeric_limits<double>::infinity();
        Piece chosen{};
        bool any = false;
        for (const auto& c : candidates) {
            int progress1 = result.progress + progressOf(c.outcome);
            double value;
            if (progress1 >= level.target) {
                bool wins = lineScore + pointsFor(c.outcome.rows) + 50 * stepsLeft >= level.star1;
                value = wins ? 1e6 + stepsLeft : -1e5;
            } else {
                double bestNext = -1e5;
                restingPlaces(next, c.board, second);
                for (const auto& q : second) {
                    RowBoard b2 = c.board;
                    Outcome o2 = lockInto(b2, q);
                    if (!o2.locked) continue;
                    bool done = progress1 + progressOf(o2) >= level.target;
                    bestNext = std::max(bestNext, gain(o2) + shapeValue(b2) + (done ? 50.0 : 0.0));
                }
                value = gain(c.outcome) + bestNext;
            }
            if (!any || value > best) best = value, chosen = c.piece, any = true;
        }
        if (!any) return result;  // no piece can lock: the game is over
        Outcome o = lockInto(board, chosen);
        result.placements.push_back({chosen.type, chosen.rotation, chosen.col, chosen.row});
        result.pieces = k;
        lineScore += pointsFor(o.rows);
        result.progress += progressOf(o);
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
