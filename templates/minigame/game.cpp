// The template game as the shell, the tour and the tests know it. A new game copies this folder,
// renames the folder, the namespace and the screen, and takes a free hall slot.

#include "app/game_descriptor.h"
#include "minigame/minigame_layer.h"

namespace minigame {

const app::GameDescriptor& gameDescriptor() {
    static const app::GameDescriptor game{
        .id = "minigame",
        .hallSlot = 6,
        .openEntry = [] { return MinigameLayer::createScene(); },
        .resetGlobals = nullptr,  // it keeps nothing between screens
        .assetFolder = "",
        .tourSteps = {"back"},
        .playSteps = {},
        .fuzzCorpora = {},
    };
    return game;
}

}  // namespace minigame
