// The connect dots play screen: level 1 of 9 x 9 with every path drawn, one frame; and the game opened
// for the first time, seeding its levels, up to its first frame.

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "dots/cflow_game_layer.h"
#include "dots/level_data.h"
#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"
#include "tests/dots/pair_solver.h"

namespace {

void BM_FrameDotsFullBoard(benchmark::State& state) {
    bench::App app;
    if (!app.app->launch()) return state.SkipWithError("the hall did not launch");
    auto& driver = app.app->driver();
    dots::CMydata().isHaveSaveFile();
    dots::whichGame = 4;
    dots::persentLevel = 1;
    dots::changeIndex(4, 1);
    // Drawn but not won: the last path stops one cell short, so the board stays open and playing.
    engine::Stage::instance().replaceScene(dots::CFlowGameLayer::createScene());
    driver.advanceFrames(1);
    auto* layer = dynamic_cast<dots::CFlowGameLayer*>(
        engine::Stage::instance().getRunningScene()->getChildren().front().get());
    if (!layer) return state.SkipWithError("no play layer");
    auto paths = dots_test::solvePairs(9, dots::parsePairs(dots::builtInLevelOf(4, 1), 9), 1).paths;
    if (paths.empty()) return state.SkipWithError("no solution");
    paths.back().pop_back();
    for (const auto& path : paths) {
        std::vector<engine::Vec2> points{layer->cellCenter(path.front())};
        for (int cell : path) points.push_back(layer->cellCenter(cell));
        driver.drag(points);
    }
    driver.advance(1);
    if (layer->board().converNum() < 98) return state.SkipWithError("the paths were not drawn");
    bench::stepAndBuild(state);
}
BENCHMARK(BM_FrameDotsFullBoard)->Unit(benchmark::kMicrosecond);
const bool kFrameTarget = (bench::budget("BM_FrameDotsFullBoard", bench::kFrameBudget,
                                         "connect dots 9 x 9 frame, every path drawn"),
                           true);

// From the hall's fourth button on a fresh store to the size choice's first frame, seeding included.
void BM_DotsFirstOpening(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            bench::App app;
            if (!app.app->launch()) return state.SkipWithError("the hall did not launch");
            state.ResumeTiming();
            app.app->driver().tap("Button_game_4");
            engine::Stage::instance().step(static_cast<float>(bench::kFrameSeconds));
            engine::DrawList list;
            engine::Stage::instance().buildDrawList(list);
            benchmark::DoNotOptimize(list.size());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DotsFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(10);
const bool kOpeningTarget = (bench::budget("BM_DotsFirstOpening/iterations:10", 0.050,
                                           "connect dots first opening to its first frame"),
                             true);

}  // namespace
