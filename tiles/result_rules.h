#pragma once
// The numbers of the result and the revive offer, without any node: the notes reward for stars and
// the daily pool of free revives.

namespace tiles {

inline constexpr int kRevivePrice = 20;     // notes for one revive
inline constexpr int kFreeRevivePool = 20;  // free revives refill only once more than this were taken

// Notes for a finished or declined run: 3, 8, 15 for 1, 2, 3 stars (6, 16, 30 with the video); 0 for
// any other count.
int resultReward(int stars, bool withVideo);

// What opening the revive offer does with the free revive, given the free revives taken since the
// last refill and whether the last one was taken today.
enum class FreeRevive {
    Offered,  // the pool is not used up: the free button stays
    Hidden,   // used up today: the free button goes, the notes button moves right
    Refilled  // used up on an earlier day: the count restarts at 0 and the free button stays
};
FreeRevive freeReviveOnOffer(int freeTaken, bool lastFreeToday);

}  // namespace tiles
