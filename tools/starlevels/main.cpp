// starlevels OUT_FILE [--report]: writes the C++ source of the 75 star level boards. Levels 1–3
// are drawn by hand; the other 72 are built backwards from an empty board: each step inserts a group
// of three or more stars of one colour so that clearing that group, and letting the board settle,
// gives the previous board back. Reversing the steps therefore clears the board. A pool of such
// boards is measured by random play, and levels 4–75 take boards whose clear rate falls level by
// level. Twelve boards then get an empty column left of a full one, placed so that the first clear
// closes it. The seed and the
// generator are fixed, so every run writes the same bytes. --report prints each level's difficulty
// figures (see README.md) to standard output.

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/common/rng.h"

namespace {

constexpr int kSize = 10;
constexpr int kLevels = 75;
constexpr int kEmpty = 6;  // an empty cell in the level data
constexpr uint64_t kSeed = 0x57a2b0a2d5eedULL;
constexpr uint64_t kPlaySeed = 0x9a7d0c1e4bULL;  // the random play that measures the candidates
constexpr int kPoolSize = 288;                   // four candidates per generated level
constexpr int kPlaysPerCandidate = 1000;
constexpr double kEasiestPlan = -1.0;  // the pool's plans run from here to 1, the hardest
// Clear rates aimed at: the first block, the second, the last.
constexpr double kFirstBlockRate = 0.75, kSecondBlockRate = 0.55, kLastBlockRate = 0.02;

using tools::Rng;

// The non-empty columns from the left, each listed from the bottom.
using Columns = std::vector<std::vector<int>>;
// A full grid [column][row], kEmpty where there is no star.
using Grid = std::array<std::array<int, kSize>, kSize>;

Grid gridOf(const Columns& cols) {
    Grid g;
    for (auto& column : g) column.fill(kEmpty);
    for (size_t c = 0; c < cols.size(); ++c)
        for (size_t r = 0; r < cols[c].size(); ++r) g[c][r] = cols[c][r];
    return g;
}

Columns columnsOf(const Grid& g) {
    Columns cols;
    for (int c = 0; c < kSize; ++c) {
        std::vector<int> col;
        for (int r = 0; r < kSize; ++r)
            if (g[c][r] != kEmpty) col.push_back(g[c][r]);
        if (!col.empty()) cols.push_back(col);
    }
    return cols;
}

// Cells of the same colour orthogonally connected to [c][r].
std::bitset<kSize * kSize> groupAt(const Grid& g, int c, int r) {
    std::bitset<kSize * kSize> seen;
    std::vector<std::pair<int, int>> todo = {{c, r}};
    const int colour = g[c][r];
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= kSize || y >= kSize || g[x][y] != colour || seen[x * kSize + y]) continue;
        seen[x * kSize + y] = true;
        todo.push_back({x - 1, y});
        todo.push_back({x + 1, y});
        todo.push_back({x, y - 1});
        todo.push_back({x, y + 1});
    }
    return seen;
}

// Labels each star with its group: groups of three or more (the moves a player has) get 0..n−1 and
// n is returned; smaller groups get labels from 100 up, which no move picks.
int labelGroups(const Grid& g, std::array<int, kSize * kSize>& label) {
    label.fill(-1);
    int moves = 0, small = kSize * kSize;
    std::vector<int> todo, members;
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) {
            if (g[c][r] == kEmpty || label[c * kSize + r] != -1) continue;
            const int colour = g[c][r];
            todo.assign(1, c * kSize + r);
            members.clear();
            label[c * kSize + r] = -2;
            while (!todo.empty()) {
                const int at = todo.back();
                todo.pop_back();
                members.push_back(at);
                const int x = at / kSize, y = at % kSize;
                const std::pair<int, int> next[4] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (auto [nx, ny] : next)
                    if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && label[nx * kSize + ny] == -1 &&
                        g[nx][ny] == colour) {
                        label[nx * kSize + ny] = -2;
                        todo.push_back(nx * kSize + ny);
                    }
            }
            const int id = members.size() >= 3 ? moves++ : small++;
            for (int m : members) label[m] = id;
        }
    return moves;
}

int legalMoves(const Grid& g) {
    std::array<int, kSize * kSize> label;
    return labelGroups(g, label);
}

// Stars fall to the bottom of their columns and the non-empty columns close up to the left.
void settleInPlace(Grid& g) {
    int to = 0;
    for (int c = 0; c < kSize; ++c) {
        int height = 0;
        for (int r = 0; r < kSize; ++r)
            if (g[c][r] != kEmpty) g[c][height++] = g[c][r];
        if (height == 0) continue;
        for (int r = height; r < kSize; ++r) g[c][r] = kEmpty;
        if (to != c) g[to] = g[c], g[c].fill(kEmpty);
        ++to;
    }
}

// Share of random games that clear the board: each move clears a group of three or more chosen
// uniformly among those on the board, until none is left. The measure of a board's difficulty.
double clearRate(const Grid& start, int games, Rng& rng) {
    int cleared = 0;
    std::array<int, kSize * kSize> label;
    for (int game = 0; game < games; ++game) {
        Grid g = start;
        for (int moves; (moves = labelGroups(g, label)) > 0;) {
            const int pick = rng.below(moves);
            for (int i = 0; i < kSize * kSize; ++i)
                if (label[i] == pick) g[i / kSize][i % kSize] = kEmpty;
            settleInPlace(g);
        }
        cleared += g[0][0] == kEmpty;
    }
    return static_cast<double>(cleared) / games;
}

int starCount(const Columns& cols) {
    int n = 0;
    for (const auto& col : cols) n += static_cast<int>(col.size());
    return n;
}

// How a level is built: colours drawn from, group sizes inserted, stars aimed at, moves at the start.
struct Plan {
    int colours;
    int minGroup, maxGroup;
    int stars;
    int startMoves;
    int maxWidth;
    int choices;  // valid insertions compared per step; the one leaving the fewest moves wins
};

// The plan at difficulty t: 0 the gentlest of the original range, 1 the hardest; below 0 easier
// still (bigger groups, fewer stars), so the pool also holds boards for the first levels.
Plan planAt(double t) {
    const auto round = [](double x) { return static_cast<int>(x < 0 ? x - 0.5 : x + 0.5); };
    Plan p;
    p.colours = t <= 0.23 ? 3 : t <= 0.58 ? 4 : 5;
    p.minGroup = 3;
    p.maxGroup = 7 - round(t * 3.0);  // 8 at the easy end, 4 at the hard one
    p.stars = 71 + round(t * 6.0);
    p.startMoves = 8 - round(t * 6.0);
    p.maxWidth = kSize - 1;  // room for an empty column on any board
    p.choices = std::max(1, 1 + round(t * 7.0));
    return p;
}

// One inserted group: the cells it takes in the new board.
struct Insertion {
    Columns board;
    std::vector<std::pair<int, int>> cells;
};

// Tries once to insert a group of n stars of one colour; false when the attempt does not keep the
// reverse clear exact (the group would touch its own colour, or the board would overflow).
bool tryInsert(const Columns& old, int colour, int n, int maxWidth, Rng& rng, Insertion& out) {
    const int m = static_cast<int>(old.size());
    const int span = std::min(n, rng.between(1, 3));
    // Each spanned column of the new board is a fresh column or the next old one.
    const int at = rng.between(0, m);
    Columns board(old.begin(), old.begin() + at);
    std::vector<int> lengths(span, 1);
    for (int extra = n - span; extra > 0; --extra) ++lengths[rng.below(span)];
    int next = at;
    int prevLow = 0, prevHigh = 0;  // rows taken in the previous spanned column
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < span; ++i) {
        const bool fresh = next >= m || rng.below(3) == 0;
        std::vector<int> col = fresh ? std::vector<int>{} : old[next++];
        const int height = static_cast<int>(col.size());
        int low = 0;
        if (!fresh) {
            int lo = 0, hi = height;
            if (i > 0) lo = std::max(lo, prevLow - lengths[i] + 1), hi = std::min(hi, prevHigh - 1);
            if (lo > hi) return false;
            low = rng.between(lo, hi);
        }
        if (height + lengths[i] > kSize) return false;
        col.insert(col.begin() + low, lengths[i], colour);
        const int column = static_cast<int>(board.size());
        for (int r = low; r < low + lengths[i]; ++r) cells.push_back({column, r});
        board.push_back(col);
        prevLow = low, prevHigh = low + lengths[i];
    }
    board.insert(board.end(), old.begin() + next, old.end());
    if (static_cast<int>(board.size()) > maxWidth) return false;

    // The group a tap on it finds must be exactly the inserted cells, and clearing it must give the
    // old board back.
    Grid g = gridOf(board);
    std::bitset<kSize * kSize> inserted;
    for (auto [c, r] : cells) inserted[c * kSize + r] = true;
    if (groupAt(g, cells[0].first, cells[0].second) != inserted) return false;
    for (auto [c, r] : cells) g[c][r] = kEmpty;
    if (columnsOf(g) != old) return false;
    out = {board, cells};
    return true;
}

struct Built {
    Columns board;
    int steps = 0;
    int lastSpanLeft = 0, lastSpanRight = 0;  // columns of the first group to clear
};

// Builds one board by insertions until it holds the planned stars; false when it got stuck.
bool build(const Plan& plan, Rng& rng, Built& out) {
    Columns board;
    int steps = 0;
    Insertion last;
    while (starCount(board) < plan.stars) {
        int found = 0, fewest = 1 << 30;
        for (int attempt = 0; attempt < 400 && found < plan.choices; ++attempt) {
            const int colour = rng.below(plan.colours);
            const int n = rng.between(plan.minGroup, plan.maxGroup);
            Insertion option;
            if (!tryInsert(board, colour, n, plan.maxWidth, rng, option)) continue;
            ++found;
            const int moves = legalMoves(gridOf(option.board));
            if (moves < fewest) fewest = moves, last = option;
        }
        if (found == 0) return false;
        board = last.board;
        ++steps;
    }
    out.board = board;
    out.steps = steps;
    out.lastSpanLeft = kSize, out.lastSpanRight = -1;
    for (auto [c, r] : last.cells) {
        out.lastSpanLeft = std::min(out.lastSpanLeft, c);
        out.lastSpanRight = std::max(out.lastSpanRight, c);
    }
    return true;
}

using Board = std::vector<int>;  // entry 10·c + r

// A board drawn row by row from the top, columns from the left.
Board fromRows(const std::vector<std::vector<int>>& rows) {
    Board b(kSize * kSize);
    for (int t = 0; t < kSize; ++t)
        for (int c = 0; c < kSize; ++c) b[c * kSize + (kSize - 1 - t)] = rows[t][c];
    return b;
}

const std::vector<std::vector<std::vector<int>>> kDrawn = {
    {{1, 2, 1, 2, 1, 2, 1, 3, 1, 3},
     {1, 2, 1, 2, 1, 2, 1, 3, 1, 1},
     {1, 2, 1, 2, 1, 2, 1, 3, 3, 3},
     {1, 2, 1, 2, 1, 2, 1, 1, 1, 1},
     {1, 2, 1, 2, 1, 3, 2, 2, 2, 2},
     {1, 2, 1, 2, 1, 1, 1, 1, 1, 1},
     {1, 2, 1, 3, 2, 2, 2, 2, 2, 2},
     {1, 2, 1, 1, 1, 1, 1, 1, 1, 1},
     {1, 3, 2, 2, 2, 2, 2, 2, 2, 2},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {{6, 6, 0, 0, 0, 0, 0, 0, 6, 6},
     {6, 6, 0, 0, 0, 0, 0, 0, 6, 6},
     {6, 0, 0, 0, 0, 0, 0, 0, 0, 6},
     {6, 2, 4, 4, 4, 4, 4, 2, 2, 6},
     {6, 2, 4, 0, 4, 4, 0, 2, 2, 6},
     {6, 2, 4, 4, 4, 4, 4, 2, 2, 6},
     {6, 2, 4, 4, 0, 4, 4, 2, 2, 6},
     {6, 2, 4, 4, 3, 3, 4, 2, 2, 6},
     {6, 2, 2, 2, 3, 3, 2, 2, 2, 6},
     {6, 2, 2, 2, 3, 3, 2, 2, 2, 6}},
    {{6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
     {6, 6, 6, 0, 0, 0, 0, 6, 6, 6},
     {6, 3, 0, 0, 3, 3, 0, 0, 3, 6},
     {0, 1, 0, 1, 1, 1, 1, 0, 1, 0},
     {0, 1, 0, 1, 1, 1, 1, 0, 1, 0},
     {0, 1, 0, 1, 1, 1, 1, 0, 1, 0},
     {0, 1, 1, 1, 1, 1, 1, 1, 1, 0},
     {2, 0, 0, 1, 1, 1, 1, 0, 0, 2},
     {2, 2, 0, 1, 1, 1, 1, 0, 2, 2},
     {2, 2, 2, 1, 1, 1, 1, 2, 2, 2}},
};

// The generated levels that get an empty column left of a full one.
bool getsGap(int level) {
    return level % 6 == 5;  // 5, 11, …, 71: twelve levels
}

// Colours the generator draws map onto the board's colours in a per-level order, so early levels
// do not all share the same three.
int colourFor(int drawn, int level) {
    static constexpr int kOrders[5][5] = {
        {0, 1, 4, 3, 2}, {3, 4, 1, 0, 2}, {2, 0, 3, 4, 1}, {4, 2, 0, 1, 3}, {1, 3, 2, 0, 4}};
    return kOrders[level % 5][drawn];
}

struct Level {
    Board cells;
    int colours = 0, stars = 0, steps = 0, startMoves = 0;
    bool gap = false;
    double clearRate = 0;  // as the generator measured it
};

// A generated board before it has a level: its build and its measured difficulty.
struct Candidate {
    Built built;
    int colours = 0;
    double clearRate = 0;
};

Candidate buildCandidate(const Plan& plan, Rng& rng, Rng& play) {
    // Several builds; the one whose number of opening moves is nearest the plan's wins.
    Candidate best;
    int bestDistance = 1 << 30;
    for (int candidate = 0; candidate < 12;) {
        Built b;
        if (!build(plan, rng, b)) continue;
        ++candidate;
        const int distance = std::abs(legalMoves(gridOf(b.board)) - plan.startMoves);
        if (distance < bestDistance) bestDistance = distance, best.built = b;
    }
    best.colours = plan.colours;
    best.clearRate = clearRate(gridOf(best.built.board), kPlaysPerCandidate, play);
    return best;
}

// The candidate as the board of a level: the level's colour order and, on the gap levels, an empty
// column at a place the first clear's group does not straddle, left of a full one.
Level place(const Candidate& candidate, int level, Rng& rng) {
    const Built& built = candidate.built;
    Grid g = gridOf(built.board);
    const bool gap = getsGap(level);
    if (gap) {
        const int width = static_cast<int>(built.board.size());
        std::vector<int> places;
        for (int p = 0; p < width; ++p)
            if (p <= built.lastSpanLeft || p > built.lastSpanRight) places.push_back(p);
        const int p = places[rng.below(static_cast<int>(places.size()))];
        for (int c = kSize - 1; c > p; --c) g[c] = g[c - 1];
        g[p].fill(kEmpty);
    }
    Level out;
    out.cells.assign(kSize * kSize, kEmpty);
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r)
            out.cells[c * kSize + r] = g[c][r] == kEmpty ? kEmpty : colourFor(g[c][r], level);
    out.colours = candidate.colours;
    out.stars = starCount(built.board);
    out.steps = built.steps;
    out.startMoves = legalMoves(g);
    out.gap = gap;
    out.clearRate = candidate.clearRate;
    return out;
}

// The clear rate aimed at for a level: the two generated levels of the first block about as easy
// as the drawn ones, then falling by a constant factor per block of five levels down to the last.
double targetRate(int level) {
    const int block = (level - 1) / 5;
    if (block == 0) return kFirstBlockRate;
    const int blocks = kLevels / 5;
    return kSecondBlockRate * std::pow(kLastBlockRate / kSecondBlockRate, (block - 1) / double(blocks - 2));
}

// Levels 4..75: a pool of candidates over the whole range of plans, each measured by random play;
// every level takes the unused candidate nearest its target, and the chosen ones are then ordered
// from the easiest to the hardest, so the measured difficulty rises level by level.
std::vector<Level> generateLevels(Rng& rng) {
    Rng play(kPlaySeed);
    std::vector<Candidate> pool;
    for (int i = 0; i < kPoolSize; ++i)
        pool.push_back(
            buildCandidate(planAt(kEasiestPlan + (1 - kEasiestPlan) * i / (kPoolSize - 1.0)), rng, play));
    std::vector<bool> used(pool.size());
    std::vector<Candidate> chosen;
    for (int level = static_cast<int>(kDrawn.size()) + 1; level <= kLevels; ++level) {
        size_t best = 0;
        double bestDistance = 2;
        for (size_t i = 0; i < pool.size(); ++i) {
            const double distance = std::abs(pool[i].clearRate - targetRate(level));
            if (!used[i] && distance < bestDistance) bestDistance = distance, best = i;
        }
        used[best] = true;
        chosen.push_back(pool[best]);
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Candidate& a, const Candidate& b) { return a.clearRate > b.clearRate; });
    std::vector<Level> levels;
    for (size_t i = 0; i < chosen.size(); ++i)
        levels.push_back(place(chosen[i], static_cast<int>(kDrawn.size() + 1 + i), rng));
    return levels;
}

Level drawnLevel(int level) {
    Level out;
    out.cells = fromRows(kDrawn[level - 1]);
    std::set<int> colours;
    for (int v : out.cells)
        if (v != kEmpty) colours.insert(v), ++out.stars;
    out.colours = static_cast<int>(colours.size());
    Grid g;
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) g[c][r] = out.cells[c * kSize + r];
    out.startMoves = legalMoves(g);
    return out;
}

std::string source(const std::vector<Level>& levels) {
    std::string s =
        "// Generated by tools/starlevels; do not edit. The star level boards, one per level, column by\n"
        "// column from the left, each column from the bottom; 0..4 a star colour, 6 an empty cell.\n\n"
        "#include \"star/level_boards.h\"\n\n"
        "namespace star {\n\n"
        "// clang-format off\n"
        "const std::array<LevelBoard, kLevelCount> kLevelBoards = {{\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        s += "    // level " + std::to_string(i + 1) + "\n    {";
        for (int c = 0; c < kSize; ++c) {
            s += c == 0 ? "" : "     ";
            for (int r = 0; r < kSize; ++r) {
                s += std::to_string(levels[i].cells[c * kSize + r]);
                if (c * kSize + r + 1 < kSize * kSize) s += r + 1 < kSize ? ", " : ",";
            }
            s += c + 1 < kSize ? "\n" : "},\n";
        }
    }
    s += "}};\n// clang-format on\n\n}  // namespace star\n";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: starlevels OUT_FILE [--report]\n");
        return 2;
    }
    const bool report = argc > 2 && std::string(argv[2]) == "--report";
    Rng rng(kSeed);
    std::vector<Level> levels;
    for (int level = 1; level <= static_cast<int>(kDrawn.size()); ++level)
        levels.push_back(drawnLevel(level));
    for (Level& l : generateLevels(rng)) levels.push_back(std::move(l));
    std::ofstream out(argv[1], std::ios::binary);
    out << source(levels);
    if (!out.good()) {
        std::fprintf(stderr, "starlevels: cannot write %s\n", argv[1]);
        return 1;
    }
    if (report) {
        // Drawn levels are measured here too, so every block's average is on one footing.
        Rng play(kPlaySeed);
        for (Level& l : levels)
            if (l.steps == 0) {
                Grid g;
                for (int c = 0; c < kSize; ++c)
                    for (int r = 0; r < kSize; ++r) g[c][r] = l.cells[c * kSize + r];
                l.clearRate = clearRate(g, kPlaysPerCandidate, play);
            }
        std::printf("level colours stars steps opening-moves gap clear-rate\n");
        int stars = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level& l = levels[i];
            stars += l.stars;
            std::printf("%5zu %7d %5d %5d %13d %3s %9.1f %%\n", i + 1, l.colours, l.stars, l.steps,
                        l.startMoves, l.gap ? "yes" : "", 100 * l.clearRate);
        }
        std::printf("empty share %.2f %%\nblock  levels  clear-rate\n",
                    100.0 * (kLevels * kSize * kSize - stars) / (kLevels * kSize * kSize));
        for (int block = 0; block < kLevels / 5; ++block) {
            double sum = 0;
            for (int i = 0; i < 5; ++i) sum += levels[block * 5 + i].clearRate;
            std::printf("%5d  %2d-%-2d  %9.1f %%\n", block + 1, block * 5 + 1, block * 5 + 5, 100 * sum / 5);
        }
    }
    return 0;
}
