#include "unique_check.h"

#include <cadical.hpp>

#include <set>

namespace dotslevels {

namespace {

constexpr int kBits = 6;  // a colour as a binary number: up to 64 pairs

}  // namespace

// Variables: per cell, "is a dot" and kBits colour bits; per edge between neighbours, "is used".
// A dot has one used edge, any other cell two; a used edge joins cells of equal colour, so a path
// never links dots of two pairs. Solutions may still hold closed loops, which no real cover has:
// a 2 × 2 loop is ruled out up front, longer ones are cut as the solver finds them.
UniqueCheck::UniqueCheck(int n) : n_(n), cells_(n * n), solver_(std::make_unique<CaDiCaL::Solver>()) {
    solver_->set("quiet", 1);
    solver_->configure("sat");  // tuned for satisfiable formulas: most checks find a second cover, and faster
    nextVar_ = 1 + cells_ * (1 + kBits);
    edgesAt_.resize(static_cast<size_t>(cells_));
    neighbours_.resize(static_cast<size_t>(cells_));
    for (int a = 0; a < cells_; ++a) {
        const int r = a / n, c = a % n;
        for (int b : {c + 1 < n ? a + 1 : -1, r + 1 < n ? a + n : -1}) {
            if (b < 0) continue;
            const int e = nextVar_++;
            edgesAt_[static_cast<size_t>(a)].push_back(e);
            edgesAt_[static_cast<size_t>(b)].push_back(e);
            neighbours_[static_cast<size_t>(a)].push_back(b);
            neighbours_[static_cast<size_t>(b)].push_back(a);
            for (int bit = 0; bit < kBits; ++bit) {
                const int x = 1 + a * (1 + kBits) + 1 + bit, y = 1 + b * (1 + kBits) + 1 + bit;
                clause({-e, -x, y});
                clause({-e, x, -y});
            }
        }
    }
    for (int cell = 0; cell < cells_; ++cell) {
        const std::vector<int>& e = edgesAt_[static_cast<size_t>(cell)];
        const int dot = 1 + cell * (1 + kBits);
        clause(e);  // every cell is covered
        for (size_t i = 0; i < e.size(); ++i)
            for (size_t j = i + 1; j < e.size(); ++j) {
                clause({-dot, -e[i], -e[j]});  // a dot ends its path
                for (size_t k = j + 1; k < e.size(); ++k) clause({-e[i], -e[j], -e[k]});
            }
        for (size_t skip = 0; skip < e.size(); ++skip) {  // any other cell has two used edges
            std::vector<int> rest{dot};
            for (size_t i = 0; i < e.size(); ++i)
                if (i != skip) rest.push_back(e[i]);
            clause(rest);
        }
    }
    for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c) {
            const int a = r * n + c, b = a + 1, d = a + n, f = d + 1;
            clause({-edgeVar(a, b), -edgeVar(b, f), -edgeVar(f, d), -edgeVar(d, a)});
        }
}

UniqueCheck::~UniqueCheck() = default;

int UniqueCheck::edgeVar(int a, int b) const {
    const auto& around = neighbours_[static_cast<size_t>(a)];
    for (size_t i = 0; i < around.size(); ++i)
        if (around[i] == b) return edgesAt_[static_cast<size_t>(a)][i];
    return 0;
}

void UniqueCheck::clause(const std::vector<int>& lits) {
    for (int l : lits) solver_->add(l);
    solver_->add(0);
}

bool UniqueCheck::onlySolution(const std::vector<Path>& paths) {
    ++checks_;
    std::vector<bool> isDot(static_cast<size_t>(cells_), false);
    std::vector<int> assumptions;
    for (size_t k = 0; k < paths.size(); ++k) {
        for (int end : {paths[k].front(), paths[k].back()}) {
            isDot[static_cast<size_t>(end)] = true;
            for (int bit = 0; bit < kBits; ++bit) {
                const int x = 1 + end * (1 + kBits) + 1 + bit;
                assumptions.push_back((k >> bit) & 1 ? x : -x);
            }
        }
    }
    for (int cell = 0; cell < cells_; ++cell) {
        const int dot = 1 + cell * (1 + kBits);
        assumptions.push_back(isDot[static_cast<size_t>(cell)] ? dot : -dot);
    }
    // Every other cover lacks one of the known cover's edges, as all covers have equally many. The
    // clause holds only for this check: it is switched on by an assumption and retired afterwards.
    const int active = nextVar_++;
    std::vector<int> other{-active};
    for (const Path& p : paths)
        for (size_t i = 1; i < p.size(); ++i) other.push_back(-edgeVar(p[i - 1], p[i]));
    clause(other);

    bool unique = true;
    for (;;) {
        for (int a : assumptions) solver_->assume(a);
        solver_->assume(active);
        if (solver_->solve() != 10) break;
        // Components of the found edges; one without a dot is a loop, cut for good.
        std::vector<bool> seen(static_cast<size_t>(cells_), false);
        std::vector<std::vector<int>> cuts;  // added once the solution has been read
        for (int start = 0; start < cells_; ++start) {
            if (seen[static_cast<size_t>(start)]) continue;
            std::vector<int> stack{start};
            std::set<int> edges;
            bool hasDot = false;
            seen[static_cast<size_t>(start)] = true;
            while (!stack.empty()) {
                const int cell = stack.back();
                stack.pop_back();
                hasDot = hasDot || isDot[static_cast<size_t>(cell)];
                const auto& around = neighbours_[static_cast<size_t>(cell)];
                for (size_t i = 0; i < around.size(); ++i) {
                    const int e = edgesAt_[static_cast<size_t>(cell)][i];
                    if (solver_->val(e) <= 0) continue;
                    edges.insert(e);
                    if (!seen[static_cast<size_t>(around[i])]) {
                        seen[static_cast<size_t>(around[i])] = true;
                        stack.push_back(around[i]);
                    }
                }
            }
            if (hasDot) continue;
            std::vector<int> cut;
            for (int e : edges) cut.push_back(-e);
            cuts.push_back(cut);
        }
        for (const auto& cut : cuts) clause(cut);
        if (cuts.empty()) {
            unique = false;  // a second cover
            break;
        }
    }
    clause({-active});
    return unique;
}

}  // namespace dotslevels
