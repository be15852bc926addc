/*
 * Counts seconds down: play time stops at 0, while the preparation uses one countdown twice, first
 * for the wait, then for the curtain.
 */
#include "blocks/game_clock.h"

namespace blocks {

bool GameClock::tick() {
    if (left_ > 0) --left_;
    return left_ == 0;
}

GameClock::Preparation GameClock::prepTick() {
    --countdown_;
    if (countdown_ > 0) return Preparation::Counting;
    if (!curtain_) {
        curtain_ = true;
        countdown_ = kCurtainSeconds;
        return Preparation::CurtainUp;
    }
    preparing_ = false;
    return Preparation::Started;
}

}  // namespace blocks
