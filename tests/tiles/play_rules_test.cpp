#include "tiles/play_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using engine::Rect;
using engine::Vec2;
using tiles::Passing;

// A field of ordinary rows as the tile list holds it: position 0 the start bar, then four tiles per
// row from row 2, lanes 0..3.
Rect boxAt(int index) {
    if (index == 0) return {0, 0, 540, 190};
    int row = (index - 1) / 4 + 2, lane = (index - 1) % 4;
    return {lane * 135.f + 2, row * 240.f + 2, 134, 240};
}

struct ToleranceCase {
    const char* what;
    int listSize;
    int touched;  // list position of the tile under the touch
    Vec2 q;
    std::set<int> black;
    int expected;
    bool allBlack = false;  // every position answers black, to show which ones are asked about
};

TEST(ToleranceRule, FindsTheBlackNeighbourWithinFortyUnitsInItsOrderAndNeverLeavesTheList) {
    const std::vector<ToleranceCase> cases = {
        // Beside: the black tile in lane 1 of row 2 (position 2); its cell ends at x = 272.
        {"middle lane, 30 right of it", 13, 3, {302, 602}, {2}, 2},
        {"middle lane, 50 right of it", 13, 3, {322, 602}, {2}, 0},
        {"left lane, 30 left of it", 13, 1, {107, 602}, {2}, 2},
        {"left lane, 50 left of it", 13, 1, {87, 602}, {2}, 0},
        {"right lane, 30 right of lane 2", 13, 4, {437, 602}, {3}, 3},
        {"right lane, 50 right of lane 2", 13, 4, {457, 602}, {3}, 0},
        // Above and below: row 2 lane 0 is position 1, row 3 lane 0 position 5.
        {"30 above the black tile", 13, 5, {60, 752}, {1}, 1},
        {"50 above the black tile", 13, 5, {60, 772}, {1}, 0},
        {"30 below the black tile", 13, 1, {60, 692}, {5}, 5},
        {"50 below the black tile", 13, 1, {60, 672}, {5}, 0},
        // Order: edge lanes look below before inwards, middle lanes left before below.
        {"edge lane: below before right", 13, 5, {120, 740}, {1, 6}, 1},
        {"middle lane: left before below", 13, 6, {150, 740}, {2, 5}, 5},
        {"a grey neighbour is no candidate", 13, 3, {302, 602}, {}, 0},
        // The row above the start bar: below would be position 0, which the rule never takes.
        {"first row, below is the start bar", 13, 4, {470, 500}, {0}, 0},
        // Ends of the list, every position answering black: only positions inside the list count.
        {"start bar of an empty field", 1, 0, {135, 180}, {}, 0, true},
        {"start bar, row above", 5, 0, {135, 180}, {}, 4, true},
        {"top row, right lane, near its top", 9, 8, {530, 950}, {}, 0, true},
        {"top row, middle lane, near its top", 9, 7, {340, 950}, {}, 0, true},
        {"top row, left lane, near its top and right", 9, 5, {130, 950}, {}, 6, true},
        {"last position, right lane, next to the left", 9, 8, {420, 850}, {}, 7, true},
        {"last position, middle lane, right of it", 8, 7, {400, 850}, {}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> outside;
        auto blackAt = [&](int k) {
            if (k < 0 || k >= c.listSize) outside.push_back(k);
            return c.allBlack || c.black.count(k) > 0;
        };
        EXPECT_EQ(tiles::toleranceTarget(boxAt(c.touched), c.q, c.touched, c.listSize, blackAt), c.expected);
        EXPECT_TRUE(outside.empty()) << "asked about a position outside the list";
    }
}

TEST(PlayRules, PassingTilesAreMissedOrForgottenOnlyOnceBelowTheWindow) {
    struct Case {
        bool black;
        float y, height;
        Passing expected;
    } cases[] = {
        {true, -241.5f, 240, Passing::Missed},  {true, -241, 240, Passing::Stays},
        {false, -242, 240, Passing::Forgotten}, {false, -240, 240, Passing::Stays},
        {false, -5000, 190, Passing::Stays},  // the start bar
        {false, -722, 480, Passing::Forgotten}, {false, -720, 480, Passing::Stays},
        {true, -242, 480, Passing::Missed},  // a long tile never touched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "black " << c.black << " y " << c.y << " height " << c.height);
        EXPECT_EQ(tiles::passingOf(c.black, c.y, c.height), c.expected);
    }
    EXPECT_FALSE(tiles::songFinished(959.9f, 480));
    EXPECT_TRUE(tiles::songFinished(960, 480));
}

TEST(PlayRules, StarsOnlyInsideTheirWindowsAndTheThirdFromEighty) {
    struct Case {
        float progress;
        int stars;
    } cases[] = {{29.99f, 0}, {30, 1}, {30.99f, 1}, {31, 0}, {59.99f, 0}, {60, 2},
                 {60.99f, 2}, {61, 0}, {79.99f, 0}, {80, 3}, {100, 3},    {150, 3}};
    for (auto c : cases) EXPECT_EQ(tiles::starsAtProgress(c.progress), c.stars) << c.progress;
}

TEST(PlayRules, LongTileBonusCountsWholeRowsAtDrawingScaleAndAtLeastOne) {
    EXPECT_FALSE(tiles::heldToTop(380.5f, 480));
    EXPECT_TRUE(tiles::heldToTop(381, 480));
    struct Case {
        float indicatorY;
        int bonus;
    } cases[] = {{381, 2}, {394, 2}, {110, 1}, {90, 1}, {0, 1}, {359.9f, 1}, {360, 2}, {861, 4}};
    for (auto c : cases) EXPECT_EQ(tiles::holdBonus(c.indicatorY), c.bonus) << c.indicatorY;
}

TEST(PlayRules, CatFollowsTheTouchedLane) {
    struct Case {
        float x;
        int cat;
    } cases[] = {{0, 1}, {134.9f, 1}, {135, 2}, {269.5f, 2}, {270, 3}, {404.99f, 3}, {405, 4}, {539.9f, 4}};
    for (auto c : cases) EXPECT_EQ(tiles::catForTouchX(c.x), c.cat) << c.x;
}

TEST(PlayRules, RecordsOnlyRiseAndCompletionStopsAtHundred) {
    struct Case {
        float progress;
        int complete;
    } cases[] = {{0, 0}, {49.4f, 49}, {49.5f, 50}, {99.6f, 100}, {137.2f, 100}};
    for (auto c : cases) EXPECT_EQ(tiles::completionOf(c.progress), c.complete) << c.progress;

    using tiles::SongRecord;
    EXPECT_EQ(tiles::betterRecord({500, 3, 90}, {20, 1, 100}), (SongRecord{500, 3, 100}));
    EXPECT_EQ(tiles::betterRecord({0, 0, 0}, {12, 2, 40}), (SongRecord{12, 2, 40}));
    EXPECT_EQ(tiles::betterRecord({12, 2, 40}, {12, 2, 40}), (SongRecord{12, 2, 40}));
}

}  // namespace
