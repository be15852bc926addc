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
        // Classic, a turn, a move, the pause, leaving by it; level 1 with every piece dropped at once
        // until its steps run out: the lost level, and back to the map.
        .tourSteps =
            {"jingdian", "rotate", "right", "stop", "pause_dialog/back", "level", "level_1", "startGame",
             "hold down 1.5\nhold down 1.5\nhold down 1.5\nhold down 1.5\nhold down 1.5\nhold down 1.5\n"
             "hold down 1.5\nhold down 1.5\nhold down 1.5\nhold down 1.5\nhold down 1.5\nhold down 1.5\n"
             "wait-for level_fail 5",
             "level_fail/backHall"},
        .playSteps = {"jingdian"},
        .fuzzCorpora = {"endgame_run"},
    };
    return game;
}

}  // namespace blocks
