/*
 * Defines the pause flag and registers its reset to false.
 */
#include "app/pause_flag.h"

#include "app/game_globals.h"

namespace app {
bool IsPause = false;
static const GlobalsReset kResetPause([] { IsPause = false; });
}  // namespace app
