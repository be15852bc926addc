/*
 * Plays a stored level through the real play layer: the input's pair string goes into the settings
 * store, the scene is built from it, and the touch bytes reach the layer by way of the stage.
 * After every event the layer's children are compared with the board's records. The stage, the
 * store and the level globals are shared by all runs in the process, so the stage and globals are
 * reset at the end.
 */
#include <string>

#include "dots/cflow_game_layer.h"
#include "dots/level_data.h"
#include "engine/base/log.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "fuzz/targets/dots_touches.h"
#include "fuzz/targets/targets.h"

namespace fuzz {
namespace {

// The layer's children by tag are the squares and pieces its records name, and no others.
void checkSprites(const dots::CFlowGameLayer& layer) {
    const dots::FlowBoard& board = layer.board();
    for (int i = 0; i < board.cellCount(); ++i) {
        const dots::CellRecord& c = board.cell(i);
        // Squares use the cell number as tag and pieces the cell plus 100: cell 5 has 5 and 105.
        // The two ranges stay apart as long as the grid has at most 100 cells.
        check((layer.getChildByTag(i) != nullptr) == (c.rectTag != -1), "a square for every square tag");
        check((layer.getChildByTag(i + 100) != nullptr) == (c.lineTag != -1), "a piece for every piece tag");
    }
}

}  // namespace

int fuzzDotsScreen(const uint8_t* data, size_t size) {
    const DotsStrokes in = readDotsStrokes(data, size);
    if (size < 1) return 0;
    engine::LogCapture quiet;
    static const bool ready = [] { return engine::SettingsStore::instance().open(":memory:"); }();
    check(ready, "a settings store");

    // Level 1 of the size byte 0 picks, its stored string taken from the input (a damaged one plays
    // the built-in level).
    dots::whichGame = in.grid % dots::kSizes;
    dots::persentLevel = 1;
    dots::changeIndex(dots::whichGame, 1);
    // The key is made from the two index globals, so the level must be chosen before this line,
    // and the string stored before the scene is created.
    engine::SettingsStore::instance().setString(dots::levelKey(dots::kindIndex, dots::sectionIndex),
                                                std::string(in.pairs));
    auto& stage = engine::Stage::instance();
    stage.reset();
    auto scene = dots::CFlowGameLayer::createScene();
    stage.runWithScene(scene.get());
    stage.step(1.f / 60);
    // A borrowed pointer: the local scene keeps the layer alive through the touches and checks
    // below.
    auto* layer = dynamic_cast<dots::CFlowGameLayer*>(scene->getChildren().at(0).get());
    check(layer != nullptr, "the play layer");
    check(layer->board().pairCount() > 0, "every slot plays a level");

    playTouchBytes(in.touches, layer->board().cellCount(),
                   {[&](int cell) { return layer->cellCenter(cell); },
                    [&](engine::Vec2 p) {
                        stage.touchBegan(p);
                        // The stage's answer is not used here, so every first point counts as
                        // claimed and the bytes after it become moves until a lift.
                        return true;
                    },
                    [&](engine::Vec2 p) { stage.touchMoved(p); },
                    [&](engine::Vec2 p) {
                        stage.touchEnded(p);
                        stage.step(1.f / 60);
                    },
                    [&] { checkSprites(*layer); }});
    // Checked one way only: a layer that is not locked is not asked about joined pairs.
    if (layer->isLocked()) {
        for (int p = 0; p < layer->board().pairCount(); ++p)
            check(layer->board().isJoined(p), "a won level has every pair joined");
        check(layer->getChildByName("CFlowWinLayer") != nullptr, "a win shows the result");
    }
    stage.reset();
    dots::resetLevelGlobals();
    return 0;
}

}  // namespace fuzz
