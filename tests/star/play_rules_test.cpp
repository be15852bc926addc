/*
 * Checks the star rules as plain functions on boards and numbers, with no app or screen running.
 * Most tests walk a table of inputs and wanted results, chosen around the values where the answer
 * changes. The sweep test also plays the caller's part: it lowers the counter by one per tick and
 * stops when the tick reports that it is done.
 */
#include "star/play_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/star/star_fixtures.h"

using star_test::boardOf;

namespace {

// A settled board with `stars` stars, no two touching alike does not matter for the sweep.
star::Board boardWith(int stars) {
    // Fills columns from the left, each from the bottom, ten to a column: 15 stars give a full
    // column 0 and rows 0 to 4 of column 1. There is room for 100.
    star::Board b;
    for (int i = 0; i < stars; ++i) b.set(i / 10, i % 10, i % 5);
    return b;
}

TEST(StarRules, SweepOneByOneAboveFourThenTheRestTogether) {
    struct Case {
        int left, counter;
        std::vector<int> perTick;  // stars removed at each tick until the sweep stops
    };
    // With 8 stars and counter 8, ticks 8 to 5 take one star each and tick 4 takes the last four.
    // With 15 and counter 10, six single ticks leave nine for tick 4.
    const Case cases[] = {
        {3, 3, {3}},
        {8, 8, {1, 1, 1, 1, 4}},
        {10, 10, {1, 1, 1, 1, 1, 1, 4}},
        {15, 10, {1, 1, 1, 1, 1, 1, 9}},  // more than ten left: the counter keeps its 10
        {0, 0, {0}},
        {2, 10, {1, 1, 0}},  // counter above four and the board runs empty first
    };
    for (const Case& c : cases) {
        star::Board b = boardWith(c.left);
        std::vector<int> perTick;
        for (int a = c.counter;; --a) {
            star::SweepTick tick = star::popFinishStar(b, a);
            perTick.push_back(static_cast<int>(tick.removed.size()));
            if (tick.done) {
                // A sweep that ends because the board ran empty, as with 2 stars at counter 8,
                // must not count as taken together.
                EXPECT_EQ(tick.together, a <= 4) << c.left;
                break;
            }
            // The loop has no end condition of its own, so this bounds a sweep that never reports
            // done.
            ASSERT_GT(a, -5) << "the sweep never stops";
        }
        EXPECT_EQ(perTick, c.perTick) << c.left << " left";
        EXPECT_EQ(b.totalStarNum(), 0);
    }
}

TEST(StarRules, SweepScansColumnsFromTheRightEachFromTheBottom) {
    // Both calls work on the same board. The first takes only the bottom star of column 2; the one
    // above stays in row 1, so nothing falls between ticks.
    star::Board b = boardOf({"1.2", "0.3"});
    EXPECT_EQ(star::popFinishStar(b, 6).removed, (std::vector<star::Cell>{{2, 0}}));
    EXPECT_EQ(star::popFinishStar(b, 3).removed, (std::vector<star::Cell>{{2, 1}, {0, 0}, {0, 1}}));
}

TEST(StarRules, DecisionAfterALevel) {
    using D = star::EndlessDecision;
    struct Case {
        int grade, level, revives;
        D want;
    };
    // At level 1 a score of 1000 passes and 999 does not; after a miss, the revives left choose
    // between the revive offer and the lose pop-up.
    const Case cases[] = {
        {1000, 1, 3, D::Transition},  {2500, 2, 3, D::WinPopup}, {5500, 3, 0, D::Transition},
        {999, 1, 3, D::Revive},       {999, 1, 1, D::Revive},    {999, 1, 0, D::LosePopup},
        {30999, 11, 0, D::LosePopup},
    };
    for (const Case& c : cases)
        EXPECT_EQ(star::decideEndless(c.grade, c.level, c.revives), c.want) << c.grade;
}

TEST(StarRules, ClearSoundsAndPraiseBySize) {
    struct Case {
        int n;
        std::vector<int> ticks;
        star::Praise praise;
    };
    // Sound starts at 4 stars and praise at 5; from 7 on both stay the same, as 30 shows.
    const Case cases[] = {
        {2, {}, star::Praise::None},
        {3, {}, star::Praise::None},
        {4, {2}, star::Praise::None},
        {5, {2, 3}, star::Praise::Great},
        {6, {2, 3, 5}, star::Praise::Great},
        {7, {2, 3, 4, 6}, star::Praise::Unbelievable},
        {30, {2, 3, 4, 6}, star::Praise::Unbelievable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(star::popSoundTicks(c.n), c.ticks) << c.n;
        EXPECT_EQ(star::praiseFor(c.n), c.praise) << c.n;
    }
}

TEST(StarRules, ColourMenuStaysOnTheScreen) {
    // The pairs sit on both sides of each switch: up to 169 the menu is 170 to the right, from 170
    // to 370 it is 27 to the right, and from 371 it is 170 to the left.
    const std::pair<float, float> menu[] = {{0, 170},   {169, 339}, {170, 197},
                                            {370, 397}, {371, 201}, {486, 316}};
    for (auto [x, want] : menu) EXPECT_FLOAT_EQ(star::colourMenuX(x), want) << x;
}

}  // namespace
