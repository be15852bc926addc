// Frame cost of the falling blocks play scene mid-game: a level whose preset rows fill two thirds of
// the board, the piece falling, the previews shown and the settled rows moving as a clear moves them.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_support.h"
#include "blocks/elsfk_background_board.h"
#include "blocks/elsfk_games_scence.h"
#include "blocks/elsfk_globals.h"
#include "blocks/row_rules.h"
#include "engine/action/action.h"
#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"

namespace {

constexpr int kFullLevel = 52;  // 13 preset rows
constexpr float kDt = static_cast<float>(bench::kFrameSeconds);

void BM_FrameBlocksMidGame(benchmark::State& state) {
    bench::App app;
    if (!app.app->launch()) return state.SkipWithError("the hall did not launch");
    auto& stage = engine::Stage::instance();
    engine::SettingsStore::instance().setInt("Elsfk_at_present_level", kFullLevel);
    blocks::selectGameType = blocks::kModeLevel;
    stage.replaceScene(blocks::ElsfkGamesScence::scene());
    app.app->driver().advance(1);
    auto* layer = dynamic_cast<blocks::ElsfkGamesScence*>(app.app->driver().find("ElsfkGamesScence"));
    blocks::ElsfkBackgroundBoard* board = layer ? layer->board() : nullptr;
    if (!board || !board->getRowNode(12)) return state.SkipWithError("no two-thirds full board on the stage");

    engine::DrawList list;
    for (auto _ : state) {
        // Outside the timing: keep every settled row moving as a clear moves the rows above it.
        for (int r = 0; r < blocks::kRows; ++r)
            if (engine::Node* row = board->getRowNode(r); row && row->getNumberOfRunningActions() == 0)
                row->runAction(engine::moveBy(0.2f, {0, 0}));
        auto start = std::chrono::steady_clock::now();
        stage.step(kDt);
        list.clear();
        stage.buildDrawList(list);
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(list.size());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["commands"] = static_cast<double>(list.size());
    if (layer->isGameOver()) state.SetLabel("the game ended before the measurement did");
}
// 10 s of play: two pieces land on the high stack at the spawn column, which they do not yet fill.
BENCHMARK(BM_FrameBlocksMidGame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

const bool kTarget =
    (bench::budget("BM_FrameBlocksMidGame", bench::kFrameBudget, "falling blocks play frame mid-game"), true);

}  // namespace
