// The star popping game as the shell, the tour and the tests know it.

#include "app/game_descriptor.h"
#include "star/globals.h"
#include "star/star_hall_scene.h"

namespace star {

const app::GameDescriptor& gameDescriptor() {
    static const app::GameDescriptor game{
        .id = "star",
        .hallSlot = 2,
        .openEntry = [] { return StarHallScene::createScene(); },
        .resetGlobals = [] { resetGlobals(); },
        .assetFolder = "",
        // An endless board, its pause, back to the star hall, the map, level 1 cleared in the twelve
        // groups that empty its fixed board: the win panel, and back to the map.
        .tourSteps =
            {"star_start", "star_back", "pause_exit", "star_levels", "level_1",
             "tap 27,132\nwait 0.3\ntap 27,186\nwait 0.3\ntap 81,132\nwait 0.3\ntap 81,132\nwait 0.3\n"
             "tap 81,186\nwait 0.3\ntap 135,132\nwait 0.3\ntap 135,132\nwait 0.3\ntap 27,132\nwait 0.3\n"
             "tap 27,132\nwait 0.3\ntap 27,132\nwait 0.3\ntap 81,186\nwait 0.3\ntap 27,132\nwait-for "
             "win_back 1",
             "win_back"},
        .playSteps = {"star_start"},
        .fuzzCorpora = {"star_save", "star_save_screen"},
    };
    return game;
}

}  // namespace star
