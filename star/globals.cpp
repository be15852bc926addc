/*
 * Defines the shared game state; resetGlobals repeats the starting values, so change both
 * together.
 */
#include "star/globals.h"

namespace star {

int level = 1;
int grade = 0;
int starReviveNum = 3;
int wh_property = 0;
int max_level = 1;

void resetGlobals() {
    level = 1;
    grade = 0;
    starReviveNum = 3;
    wh_property = 0;
    max_level = 1;
}

}  // namespace star
