/*
 * Defines the star game's shared counters and registers a reset that repeats their starting
 * values; change both together.
 */
#include "star/globals.h"

#include "app/game_globals.h"

namespace star {

int level = 1;
int grade = 0;
int starReviveNum = 3;
int wh_property = 0;
int max_level = 1;

static const app::GlobalsReset kResetGlobals([] {
    level = 1;
    grade = 0;
    starReviveNum = 3;
    wh_property = 0;
    max_level = 1;
});

}  // namespace star
