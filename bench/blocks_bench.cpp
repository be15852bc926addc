// Falling blocks model costs: the board's gravity step that finds the piece landed plus the lock,
// clear pass and next piece, and the placement bot's play of a level (placements per second).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "blocks/elsfk_background_board.h"
#include "blocks/elsfk_define.h"
#include "blocks/elsfk_globals.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "tests/blocks/completed_rows.h"
#include "tools/blockslevels/bot.h"

namespace {

void BM_BlocksStepLockClear(benchmark::State& state) {
    bench::App app;
    auto scene = engine::Scene::create();
    engine::Stage::instance().runWithScene(scene);
    engine::Stage::instance().step(0);
    auto board = blocks::ElsfkBackgroundBoard::create(20);
    scene->addChild(board);
    board->addNewTetromino();
    long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board->stopAllActions();
        engine::Stage::instance().step(0);  // lets the engine drop the stopped actions
        auto* piece = board->getCurrent();
        board->layOut(blocks_test::rowsCompletedBy(piece->piece()));
        piece->setRow(0, board->getRows());
        state.ResumeTiming();
        board->tetrominoMove();     // the gravity step: landed, so the lock delay starts
        board->setNextTetromino();  // the lock, its clear pass and the next piece
        rows += board->getRows()[0] == 0;
    }
    state.counters["cleared"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
    board = nullptr;
    scene = nullptr;
    engine::Stage::instance().reset();
}
BENCHMARK(BM_BlocksStepLockClear)->Unit(benchmark::kMicrosecond);

void BM_BlocksBotLevel(benchmark::State& state) {
    auto* tables = blocks::ElsfkDefine::getInstance();
    int level = static_cast<int>(state.range(0));
    blockslevels::LevelRules rules{*tables->presetRows(blocks::kModeLevel, level), tables->isLineTask(level),
                                   tables->stepsOf(level), tables->targetOf(level),
                                   tables->starsOf(level).star1};
    long placements = 0;
    for (auto _ : state) {
        auto game = blockslevels::playLevel(rules, 1);
        placements += game.pieces;
        benchmark::DoNotOptimize(game.score);
    }
    state.counters["placements/s"] =
        benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BlocksBotLevel)->Arg(53)->Arg(80)->Unit(benchmark::kMillisecond);

const bool kTarget =
    (bench::budget("BM_BlocksStepLockClear", bench::kFrameBudget, "board gravity step, lock and clear"),
     true);

}  // namespace
