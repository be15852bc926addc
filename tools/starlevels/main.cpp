// starlevels OUT_FILE [--report]: writes the C++ source of the 75 star level boards. Levels 1–3
// are drawn by hand; the other 72 are built backwards from an empty board: each step inserts a group
// of three or more stars of one colour so that clearing that group, and letting the board settle,
// gives the previous board back. Reversing the steps therefore clears the board. Twelve boards then
// get an empty column left of a full one, placed so that the first clear closes it. The seed and the
// generator are fixed, so every run writes the same bytes. --report prints each level's difficulty
// figures (see README.md) to standard output.

#include <algorithm>
#include <array>
#include <bitset>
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

// Number of groups of three or more: the moves a player has.
int legalMoves(const Grid& g) {
    bool done[kSize][kSize] = {};
    int moves = 0;
    std::vector<std::pair<int, int>> todo;
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) {
            if (g[c][r] == kEmpty || done[c][r]) continue;
            const int colour = g[c][r];
            int size = 0;
            todo.assign(1, {c, r});
            done[c][r] = true;
            while (!todo.empty()) {
                auto [x, y] = todo.back();
                todo.pop_back();
                ++size;
                const std::pair<int, int> next[4] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (auto [nx, ny] : next)
                    if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && !done[nx][ny] &&
                        g[nx][ny] == colour) {
                        done[nx][ny] = true;
                        todo.push_back({nx, ny});
                    }
            }
            moves += size >= 3;
        }
    return moves;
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

Plan planFor(int level) {
    const double t = (level - 4) / 71.0;  // 0 at level 4, 1 at level 75
    Plan p;
    p.colours = level <= 20 ? 3 : level <= 45 ? 4 : 5;
    p.minGroup = 3;
    p.maxGroup = 7 - static_cast<int>(t * 3.0 + 0.5);  // 7 early, 4 late
    p.stars = 62 + static_cast<int>(t * 16.0 + 0.5);
    p.startMoves = 8 - static_cast<int>(t * 6.0 + 0.5);  // 8 early, 2 late
    p.maxWidth = kSize;
    p.choices = 1 + static_cast<int>(t * 7.0 + 0.5);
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
};

Level generate(int level, Rng& rng) {
    Plan plan = planFor(level);
    const bool gap = getsGap(level);
    if (gap) plan.maxWidth = kSize - 1;
    // Several candidates; the one whose number of opening moves is nearest the plan's wins.
    Built best;
    int bestDistance = 1 << 30;
    for (int candidate = 0; candidate < 12;) {
        Built b;
        if (!build(plan, rng, b)) continue;
        ++candidate;
        const int distance = std::abs(legalMoves(gridOf(b.board)) - plan.startMoves);
        if (distance < bestDistance) bestDistance = distance, best = b;
    }
    Grid g = gridOf(best.board);
    if (gap) {
        // An empty column at a place the first clear's group does not straddle, left of a full one.
        const int width = static_cast<int>(best.board.size());
        std::vector<int> places;
        for (int p = 0; p < width; ++p)
            if (p <= best.lastSpanLeft || p > best.lastSpanRight) places.push_back(p);
        const int p = places[rng.below(static_cast<int>(places.size()))];
        for (int c = kSize - 1; c > p; --c) g[c] = g[c - 1];
        g[p].fill(kEmpty);
    }
    Level out;
    out.cells.assign(kSize * kSize, kEmpty);
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r)
            out.cells[c * kSize + r] = g[c][r] == kEmpty ? kEmpty : colourFor(g[c][r], level);
    out.colours = plan.colours;
    out.stars = starCount(best.board);
    out.steps = best.steps;
    out.startMoves = legalMoves(g);
    out.gap = gap;
    return out;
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
    for (int level = 1; level <= kLevels; ++level)
        levels.push_back(level <= static_cast<int>(kDrawn.size()) ? drawnLevel(level) : generate(level, rng));
    std::ofstream out(argv[1], std::ios::binary);
    out << source(levels);
    if (!out.good()) {
        std::fprintf(stderr, "starlevels: cannot write %s\n", argv[1]);
        return 1;
    }
    if (report) {
        std::printf("level colours stars steps opening-moves gap\n");
        int stars = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level& l = levels[i];
            stars += l.stars;
            std::printf("%5zu %7d %5d %5d %13d %3s\n", i + 1, l.colours, l.stars, l.steps, l.startMoves,
                        l.gap ? "yes" : "");
        }
        std::printf("empty share %.2f %%\n",
                    100.0 * (kLevels * kSize * kSize - stars) / (kLevels * kSize * kSize));
    }
    return 0;
}
