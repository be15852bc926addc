/*
 * Keeps the shell's factory in one process-wide pointer, so the latest setHallFactory call decides
 * what later returns from a game open.
 */
#include "app/hall_link.h"

#include "engine/base/log.h"

namespace app {
namespace {
SceneFactory g_makeHall = nullptr;
}  // namespace

void setHallFactory(SceneFactory makeHall) {
    g_makeHall = makeHall;
}

engine::Ptr<engine::Scene> hallScene() {
    if (g_makeHall) return g_makeHall();
    engine::log("no game hall to return to: an empty scene instead");
    return engine::Scene::create();
}

}  // namespace app
