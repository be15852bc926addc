// The falling blocks game as the shell, the tour and the tests know it.

#include "app/game_descriptor.h"
#include "blocks/elsfk_globals.h"
#include "blocks/elsfk_hall_scene.h"

namespace blocks {

const app::GameDescriptor& gameDescriptor() {
    static const app::GameDescriptor game{
        .id = "blocks",
        .hallSlot = 3,
        .openEntry = [] { return ElsfkHallScene::create(); },
        .resetGlobals =
            [] {
                resetGlobals();
                ElsfkHallScene::isInitMusic = false;
            },
        .assetFolder = "",
        // Classic, a turn, a move, the pause.
        .tourSteps = {"jingdian", "rotate", "right", "stop"},
        .playSteps = {"jingdian"},
        .fuzzCorpora = {"endgame_run"},
    };
    return game;
}

}  // namespace blocks
