#pragma once
// What the shell, the tour, the tests and the benchmarks know of one game. Each game folder defines
// one, returned by `<folder>::gameDescriptor()` in `<folder>/game.cpp`; the build lists them (see
// shell/game_list.h), so nothing outside a game's folder names the game.

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/node/scene.h"

namespace app {

struct GameDescriptor {
    std::string id;    // the game's folder and namespace: "tiles", "star", ...
    int hallSlot = 0;  // n of the hall layout's "Button_game_n" that opens the game
    engine::Ptr<engine::Scene> (*openEntry)() = nullptr;  // the game's first screen, as its button opens it
    void (*resetGlobals)() = nullptr;  // the game's process-wide state back to its load-time values
    std::string assetFolder;           // below the asset root, searched after it; "" when at the root
    // The tour's steps inside the game, taken in order once its entry screen shows: a node's name to
    // tap (scrolled into view first), "swipe:" and a node to swipe across from right to left,
    // "wait:S" to let S seconds pass, "back" for the back key, or a step holding a space: an
    // automation script (engine/automation/script.h) for input at points and holds.
    std::vector<std::string> tourSteps;
    std::vector<std::string> playSteps;    // as tourSteps, from the entry screen to its play screen
    std::vector<std::string> fuzzCorpora;  // fuzz/corpus folders of its readers of stored or shipped data
};

}  // namespace app
