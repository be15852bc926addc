/*
 * Checks the storage keys of the puzzle's records and the rules for updating them, which are plain
 * functions from old values to new ones.
 */
#include "slide/records.h"

#include <gtest/gtest.h>

namespace {

TEST(SlideRecords, KeysUseTheSizeWord) {
    const char* words[] = {"three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    for (int n = 3; n <= 10; ++n) EXPECT_EQ(slide::sizeWord(n), words[n - 3]);
    EXPECT_EQ(slide::sizeWord(2), "");
    EXPECT_EQ(slide::sizeWord(11), "");

    EXPECT_EQ(slide::levelTimeKey(3, 7), "three_7_level_time");
    EXPECT_EQ(slide::minTimeKey(10, 100), "ten_100_min_time");
    EXPECT_EQ(slide::maxLevelKey(3), "_three_maxlel_");
    EXPECT_EQ(slide::maxLevelKey(4), "_four_maxlel_");
}

TEST(SlideRecords, LatestTimeIsAlwaysWrittenBestOnlyImproves) {
    struct Case {
        int elapsed, storedBest, levelTime, best;
    };
    const Case cases[] = {
        {75, 0, 75, 75},                                        // first solve sets the record
        {90, 75, 90, 75},                                       // a slower one keeps it
        {75, 75, 75, 75},  {60, 75, 60, 60}, {75, -1, 75, 75},  // a damaged record below 0 is no record
        {75, -65, 75, 75},
    };
    // A stored best of 0 or less means no record, so 75 replaces -65 although it is larger;
    // otherwise the smaller time stays.
    for (const Case& c : cases) {
        slide::TimeRecord r = slide::recordTime(c.elapsed, c.storedBest);
        EXPECT_EQ(r.levelTime, c.levelTime) << c.elapsed << " after " << c.storedBest;
        EXPECT_EQ(r.best, c.best) << c.elapsed << " after " << c.storedBest;
    }
}

TEST(SlideRecords, SolvingUnlocksTheNextLevelNeverLowering) {
    // The stored level comes first, the solved one second, and the larger of stored and solved + 1
    // wins: 9 and 5 give max(9, 6) = 9. Solving level 100 gives 101, with no cap.
    EXPECT_EQ(slide::unlockAfterSolve(9, 5), 9);
    EXPECT_EQ(slide::unlockAfterSolve(9, 9), 10);
    EXPECT_EQ(slide::unlockAfterSolve(0, 1), 2);
    EXPECT_EQ(slide::unlockAfterSolve(100, 100), 101);

    // An empty store reads as 0, yet level 1 must be open.
    EXPECT_EQ(slide::highestUnlocked(0), 1);
    EXPECT_EQ(slide::highestUnlocked(10), 10);
}

}  // namespace
