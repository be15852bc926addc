// Frame cost: one stage step plus building the draw list, per screen: the hall and every game's play
// screen, reached as a player does. A game's own frame scenes (mid-game, a full board) sit in
// bench/frame_<game>.cpp, built into the same program.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/bench_support.h"
#include "engine/node/scene.h"
#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "shell/game_list.h"
#include "shell/hall_scene.h"

namespace {

using bench::kFrameBudget;
using bench::stepAndBuild;

// The library may call this function several times while it looks for a suitable iteration count,
// and each call launches its own app. Only the loop inside stepAndBuild is timed.
void BM_FrameHall(benchmark::State& state) {
    bench::App app;
    if (!app.app->launch()) return state.SkipWithError("the hall did not launch");
    app.app->driver().advance(1);  // past the first frames' one-off work
    stepAndBuild(state);
}
// The unit affects only the printed table, since the reporter converts to seconds before targets
// are checked.
BENCHMARK(BM_FrameHall)->Unit(benchmark::kMicrosecond);

// A game's play screen, reached from the hall by its button and its descriptor's playSteps.
void BM_FramePlay(benchmark::State& state, const app::GameDescriptor* game) {
    bench::App app;
    if (!app.app->launch()) return state.SkipWithError("the hall did not launch");
    auto& driver = app.app->driver();
    driver.advance(1);
    robustness::takeStep(driver, app::HallScene::gameButtonName(game->hallSlot));
    for (const std::string& step : game->playSteps) robustness::takeStep(driver, step);
    if (robustness::inHall(driver)) return state.SkipWithError("the game's button did not open it");
    state.SetLabel(engine::Driver::screenName());
    stepAndBuild(state);
}

const bool kTargets = [] {
    bench::budget("BM_FrameHall", kFrameBudget, "hall frame, 1 % of 1/60 s");
    for (const app::GameDescriptor* game : app::games()) {
        const std::string name = "BM_FramePlay/" + game->id;
        benchmark::RegisterBenchmark(name.c_str(), BM_FramePlay, game)->Unit(benchmark::kMicrosecond);
        bench::budget(name, kFrameBudget, game->id + " play screen frame");
    }
    return true;
}();

}  // namespace
