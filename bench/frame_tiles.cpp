// Frame cost of music tiles mid-song on the longest song, while a player keeps it going.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_support.h"
#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"
#include "tests/support/tiles_bot.h"
#include "tiles/block.h"
#include "tiles/block_manage.h"
#include "tiles/field_plan.h"
#include "tiles/game_layer.h"
#include "tiles/song_database.h"

namespace {

using bench::kFrameBudget;
constexpr float kDt = static_cast<float>(bench::kFrameSeconds);

engine::Stage& stage() {
    return engine::Stage::instance();
}

// The song that plays longest: rows times seconds per row.
int longestSong() {
    int best = 1;
    double longest = -1;
    for (int song = 1; song <= tiles::kSongCount; ++song) {
        const tiles::MusicInfo& info = tiles::BlockManage::getInstance()->getMusicInfo(song);
        double rows = 0;
        for (int n : info.number) rows += n;
        if (rows * info.speed > longest) longest = rows * info.speed, best = song;
    }
    return best;
}

// Mid-song of the longest song while a player keeps it going; only the frame itself is timed.
void BM_FrameTilesMidSong(benchmark::State& state) {
    bench::App app;
    if (!app.app->launch()) return state.SkipWithError("the hall did not launch");
    tiles::DateBaseLevel::getInstance()->copyResource();
    tiles::BlockManage::getInstance()->init();
    tiles::Block::vecBlock.clear();
    int song = longestSong();
    stage().replaceScene(tiles::GameLayer::createScene(song));
    stage().step(0);
    auto* layer = dynamic_cast<tiles::GameLayer*>(stage().getRunningScene()->getChildren().at(0).get());
    auto& driver = app.app->driver();
    if (!layer || !driver.tap("beginTile")) return state.SkipWithError("no tile field to start");
    testing_support::TilesBot player(driver, [&] { return layer; });
    if (!driver.waitUntil(
            [&] {
                player.frame();
                return layer->getProgress() >= 50;
            },
            600)) {
        tiles::Block::vecBlock.clear();
        return state.SkipWithError("the song did not reach its middle");
    }
    engine::DrawList list;
    for (auto _ : state) {
        player.frame();
        auto start = std::chrono::steady_clock::now();
        stage().step(kDt);
        list.clear();
        stage().buildDrawList(list);
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(list.size());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    bool overlay = false;  // a revive offer or the result: the player missed and the field stopped
    for (auto& child : layer->getChildren()) overlay = overlay || child->getLocalZOrder() == 30;
    if (overlay) state.SetLabel("the run ended before the measurement did");
    state.counters["song"] = song;
    state.counters["progress_pct"] = layer->getProgress();
    state.counters["commands"] = static_cast<double>(list.size());
    tiles::Block::vecBlock.clear();
}
// 20 s of play from the middle, within every shipped song's second half.
BENCHMARK(BM_FrameTilesMidSong)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMicrosecond);

const bool kTarget = (bench::budget("BM_FrameTilesMidSong/iterations:1200/manual_time", kFrameBudget,
                                    "tiles frame mid-song, longest song"),
                      true);

}  // namespace
