#pragma once
// Shared by the benchmarks: a launched headless app on the built asset tree, and the targets the
// summary after the runs checks (a time budget, or a ratio between two benchmarks).

#include <functional>
#include <memory>
#include <string>

#include "tests/robustness/tour.h"
#include "tests/support/temp_dir.h"

namespace bench {

// One frame at 60 frames per second, in seconds.
inline constexpr double kFrameSeconds = 1.0 / 60;

// A fresh data folder and the app on ${BRISKO_ASSET_ROOT}.
struct App {
    TempDir data;
    std::unique_ptr<robustness::HeadlessApp> app =
        std::make_unique<robustness::HeadlessApp>(BRISKO_ASSET_ROOT, data.path());
};

// The benchmark's real time per iteration must stay within budgetSeconds.
void budget(const std::string& benchmark, double budgetSeconds, const std::string& what);
// Benchmark `subject`'s real time per iteration must stay within maxRatio times `baseline`'s.
void ratio(const std::string& subject, const std::string& baseline, double maxRatio, const std::string& what);

// The benchmark's counter must stay within limit (in unit, named in the line).
void counterLimit(const std::string& benchmark, const std::string& counter, double limit,
                  const std::string& unit, const std::string& what);

// Runs after the last benchmark, before the engine's singletons go: for fixtures shared by runs.
void atEnd(std::function<void()> cleanUp);

}  // namespace bench
