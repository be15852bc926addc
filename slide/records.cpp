/*
 * Builds the settings keys from size and level, reads stored numbers with a range and a default,
 * and computes record and unlock updates. The update rules store nothing themselves.
 */
#include "slide/records.h"

#include <algorithm>
#include <array>
#include <climits>

#include "app/counters.h"
#include "slide/level_file.h"

namespace slide {

std::string_view sizeWord(int n) {
    static constexpr std::array<std::string_view, 8> kWords = {"three", "four",  "five", "six",
                                                               "seven", "eight", "nine", "ten"};
    // Guards the index below: 3 maps to entry 0 and 10 to entry 7.
    if (n < 3 || n > 10) return {};
    return kWords[n - 3];
}

int storedBoardSize() {
    return app::readStoredInt(kWhichGameKey, 3, 10, 3);
}

int storedLevel() {
    return app::readStoredInt(kPresentLevelKey, 1, kLevelCount, 1);
}

int storedSeconds(const std::string& key) {
    return app::readStoredInt(key, 0, INT_MAX, 0);
}

int storedUnlocked(int n) {
    return app::readStoredInt(maxLevelKey(n), 0, kLevelCount + 1, 0);
}

std::string levelTimeKey(int n, int level) {
    return std::string(sizeWord(n)) + "_" + std::to_string(level) + "_level_time";
}

std::string minTimeKey(int n, int level) {
    return std::string(sizeWord(n)) + "_" + std::to_string(level) + "_min_time";
}

std::string maxLevelKey(int n) {
    std::string key = "_";
    key += sizeWord(n);
    key += "_maxlel_";
    return key;
}

int bestRecord(int storedBest) {
    return std::max(storedBest, 0);
}

TimeRecord recordTime(int elapsed, int storedBest) {
    int best = bestRecord(storedBest);
    // With no record the first time becomes the best: 50 against a stored 0 gives 50, while 50
    // against 40 keeps 40.
    if (best == 0) best = elapsed;
    if (elapsed < best) best = elapsed;
    return {elapsed, best};
}

int unlockAfterSolve(int storedMax, int level) {
    // Replaying level 5 with 20 stored keeps 20; solving level 20 gives 21.
    return std::max(storedMax, level + 1);
}

int highestUnlocked(int storedMax) {
    return std::max(storedMax, 1);
}

}  // namespace slide
