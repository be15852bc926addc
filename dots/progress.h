#pragma once
// The player's progress in the connect dots game: the highest unlocked level of each size, the count
// of first-time wins and the coin reward at every tenth. Plain rules over stored numbers.

#include "dots/level_data.h"

namespace dots {

constexpr const char* kWinCountKey = "flow_game_cout";  // first-time wins since the last reward (0..10)
constexpr const char* kGoldKey = "gold_coin";
constexpr int kWinsPerReward = 10;
constexpr int kRewardCoins = 20;
// Winning the last level of a size stores one past it.
constexpr int kMaxUnlocked = kLevelsPerSize + 1;

// The settings key of a size's highest unlocked level (0 = 5 x 5 ... 4 = 9 x 9); a size out of range
// reads the 5 x 5 key.
const char* maxLevelKey(int size);

// The stored progress, each read within its range (a damaged value is repaired and logged once):
// the highest unlocked level of a size, 1 ... kMaxUnlocked (absent: 1), and the first-time wins
// since the last reward, 0 ... kWinsPerReward (absent: 0).
int readMaxLevel(int size);
int readWinCount();

// A win of `level` against the stored highest unlocked level.
struct WinRecord {
    int maxLevel;    // to store back
    bool firstTime;  // the level had not been won before
};
WinRecord recordWin(int storedMaxLevel, int level);

// What the result shows of the win count and whether this win pays the reward.
struct CoinProgress {
    int shown;        // the count on the result, 1..10 (a stored 0 reads 1)
    bool reward;      // the tenth first-time win: coins now
    int storedAfter;  // the count to store
};
CoinProgress coinProgress(int storedCount);

}  // namespace dots
