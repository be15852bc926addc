#pragma once
// Shared by the benchmarks: a launched headless app on the built asset tree, and the targets the
// summary after the runs checks (a time budget, or a ratio between two benchmarks).

#include <benchmark/benchmark.h>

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

// The frame budget of a play screen: 1 % of a 60 fps frame.
inline constexpr double kFrameBudget = kFrameSeconds / 100;

// Times the screen shown now: per iteration one stage step of a frame plus building its draw list.
// A game's play screen joins the frame benchmark in its own file bench/frame_<game>.cpp:
//
//     void BM_FrameStarLevel(benchmark::State& state) {
//         bench::App app;
//         if (!app.app->launch()) return state.SkipWithError("the hall did not launch");
//         engine::Stage::instance().replaceScene(...);  // the play screen, mid-game
//         app.app->driver().advance(1);
//         bench::stepAndBuild(state);
//     }
//     BENCHMARK(BM_FrameStarLevel)->Unit(benchmark::kMicrosecond);
//     const bool kTarget = (bench::budget("BM_FrameStarLevel", bench::kFrameBudget, "star level frame"),
//     true);
void stepAndBuild(benchmark::State& state);

// The benchmark's real time per iteration must stay within budgetSeconds.
void budget(const std::string& benchmark, double budgetSeconds, const std::string& what);
// Benchmark `subject`'s real time per iteration must stay within maxRatio times `baseline`'s.
void ratio(const std::string& subject, const std::string& baseline, double maxRatio, const std::string& what);

// Runs after the last benchmark, before the engine's singletons go: for fixtures shared by runs.
void atEnd(std::function<void()> cleanUp);

}  // namespace bench
