// The music tiles game as the shell, the tour and the tests know it.

#include "app/game_descriptor.h"
#include "tiles/block.h"
#include "tiles/select_qu_scene.h"

namespace tiles {

const app::GameDescriptor& gameDescriptor() {
    static const app::GameDescriptor game{
        .id = "tiles",
        .hallSlot = 1,
        .openEntry = [] { return SelectQuScene::createScene(); },
        .resetGlobals =
            [] {
                Block::vecBlock.clear();
                LastTime = 0;
            },
        .assetFolder = "",
        // The centred song, the exit dialog, back to the song until its countdown ends, its first
        // tile; then no touch until a tile passes: the revive offer, declined: the results.
        .tourSteps = {"Button_start", "back", "Button_continue", "wait:2", "beginTile", "Button_close",
                      "Button_back"},
        .playSteps = {"Button_start", "beginTile"},
        .fuzzCorpora = {"song_database", "song_fields", "chart_field", "chart_play"},
    };
    return game;
}

}  // namespace tiles
