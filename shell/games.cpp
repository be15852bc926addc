/*
 * Works over the build's game list: finds a game by hall slot, resets process-wide state, and
 * connects the games to the hall and their asset folders.
 */
#include <algorithm>

#include "app/hall_link.h"
#include "app/pause_flag.h"
#include "engine/files/files.h"
#include "shell/game_list.h"
#include "shell/hall_scene.h"

namespace app {

const GameDescriptor* gameInSlot(int hallSlot) {
    for (const GameDescriptor* game : games())
        if (game->hallSlot == hallSlot) return game;
    return nullptr;
}

void resetGameGlobals() {
    resetPauseState();
    for (const GameDescriptor* game : games())
        if (game->resetGlobals) game->resetGlobals();
}

void connectShell() {
    setHallFactory(&HallScene::createScene);
    auto& files = engine::Files::instance();
    for (const GameDescriptor* game : games()) {
        if (game->assetFolder.empty()) continue;
        const auto& paths = files.searchPaths();
        // A folder already on the path is not added again, so calling this more than once leaves
        // no duplicates.
        if (std::find(paths.begin(), paths.end(), game->assetFolder) == paths.end())
            files.addSearchPath(game->assetFolder);
    }
}

}  // namespace app
