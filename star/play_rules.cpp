/*
 * Small rule functions that work from their arguments alone; popFinishStar is the one that changes
 * the board.
 */
#include "star/play_rules.h"

namespace star {

SweepTick popFinishStar(Board& board, int a) {
    SweepTick tick;
    for (int c = kBoardSize - 1; c >= 0; --c)
        for (int r = 0; r < kBoardSize; ++r) {
            if (!board.hasStar(c, r)) continue;
            tick.removed.push_back({c, r});
            board.set(c, r, kNoStar);
            // Returns with done still false, so the sweep goes on next tick. With no star left the
            // loops run out and done is set, whatever the counter.
            if (a > 4) return tick;
        }
    tick.together = a <= 4;
    tick.done = true;
    return tick;
}

EndlessDecision decideEndless(int grade, int level, int revivesLeft) {
    // Reaching the target exactly passes: 2500 at level 2 gives WinPopup.
    if (grade < getScoreByLevel(level))
        return revivesLeft < 1 ? EndlessDecision::LosePopup : EndlessDecision::Revive;
    return level % 2 == 0 ? EndlessDecision::WinPopup : EndlessDecision::Transition;
}

std::vector<int> popSoundTicks(int n) {
    if (n >= 7) return {2, 3, 4, 6};
    if (n == 6) return {2, 3, 5};
    if (n == 5) return {2, 3};
    if (n == 4) return {2};
    return {};
}

Praise praiseFor(int n) {
    if (n >= 7) return Praise::Unbelievable;
    if (n >= 5) return Praise::Great;
    return Praise::None;
}

float colourMenuX(float starX) {
    // Examples: 100 opens at 270, 400 at 230 and 200 at 227.
    if (starX < 170) return starX + 170;
    if (starX > 370) return starX - 170;
    return starX + 27;
}

}  // namespace star
