// slidelevels OUT_DIR: writes OUT_DIR/leltext/level_set_3.txt … level_set_10.txt, the 100 levels
// of each sliding puzzle size. Every level walks the blank away from the solved board with random
// legal moves, never straight back, and later levels walk further. The seed and the generator are
// fixed, so every run writes the same bytes.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/level_rng.h"

namespace {

constexpr int kLevels = 100;
constexpr uint64_t kSeed = 0x51d3b0a7d1e5eedULL;

using Rng = tools::LevelRng;

// The board as the level line lists it: position p = column·N + row, row 0 at the bottom.
class Walker {
  public:
    explicit Walker(int n) : n_(n), cells_(n * n) {
        for (int c = 0; c < n; ++c)
            for (int r = 0; r < n; ++r) cells_[c * n + r] = home(c, r);
        blank_ = (n - 1) * n;
    }

    // One random blank step among the legal ones, other than undoing the previous step.
    void step(Rng& rng) {
        int options[4];
        int count = 0;
        for (int d = 0; d < 4; ++d)
            if (target(d) >= 0 && d != (last_ ^ 1)) options[count++] = d;
        int d = options[rng.below(count)];
        int q = target(d);
        cells_[blank_] = cells_[q];
        cells_[q] = 0;
        blank_ = q;
        last_ = d;
    }

    bool solved() const {
        for (int p = 0; p < n_ * n_; ++p)
            if (cells_[p] != home(p / n_, p % n_)) return false;
        return true;
    }

    std::string line() const {
        std::string s;
        for (int v : cells_) s += std::to_string(v) + ",";
        return s + "\r\n";
    }

  private:
    int home(int c, int r) const { return c == n_ - 1 && r == 0 ? 0 : (n_ - 1 - r) * n_ + c + 1; }

    // Where the blank goes for step d (0 up, 1 down, 2 right, 3 left), or −1 off the board.
    int target(int d) const {
        int c = blank_ / n_, r = blank_ % n_;
        switch (d) {
            case 0:
                return r + 1 < n_ ? blank_ + 1 : -1;
            case 1:
                return r > 0 ? blank_ - 1 : -1;
            case 2:
                return c + 1 < n_ ? blank_ + n_ : -1;
            default:
                return c > 0 ? blank_ - n_ : -1;
        }
    }

    int n_;
    std::vector<int> cells_;
    int blank_;
    int last_ = -2;  // no previous step; -2 ^ 1 matches no direction
};

// Blank steps for a level: N + 2 at level 1 (five on 3 × 3), rising evenly to 5·N² at level 100.
int walkLength(int n, int level) {
    int first = n + 2;
    int last = 5 * n * n;
    return first + ((last - first) * (level - 1) + 49) / (kLevels - 1);
}

std::vector<std::string> levelSet(int n) {
    Rng rng(kSeed ^ (static_cast<uint64_t>(n) * 0x9e3779b97f4a7c15ULL));
    std::set<std::string> seen;
    std::vector<std::string> lines;
    for (int level = 1; level <= kLevels; ++level) {
        int length = walkLength(n, level);
        // Short walks on small boards run out of fresh arrangements: walk one step further
        // after many repeats.
        for (int tries = 0;; ++tries) {
            if (tries > 0 && tries % 200 == 0) ++length;
            Walker w(n);
            for (int i = 0; i < length; ++i) w.step(rng);
            while (w.solved()) w.step(rng);
            std::string line = w.line();
            if (seen.insert(line).second) {
                lines.push_back(line);
                break;
            }
        }
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: slidelevels OUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = std::filesystem::path(argv[1]) / "leltext";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "slidelevels: cannot create %s\n", dir.string().c_str());
        return 1;
    }
    for (int n = 3; n <= 10; ++n) {
        std::filesystem::path file = dir / ("level_set_" + std::to_string(n) + ".txt");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const std::string& line : levelSet(n)) out << line;
        if (!out.flush()) {
            std::fprintf(stderr, "slidelevels: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
