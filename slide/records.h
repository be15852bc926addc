#pragma once
// Settings keys of the sliding puzzle and the rules that update them on a solve.

#include <string>
#include <string_view>

namespace slide {

constexpr const char* kWhichGameKey = "hr_which_game";
constexpr const char* kPresentLevelKey = "at_present_level";

// "three" … "ten" for N = 3..10; empty for any other size.
std::string_view sizeWord(int n);

// "three_%d_level_time": seconds of the latest solve of a level.
std::string levelTimeKey(int n, int level);
// "three_%d_min_time": best seconds of a level, 0 while never solved.
std::string minTimeKey(int n, int level);
// "_three_maxlel_": highest unlocked level of a size.
std::string maxLevelKey(int n);

// The puzzle's stored numbers, each read within its range (a damaged value is repaired and logged once).
int storedBoardSize();                      // "hr_which_game", 3..10
int storedLevel();                          // "at_present_level", 1..100
int storedSeconds(const std::string& key);  // a level or best time, 0..INT_MAX
int storedUnlocked(int n);                  // the unlock key of a size, 0..101

struct TimeRecord {
    int levelTime = 0;
    int best = 0;
};

// A stored best time as a record: 0 (none) for 0 and for a damaged value below 0.
int bestRecord(int storedBest);

// udMintime: the latest time is always written; the best is the smaller of the two, a stored 0 (or
// a damaged value below 0) meaning no record yet.
TimeRecord recordTime(int elapsed, int storedBest);

// gameOver: solving a level unlocks the one after it, never lowering what is already unlocked.
// Solving level 100 stores 101, which the level map reads as "every level solved".
int unlockAfterSolve(int storedMax, int level);

// The level map treats a missing or zero unlock key as level 1 unlocked.
int highestUnlocked(int storedMax);

}  // namespace slide
