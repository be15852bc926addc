// The sliding number puzzle as the shell, the tour and the tests know it.

#include "app/game_descriptor.h"
#include "slide/hall_scene_hrd.h"
#include "slide/hr_game_scene.h"

namespace slide {

const app::GameDescriptor& gameDescriptor() {
    static const app::GameDescriptor game{
        .id = "slide",
        .hallSlot = 5,
        .openEntry = [] { return HallSceneHrd::createScene(); },
        .resetGlobals = [] { HRGameScene::clear(); },  // a holder left from a run is never reused
        .assetFolder = "hrd",
        // The 10 x 10 map, level 1, one move, the exit dialog, leaving by it.
        .tourSteps = {"Button_10", "level_1", "swipe:hr_board", "back", "tips_yes"},
        .playSteps = {"Button_10", "level_1"},
        .fuzzCorpora = {"slide_level"},
    };
    return game;
}

}  // namespace slide
