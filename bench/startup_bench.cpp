// Start-up: the launch handler to the first built frame, headless and without a JVM. The store is
// opened by the launch itself, as on a device; pictures are measured afresh every time.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_support.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_info.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "shell/app_delegate.h"

namespace {

constexpr double kStartupBudget = 0.020;

// first: with an empty data folder, as on the very first start.
void startup(benchmark::State& state, bool first) {
    bench::App app;
    auto& stage = engine::Stage::instance();
    auto& store = engine::SettingsStore::instance();
    engine::DrawList list;
    for (auto _ : state) {
        state.PauseTiming();
        stage.reset();
        store.close();
        engine::clearPictureCache();
        if (first) {
            for (const auto& entry : std::filesystem::directory_iterator(app.data.path()))
                std::filesystem::remove_all(entry.path());
        }
        list.clear();
        state.ResumeTiming();

        app::BriskoApp application;
        application.onLaunch();
        stage.step(0);
        stage.buildDrawList(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["commands"] = static_cast<double>(list.size());
}

void BM_StartupFirst(benchmark::State& state) {
    startup(state, true);
}
void BM_StartupAgain(benchmark::State& state) {
    startup(state, false);
}
BENCHMARK(BM_StartupFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupAgain)->Unit(benchmark::kMillisecond);

const bool kTargets = (bench::budget("BM_StartupFirst", kStartupBudget, "first start to first frame"),
                       bench::budget("BM_StartupAgain", kStartupBudget, "later start to first frame"), true);

}  // namespace
