/*
 * Collects the phase times of each frame in seconds and turns them into a text table in
 * milliseconds. add() appends to one list per phase plus a last list of sums, so the lists stay
 * equally long, and report() sorts copies and leaves the recorded order alone.
 */
#include "desktop/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace desktop {
namespace {

// Nearest rank: the smallest value with at least fraction q of the values at or below it.
double percentile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    // Five values at q 0.5 give rank 3, the element at index 2. The clamp keeps rank 0 from
    // wrapping below the array.
    size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

void FrameStats::add(const std::array<double, kPhases>& seconds) {
    double whole = 0;
    for (int p = 0; p < kPhases; ++p) {
        frames_[p].push_back(seconds[p]);
        whole += seconds[p];
    }
    frames_[kPhases].push_back(whole);
}

std::string FrameStats::report() const {
    static const char* const names[kPhases + 1] = {"update", "draw-list", "render", "present", "frame"};
    char line[160];
    std::snprintf(line, sizeof line, "frame-stats: %zu frames, times in ms\n%-10s %9s %9s %9s %9s %6s\n",
                  frames(), "phase", "median", "p95", "p99", "worst", "over");
    std::string out = line;
    for (int p = 0; p <= kPhases; ++p) {
        std::vector<double> sorted = frames_[p];
        std::sort(sorted.begin(), sorted.end());
        // The whole-frame budget is applied to single phases as well, so a phase counts here only
        // if it alone exceeds 1/60 s.
        long over = std::count_if(sorted.begin(), sorted.end(), [](double s) { return s > kBudget; });
        std::snprintf(line, sizeof line, "%-10s %9.3f %9.3f %9.3f %9.3f %6ld\n", names[p],
                      percentile(sorted, 0.5) * 1e3, percentile(sorted, 0.95) * 1e3,
                      percentile(sorted, 0.99) * 1e3, (sorted.empty() ? 0 : sorted.back()) * 1e3, over);
        out += line;
    }
    return out;
}

}  // namespace desktop
