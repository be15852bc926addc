// The settings store: what a save costs, in a fresh database of its own.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "engine/store/settings_store.h"

namespace {

// One set and its flush, as a button that saves at once.
void BM_StoreSetFlush(benchmark::State& state) {
    TempDir dir;
    engine::SettingsStore store;
    store.open(dir / "settings.db");
    int i = 0;
    for (auto _ : state) {
        store.setInt("last_select_music_index", ++i % 16 + 1);
        store.flush();
    }
}
BENCHMARK(BM_StoreSetFlush)->Unit(benchmark::kMicrosecond);

// 400 sets each followed by its flush, as a game that saves on every move.
void BM_Store400SetFlush(benchmark::State& state) {
    TempDir dir;
    engine::SettingsStore store;
    store.open(dir / "settings.db");
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 400; ++i) {
            store.setInt("score_" + std::to_string(i % 40), round * 400 + i);
            store.flush();
        }
    }
    state.counters["flushes_per_s"] = benchmark::Counter(400, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Store400SetFlush)->Unit(benchmark::kMillisecond);

}  // namespace
