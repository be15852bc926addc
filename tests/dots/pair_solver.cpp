#include "tests/dots/pair_solver.h"

#include <array>

namespace dots_test {

namespace {

constexpr int kMaxCells = 81;
constexpr int kMaxPairs = 9;

// Depth-first search that grows the paths from the dots, always at the path end with the fewest ways
// on. After every step the position must keep a chance: each empty cell needs two ways in, each open
// pair's two ends must meet through empty cells, and every area of empty cells must be bordered by
// both ends of some open pair, since only such a pair can run through it.
class Search {
  public:
    Search(int n, const std::vector<dots::Pair>& pairs, int limit)
        : n_(n), cells_(n * n), pairs_(static_cast<int>(pairs.size())), limit_(limit) {
        colour_.fill(-1);
        for (int k = 0; k < pairs_; ++k)
            for (int side = 0; side < 2; ++side) {
                const int dot = pairs[static_cast<size_t>(k)][static_cast<size_t>(side)];
                colour_[static_cast<size_t>(dot)] = k;
                trail_[static_cast<size_t>(k)][static_cast<size_t>(side)].push_back(dot);
            }
        for (int c = 0; c < cells_; ++c) {
            const int r = c / n, col = c % n;
            auto& around = around_[static_cast<size_t>(c)];
            if (r > 0) around.push_back(c - n);
            if (r + 1 < n) around.push_back(c + n);
            if (col > 0) around.push_back(c - 1);
            if (col + 1 < n) around.push_back(c + 1);
        }
    }

    Solutions run() {
        if (viable()) search();
        return result_;
    }

  private:
    int end(int k, int side) const {
        return trail_[static_cast<size_t>(k)][static_cast<size_t>(side)].back();
    }
    bool isOpenEnd(int cell) const {
        const int k = colour_[static_cast<size_t>(cell)];
        return k >= 0 && !done_[static_cast<size_t>(k)] && (end(k, 0) == cell || end(k, 1) == cell);
    }

    // Labels the areas of empty cells; false when the position cannot be completed.
    bool viable() {
        forcedEnd_ = forcedInto_ = -1;
        std::array<int, kMaxCells> area;
        area.fill(-1);
        int areas = 0;
        std::array<int, kMaxCells> stack;
        for (int c = 0; c < cells_; ++c) {
            if (colour_[static_cast<size_t>(c)] >= 0 || area[static_cast<size_t>(c)] >= 0) continue;
            int top = 0;
            stack[static_cast<size_t>(top++)] = c;
            area[static_cast<size_t>(c)] = areas;
            while (top) {
                const int x = stack[static_cast<size_t>(--top)];
                int ways = 0, ends = 0, endCell = -1, endColour = -1;
                bool mixed = false;
                for (int y : around_[static_cast<size_t>(x)]) {
                    if (colour_[static_cast<size_t>(y)] < 0) {
                        ++ways;
                        if (area[static_cast<size_t>(y)] < 0) {
                            area[static_cast<size_t>(y)] = areas;
                            stack[static_cast<size_t>(top++)] = y;
                        }
                    } else if (isOpenEnd(y)) {
                        ++ways;
                        ++ends;
                        mixed = mixed || (endColour >= 0 && endColour != colour_[static_cast<size_t>(y)]);
                        endColour = colour_[static_cast<size_t>(y)];
                        endCell = y;
                    }
                }
                if (ways < 2) return false;  // a dead end no path can pass through
                if (ways == 2 && ends > 0) {
                    // The cell's path runs through both its ways, so an end beside it must step in.
                    if (ends == 2 && mixed) return false;
                    if (forcedEnd_ < 0) {
                        forcedEnd_ = endCell;
                        forcedInto_ = x;
                    }
                }
            }
            ++areas;
        }
        // Per area, whether some open pair has both ends on its border.
        std::array<bool, kMaxCells> served{};
        for (int k = 0; k < pairs_; ++k) {
            if (done_[static_cast<size_t>(k)]) continue;
            const int a = end(k, 0), b = end(k, 1);
            std::array<int, 4> listA{-1, -1, -1, -1};
            int na = 0;
            bool touching = false;
            for (int y : around_[static_cast<size_t>(a)]) {
                if (y == b) touching = true;
                if (area[static_cast<size_t>(y)] >= 0)
                    listA[static_cast<size_t>(na++)] = area[static_cast<size_t>(y)];
            }
            bool meet = touching;
            for (int y : around_[static_cast<size_t>(b)]) {
                const int r = area[static_cast<size_t>(y)];
                if (r < 0) continue;
                for (int i = 0; i < na; ++i)
                    if (listA[static_cast<size_t>(i)] == r) {
                        meet = true;
                        served[static_cast<size_t>(r)] = true;
                    }
            }
            if (!meet) return false;
        }
        for (int r = 0; r < areas; ++r)
            if (!served[static_cast<size_t>(r)]) return false;
        return true;
    }

    void record() {
        if (result_.count++ > 0) return;
        for (int k = 0; k < pairs_; ++k) {
            std::vector<int> path = trail_[static_cast<size_t>(k)][0];
            const auto& back = trail_[static_cast<size_t>(k)][1];
            path.insert(path.end(), back.rbegin(), back.rend());
            result_.paths.push_back(path);
        }
    }

    void search() {
        if (result_.count >= limit_) return;
        if (forcedEnd_ >= 0) {
            const int k = colour_[static_cast<size_t>(forcedEnd_)], into = forcedInto_;
            const int side = end(k, 0) == forcedEnd_ ? 0 : 1;
            step(k, side, into);
            return;
        }
        // The open end with the fewest ways on; a finishing step counts as a way.
        int bestK = -1, bestSide = 0, bestWays = 5;
        for (int k = 0; k < pairs_ && bestWays > 1; ++k) {
            if (done_[static_cast<size_t>(k)]) continue;
            for (int side = 0; side < 2; ++side) {
                const int e = end(k, side), other = end(k, 1 - side);
                int ways = 0;
                for (int y : around_[static_cast<size_t>(e)])
                    if (colour_[static_cast<size_t>(y)] < 0 || y == other) ++ways;
                if (ways < bestWays) {
                    bestWays = ways;
                    bestK = k;
                    bestSide = side;
                }
            }
        }
        if (bestK < 0) {
            // Every pair is joined; the areas check has ruled out empty cells left over.
            record();
            return;
        }
        if (bestWays == 0) return;
        const int e = end(bestK, bestSide), other = end(bestK, 1 - bestSide);
        for (int y : around_[static_cast<size_t>(e)]) {
            if (y == other || colour_[static_cast<size_t>(y)] < 0) step(bestK, bestSide, y);
            if (result_.count >= limit_) return;
        }
    }

    // Grows pair k's path end `side` into cell y (its other end: the pair is joined), searches on.
    void step(int k, int side, int y) {
        const size_t pk = static_cast<size_t>(k);
        if (y == end(k, 1 - side)) {
            done_[pk] = true;
            if (viable()) search();
            done_[pk] = false;
            return;
        }
        colour_[static_cast<size_t>(y)] = k;
        trail_[pk][static_cast<size_t>(side)].push_back(y);
        if (viable()) search();
        trail_[pk][static_cast<size_t>(side)].pop_back();
        colour_[static_cast<size_t>(y)] = -1;
    }

    int n_, cells_, pairs_, limit_;
    std::array<int, kMaxCells> colour_;
    std::array<std::vector<int>, kMaxCells> around_;
    std::array<std::array<std::vector<int>, 2>, kMaxPairs> trail_;
    std::array<bool, kMaxPairs> done_{};
    int forcedEnd_ = -1;  // an open end that viable() found must step into forcedInto_
    int forcedInto_ = -1;
    Solutions result_;
};

}  // namespace

Solutions solvePairs(int n, const std::vector<dots::Pair>& pairs, int limit) {
    if (n < dots::kMinGrid || n > dots::kMaxGrid || pairs.empty() || pairs.size() > kMaxPairs) return {};
    Search search(n, pairs, limit);
    return search.run();
}

}  // namespace dots_test
