/*
 * Works out the notes reward and the state of the free revive offer from the arguments alone.
 */
#include "tiles/result_rules.h"

namespace tiles {

int resultReward(int stars, bool withVideo) {
    constexpr int kPlain[] = {3, 8, 15};
    if (stars < 1 || stars > 3) return 0;
    int reward = kPlain[stars - 1];
    return withVideo ? reward * 2 : reward;
}

FreeRevive freeReviveOnOffer(int freeTaken, bool lastFreeToday) {
    // The 21st free revive uses the pool up; the 20th does not.
    if (freeTaken <= kFreeRevivePool) return FreeRevive::Offered;
    return lastFreeToday ? FreeRevive::Hidden : FreeRevive::Refilled;
}

}  // namespace tiles
