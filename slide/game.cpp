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
        // The 10 x 10 map, level 1, one move, the exit dialog, leaving by it; again from the hall, the
        // first 3 x 3 level solved in its five moves: the result.
        .tourSteps =
            {"Button_10", "level_1", "swipe:hr_board", "back", "tips_yes", "Button_game_5", "Button_3",
             "level_1",
             "swipe 270,465 270,505\nswipe 106.667,465 146.667,465\nswipe 106.667,301.667 106.667,341.667\n"
             "swipe 270,301.667 230,301.667\nswipe 433.333,301.667 393.333,301.667\nwait-for over_next 2"},
        .playSteps = {"Button_10", "level_1"},
        .fuzzCorpora = {"slide_level"},
    };
    return game;
}

}  // namespace slide
