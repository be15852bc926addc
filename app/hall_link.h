#pragma once
// The way from any game back to the game hall. The shell hands its hall over when it starts, so a
// game returns to the hall without depending on the shell.

#include "engine/base/ref.h"
#include "engine/node/scene.h"

namespace app {

using SceneFactory = engine::Ptr<engine::Scene> (*)();

void setHallFactory(SceneFactory makeHall);  // the shell's hall; null forgets it
// A new hall scene, or an empty scene (with one log line) when no shell has handed its hall over.
engine::Ptr<engine::Scene> hallScene();

}  // namespace app
