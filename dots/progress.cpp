/*
 * Names and reads the stored progress and works out what a win changes; the two win rules only
 * compute, so the caller stores their results.
 */
#include "dots/progress.h"

#include "app/counters.h"

namespace dots {

const char* maxLevelKey(int size) {
    static const char* const keys[] = {"flow_five_max_level", "flow_six_max_level", "flow_seven_max_level",
                                       "flow_eight_max_level", "flow_nine_max_level"};
    return keys[size >= 0 && size < 5 ? size : 0];
}

int readMaxLevel(int size) {
    return app::readStoredInt(maxLevelKey(size), 1, kMaxUnlocked, 1);
}

int readWinCount() {
    return app::readStoredInt(kWinCountKey, 0, kWinsPerReward, 0);
}

WinRecord recordWin(int storedMaxLevel, int level) {
    // With 3 stored, winning level 3 gives 4 and a first win; winning it again compares 4 with 4
    // and changes nothing.
    if (storedMaxLevel < level + 1) return {level + 1, true};
    return {storedMaxLevel, false};
}

CoinProgress coinProgress(int storedCount) {
    if (storedCount == kWinsPerReward) return {kWinsPerReward, true, 0};
    return {storedCount == 0 ? 1 : storedCount, false, storedCount};
}

}  // namespace dots
