// Connect dots: the first opening's seeding of the settings store with every level, and proving
// every shipped level with the suite's solver.

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "dots/level_data.h"
#include "engine/store/settings_store.h"
#include "tests/dots/pair_solver.h"

namespace {

// 400 level keys and two flags, each followed by its flush, into a fresh store.
void BM_DotsSeedFirstOpening(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TempDir dir;
        engine::SettingsStore::instance().open(dir / "settings.db");
        state.ResumeTiming();
        dots::CMydata().isHaveSaveFile();
        state.PauseTiming();
        engine::SettingsStore::instance().close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DotsSeedFirstOpening)->Unit(benchmark::kMillisecond);

// Every level parsed and solved up to a second solution, as the suite's validator does.
void BM_DotsProveEveryLevel(benchmark::State& state) {
    for (auto _ : state) {
        int unique = 0;
        for (int size = 0; size < dots::kSizes; ++size)
            for (int level = 1; level <= dots::kLevelsPerSize; ++level) {
                const int n = dots::kMinGrid + size;
                unique +=
                    dots_test::solvePairs(n, dots::parsePairs(dots::builtInLevelOf(size, level), n)).count ==
                    1;
            }
        benchmark::DoNotOptimize(unique);
    }
}
BENCHMARK(BM_DotsProveEveryLevel)->Unit(benchmark::kMillisecond);

const bool kTargets = (bench::budget("BM_DotsSeedFirstOpening", 0.050, "seeding 400 level keys"),
                       bench::budget("BM_DotsProveEveryLevel", 2.0, "proving the 400 levels"), true);

}  // namespace
