#pragma once
// The rules of the star play screens that need no screen: the end-of-level sweep, the endless
// game's decision, the pop-sound ticks and praise of a clear, and the colour menu's place.

#include <vector>

#include "star/board.h"

namespace star {

// One tick of the end-of-level sweep with counter a. Scans columns 9 down to 0, each from the
// bottom: above 4 only the first star found goes; at 4 or below every star left goes.
struct SweepTick {
    std::vector<Cell> removed;  // in scan order
    bool together = false;      // the removal of every star left (the one with reward labels)
    bool done = false;          // nothing more to remove: the sweep stops
};
SweepTick popFinishStar(Board& board, int a);

// What follows the end of an endless level.
enum class EndlessDecision {
    Transition,  // odd level passed: the transition panel, then the next level
    WinPopup,    // even level passed: an interstitial and the win pop-up
    Revive,      // target missed with revives left
    LosePopup,   // target missed, no revive left
};
EndlessDecision decideEndless(int grade, int level, int revivesLeft);

// Ticks (0.1 s apart, counted from 1) at which a clear of n stars plays its pop sound again.
std::vector<int> popSoundTicks(int n);

// The praise a clear of n stars earns.
enum class Praise { None, Great, Unbelievable };
Praise praiseFor(int n);

// x of the colour menu opened over a star at x (the menu stays on the screen).
float colourMenuX(float starX);

}  // namespace star
