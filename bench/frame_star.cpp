// Frame cost of the endless star board mid-level: a full board with a clear in flight (the number
// labels gliding to the score and the particle bursts of the removed stars).

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_support.h"
#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"
#include "star/star_game_layer.h"
#include "tests/star/star_fixtures.h"

namespace {

void BM_FrameStarEndless(benchmark::State& state) {
    bench::App app;
    if (!app.app->launch()) return state.SkipWithError("the hall did not launch");
    auto& stage = engine::Stage::instance();
    stage.replaceScene(star::StarGameLayer::createScene());
    auto& driver = app.app->driver();
    driver.advance(1);
    auto* layer = dynamic_cast<star::StarGameLayer*>(driver.find("StarGameLayer"));
    if (!layer || layer->totalStarNum() != 100) return state.SkipWithError("no full star board on the stage");
    engine::DrawList list;
    int frame = 0;
    for (auto _ : state) {
        // Untimed: a clear every half second, on a board refilled once it runs low.
        if (frame++ % 30 == 0) {
            if (layer->totalStarNum() < 70) layer->createStar();
            if (auto cell = star_test::largestGroup(layer->board(), 2))
                driver.tap(engine::Vec2{54.0f * cell->column + 27, 54.0f * cell->row + 132});
        }
        auto start = std::chrono::steady_clock::now();
        stage.step(static_cast<float>(bench::kFrameSeconds));
        list.clear();
        stage.buildDrawList(list);
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(list.size());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["commands"] = static_cast<double>(list.size());
    state.counters["stars"] = layer->totalStarNum();
}
BENCHMARK(BM_FrameStarEndless)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

const bool kTarget = (bench::budget("BM_FrameStarEndless/iterations:600/manual_time", bench::kFrameBudget,
                                    "endless star frame mid-clear"),
                      true);

}  // namespace
