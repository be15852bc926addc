// Frame cost of the sliding puzzle's largest board: the 10 x 10 map's level 1.

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "slide/hr_game_layer.h"
#include "slide/hr_game_scene.h"
#include "slide/records.h"

namespace {

using bench::kFrameBudget;
using bench::stepAndBuild;
engine::Stage& stage() {
    return engine::Stage::instance();
}

void BM_FrameSlide10x10(benchmark::State& state) {
    bench::App app;
    if (!app.app->launch()) return state.SkipWithError("the hall did not launch");
    auto& store = engine::SettingsStore::instance();
    // Both values are stored before createScene() runs, and the size check below confirms that a
    // board 10 cells wide came of them.
    store.setInt(slide::kWhichGameKey, 10);
    store.setInt(slide::kPresentLevelKey, 1);
    slide::HRGameScene::clear();
    stage().replaceScene(slide::HRGameScene::createScene());
    app.app->driver().advance(1);
    auto* layer = dynamic_cast<slide::HRGameLayer*>(app.app->driver().find("HRGameLayer"));
    // hasBoard() is asked before board() is read. A different screen or board size ends in a skip,
    // so no time is reported for another workload.
    if (!layer || !layer->hasBoard() || layer->board().size() != 10) {
        slide::HRGameScene::clear();
        return state.SkipWithError("no 10 x 10 board on the stage");
    }
    stepAndBuild(state);
    slide::HRGameScene::clear();
}
BENCHMARK(BM_FrameSlide10x10)->Unit(benchmark::kMicrosecond);

// The comma expression calls bench::budget during static initialisation and then yields true; the
// name given must match the benchmark's.
const bool kTarget = (bench::budget("BM_FrameSlide10x10", kFrameBudget, "10 x 10 puzzle frame"), true);

}  // namespace
