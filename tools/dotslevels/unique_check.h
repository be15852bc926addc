#pragma once
// Proves that a connect dots level has exactly one solution filling every cell, with an incremental
// SAT solver: one solver serves a run of levels on the same grid, each level's dots given as
// assumptions, so what the solver learns about the grid carries over from one check to the next.

#include <memory>
#include <vector>

namespace CaDiCaL {
class Solver;
}

namespace dotslevels {

// A path of cells, row-major indices of an N × N grid; its two ends are the dots of one pair.
using Path = std::vector<int>;

class UniqueCheck {
  public:
    explicit UniqueCheck(int n);
    ~UniqueCheck();

    // True when the paths, which cover every cell of the grid once, are the only way to join the dots
    // at their ends so that every cell is filled.
    bool onlySolution(const std::vector<Path>& paths);

    int checks() const { return checks_; }  // calls so far

  private:
    int edgeVar(int a, int b) const;  // SAT variable of the edge between two neighbouring cells
    void clause(const std::vector<int>& lits);

    int n_;
    int cells_;
    std::vector<std::vector<int>> edgesAt_;     // per cell, the variables of its edges
    std::vector<std::vector<int>> neighbours_;  // per cell, the cell across each of those edges
    int nextVar_ = 1;
    int checks_ = 0;
    std::unique_ptr<CaDiCaL::Solver> solver_;
};

}  // namespace dotslevels
