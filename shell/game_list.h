#pragma once
// The games this build holds, in hall-slot order. The list is made by the build from its
// `brisko_game(<folder>)` lines (a generated source file, so no game depends on static registration
// surviving the link).

#include <vector>

#include "app/game_descriptor.h"

namespace app {

const std::vector<const GameDescriptor*>& games();  // every game of the build, by hall slot
const GameDescriptor* gameInSlot(int hallSlot);     // null when no game has that slot

// Puts the app's and every game's process-wide state back to its load-time values. The app itself
// never needs it; a headless host that runs the games many times in one process (tests, tours,
// benchmarks) calls it before and after every run.
void resetGameGlobals();

// What the shell sets up for the games before any screen shows: the way back to the hall and the
// games' asset folders on the search path. onLaunch does it; a host that opens game screens
// without launching the app (tests, fuzzing) calls it after setting the asset root.
void connectShell();

}  // namespace app
