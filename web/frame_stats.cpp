/*
 * Turns the collected frame times into one JSON text: each series is reduced to percentiles, and a
 * total per drawn frame is built by adding its update, draw list and render times.
 */
#include "web/frame_stats.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace web {
namespace {

constexpr double kFrameMs = 1000.0 / 60;

// Taken by value, so sorting leaves the caller's series in frame order, which the pairing in
// summary() needs.
nlohmann::json describe(std::vector<double> ms) {
    if (ms.empty()) return {{"median", 0}, {"p95", 0}, {"p99", 0}, {"worst", 0}, {"over16_7", 0}};
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        // Nearest rank: for 10 samples, 0.5 gives index 4 and 0.95 gives ceil(9.5) - 1 = 9, the
        // largest.
        size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(ms.size()))) - 1;
        return ms[std::min(i, ms.size() - 1)];
    };
    long over = std::count_if(ms.begin(), ms.end(), [](double v) { return v > kFrameMs; });
    return {
        {"median", at(0.5)}, {"p95", at(0.95)}, {"p99", at(0.99)}, {"worst", ms.back()}, {"over16_7", over}};
}

}  // namespace

std::string FrameStats::summary() const {
    size_t drawn = std::min(list_.size(), render_.size());
    std::vector<double> total(drawn);
    // Drawn frames are the latest ones; each pairs with the update of its frame.
    size_t offset = update_.size() >= drawn ? update_.size() - drawn : 0;
    // With 100 updates and 97 draws the offset is 3, so draw 0 takes update 3.
    for (size_t i = 0; i < drawn; ++i)
        total[i] = list_[i] + render_[i] + (offset + i < update_.size() ? update_[offset + i] : 0);
    nlohmann::json j = {{"frames", drawn},
                        {"update", describe(update_)},
                        {"drawList", describe(list_)},
                        {"render", describe(render_)},
                        {"total", describe(total)}};
    return j.dump();
}

}  // namespace web
