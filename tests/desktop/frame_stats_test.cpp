// The frame time summary the runner prints with --stats.
#ifdef BRISKO_RUNNER

#include "desktop/frame_stats.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The row of one phase: median, p95, p99, worst (ms) and frames over a 60 Hz frame.
std::vector<double> row(const std::string& report, const std::string& phase) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        if (name != phase) continue;
        std::vector<double> values(5);
        for (double& v : values) words >> v;
        return values;
    }
    return {};
}

TEST(FrameStats, NearestRankPercentilesWorstAndFramesOverBudgetPerPhase) {
    desktop::FrameStats stats;
    for (int ms = 100; ms >= 1; --ms)  // order of arrival does not matter
        stats.add({ms / 1000.0, 0.001, 0, 0.002});
    std::string report = stats.report();
    EXPECT_NE(report.find("100 frames"), std::string::npos) << report;
    struct Case {
        const char* phase;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"update", {50, 95, 99, 100, 84}},  // 17..100 ms are over 16.7 ms
        {"draw-list", {1, 1, 1, 1, 0}},    {"render", {0, 0, 0, 0, 0}}, {"present", {2, 2, 2, 2, 0}},
        {"frame", {53, 98, 102, 103, 87}},  // the phases summed: 14..100 ms + 3 ms
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        auto got = row(report, c.phase);
        ASSERT_EQ(got.size(), 5u) << report;
        for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6) << i;
    }
}

TEST(FrameStats, NoFramesGiveZerosRatherThanGarbage) {
    desktop::FrameStats stats;
    auto got = row(stats.report(), "frame");
    EXPECT_EQ(got, (std::vector<double>{0, 0, 0, 0, 0}));
}

}  // namespace

#endif  // BRISKO_RUNNER
