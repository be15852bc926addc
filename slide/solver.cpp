#include "slide/solver.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>

namespace slide {

namespace {

constexpr int kCells = kMaxSize * kMaxSize;

// Blank steps: 0 up (row + 1), 1 down, 2 right (column + 1), 3 left; d ^ 1 undoes d. Moving the
// blank up slides the tile above it down, and so on.
constexpr Move kMoveOfStep[4] = {Move::Down, Move::Up, Move::Left, Move::Right};
constexpr int kDown = 1, kRight = 2;

// Flat working copy of a board: position p = column·N + row.
struct Grid {
    int n = 0;
    std::array<int, kCells> cells{};
    std::array<int, kCells> homePos{};  // by number
    std::array<bool, kCells> locked{};  // cells the current phase must not disturb
    int blank = 0;
    std::vector<Move> moves;

    explicit Grid(const Board& b) : n(b.size()) {
        for (int c = 0; c < n; ++c) {
            for (int r = 0; r < n; ++r) {
                cells[c * n + r] = b.getNum(c, r);
                homePos[homeNumber(n, c, r)] = c * n + r;
                if (cells[c * n + r] == 0) blank = c * n + r;
            }
        }
    }

    int neighbour(int p, int step) const {
        int c = p / n, r = p % n;
        switch (step) {
            case 0:
                return r + 1 < n ? p + 1 : -1;
            case 1:
                return r > 0 ? p - 1 : -1;
            case 2:
                return c + 1 < n ? p + n : -1;
            default:
                return c > 0 ? p - n : -1;
        }
    }
    int distance(int number, int p) const {
        int h = homePos[number];
        return std::abs(p / n - h / n) + std::abs(p % n - h % n);
    }
    int find(int number) const {
        for (int p = 0; p < n * n; ++p)
            if (cells[p] == number) return p;
        return -1;
    }
    int homeAt(int p) const { return homeNumber(n, p / n, p % n); }

    void step(int s) {
        int q = neighbour(blank, s);
        cells[blank] = cells[q];
        cells[q] = 0;
        blank = q;
        moves.push_back(kMoveOfStep[s]);
    }
};

// Breadth-first over (tile cell, blank cell) through unlocked cells until the tile stands on
// target; with number 0 only the blank is routed.
bool bringTo(Grid& g, int number, int target) {
    int start = g.find(number);
    if (start == target) return true;
    auto key = [](int tile, int blank) { return tile * kCells + blank; };
    std::vector<int> parent(kCells * kCells, -1);
    std::vector<signed char> via(kCells * kCells, -1);
    std::deque<int> queue;
    int from = key(number == 0 ? 0 : start, g.blank);
    parent[from] = from;
    queue.push_back(from);
    int found = -1;
    while (!queue.empty() && found < 0) {
        int s = queue.front();
        queue.pop_front();
        int tile = s / kCells, blank = s % kCells;
        for (int d = 0; d < 4; ++d) {
            int q = g.neighbour(blank, d);
            if (q < 0 || g.locked[q]) continue;
            int nextTile = number == 0 ? 0 : (q == tile ? blank : tile);
            int ns = key(nextTile, q);
            if (parent[ns] >= 0) continue;
            parent[ns] = s;
            via[ns] = static_cast<signed char>(d);
            if (number == 0 ? q == target : nextTile == target) {
                found = ns;
                break;
            }
            queue.push_back(ns);
        }
    }
    if (found < 0) return false;
    std::vector<int> steps;
    for (int s = found; s != from; s = parent[s]) steps.push_back(via[s]);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) g.step(*it);
    return true;
}

// The last two tiles of a line: the second-last waits in the corner b, the last one just inside
// it, and two blank steps turn them into place.
bool turnIntoCorner(Grid& g, int x, int a, int y, int b, int along, int inward) {
    int inside = g.neighbour(b, inward);
    int deep = inside < 0 ? -1 : g.neighbour(inside, inward);
    int belowA = g.neighbour(a, inward);
    if (deep < 0 || belowA < 0 || !bringTo(g, x, b)) return false;
    // Beside the corner, a is a dead end: y on it, or just inside it with the blank on it, could
    // only step in and out again. Take y two cells deep and bring x back to the corner around it.
    if (g.cells[a] == y || (g.blank == a && g.cells[belowA] == y)) {
        if (!bringTo(g, y, deep)) return false;
        g.locked[deep] = true;
        bool ok = bringTo(g, x, b);
        g.locked[deep] = false;
        if (!ok) return false;
    }
    g.locked[b] = true;
    bool ok = bringTo(g, y, inside);
    g.locked[inside] = true;
    ok = ok && bringTo(g, 0, a);
    g.locked[b] = g.locked[inside] = false;
    if (!ok) return false;
    g.step(along);
    g.step(inward);
    return true;
}

// Places the home tiles of one edge line (targets in order, the last at the far corner).
bool placeLine(Grid& g, const std::vector<int>& line, int along, int inward) {
    size_t k = line.size();
    for (size_t i = 0; i + 2 < k; ++i) {
        if (!bringTo(g, g.homeAt(line[i]), line[i])) return false;
        g.locked[line[i]] = true;
    }
    int a = line[k - 2], b = line[k - 1];
    int x = g.homeAt(a), y = g.homeAt(b);
    if ((g.cells[a] != x || g.cells[b] != y) && !turnIntoCorner(g, x, a, y, b, along, inward)) return false;
    g.locked[a] = g.locked[b] = true;
    return true;
}

// Iterative deepening A* over the unlocked cells with the Manhattan distance of their tiles.
class Ida {
  public:
    Ida(Grid& g, long budget) : g_(g), budget_(budget) {}

    bool run() {
        int h = 0;
        for (int p = 0; p < g_.n * g_.n; ++p)
            if (!g_.locked[p] && g_.cells[p] != 0) h += g_.distance(g_.cells[p], p);
        for (int bound = h;;) {
            int res = search(0, bound, h, -1);
            if (res == kFound) break;
            if (res == kAbort || res == INT_MAX) return false;
            bound = res;
        }
        for (int s : path_) g_.moves.push_back(kMoveOfStep[s]);
        return true;
    }

  private:
    static constexpr int kFound = -1;
    static constexpr int kAbort = -2;

    int search(int cost, int bound, int h, int prev) {
        if (cost + h > bound) return cost + h;
        if (h == 0) return kFound;
        if (++nodes_ > budget_) return kAbort;
        int least = INT_MAX;
        for (int s = 0; s < 4; ++s) {
            if (prev >= 0 && s == (prev ^ 1)) continue;
            int from = g_.blank;
            int q = g_.neighbour(from, s);
            if (q < 0 || g_.locked[q]) continue;
            int tile = g_.cells[q];
            int nh = h - g_.distance(tile, q) + g_.distance(tile, from);
            g_.cells[from] = tile;
            g_.cells[q] = 0;
            g_.blank = q;
            path_.push_back(s);
            int res = search(cost + 1, bound, nh, s);
            if (res == kFound) return kFound;
            path_.pop_back();
            g_.blank = from;
            g_.cells[q] = tile;
            g_.cells[from] = 0;
            if (res == kAbort) return kAbort;
            least = std::min(least, res);
        }
        return least;
    }

    Grid& g_;
    long budget_;
    long nodes_ = 0;
    std::vector<int> path_;
};

// Enough for any board a few dozen moves from home, and quick to give up on the rest.
constexpr long kShortSearchBudget = 50000;

// Top row, then left column, until the 3 × 3 bottom-right corner is left.
bool reduceToCorner(Grid& g) {
    int n = g.n, left = 0, top = n - 1;
    while (n - left > 3 || top + 1 > 3) {
        std::vector<int> line;
        if (top + 1 >= n - left) {
            for (int c = left; c < n; ++c) line.push_back(c * n + top);
            if (!placeLine(g, line, kRight, kDown)) return false;
            --top;
        } else {
            for (int r = top; r >= 0; --r) line.push_back(left * n + r);
            if (!placeLine(g, line, kDown, kRight)) return false;
            ++left;
        }
    }
    return true;
}

}  // namespace

bool isSolvable(const Board& board) {
    int n = board.size();
    Grid g(board);
    std::array<bool, kCells> seen{};
    for (int p = 0; p < n * n; ++p) {
        int v = g.cells[p];
        if (v < 0 || v >= n * n || seen[v]) return false;
        seen[v] = true;
    }
    // Every blank step is one transposition and changes the blank's distance by one.
    std::array<bool, kCells> visited{};
    int cycles = 0;
    for (int p = 0; p < n * n; ++p) {
        if (visited[p]) continue;
        ++cycles;
        for (int q = p; !visited[q]; q = g.homePos[g.cells[q]]) visited[q] = true;
    }
    int permutationParity = (n * n - cycles) % 2;
    return permutationParity == g.distance(0, g.blank) % 2;
}

bool applyMove(Board& board, Move move) {
    board.colDistance = 1;
    board.rowDistance = 1;
    return board.play(move) != kNothingMoved;
}

std::optional<std::vector<Move>> solve(const Board& board) {
    if (!isSolvable(board)) return std::nullopt;
    Grid g(board);
    bool solved = false;
    if (g.n == kMinSize) {
        solved = Ida(g, LONG_MAX).run();
    } else {
        Grid trial = g;
        if (Ida(trial, kShortSearchBudget).run()) {
            g = trial;
            solved = true;
        } else {
            solved = reduceToCorner(g) && Ida(g, LONG_MAX).run();
        }
    }
    if (!solved) return std::nullopt;
    // Replay through the board's own moves as a check.
    Board check = board;
    for (Move m : g.moves)
        if (!applyMove(check, m)) return std::nullopt;
    if (!check.hadOver()) return std::nullopt;
    return g.moves;
}

}  // namespace slide
