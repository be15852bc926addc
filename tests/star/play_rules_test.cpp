/*
 * Checks the star game's end-of-level, clear, menu and prop rules by direct calls, with no app
 * launched. Most tests walk a table of cases whose rows sit on the edges of a rule, so a changed
 * threshold shows up as one failing row. The end sweep is covered in two halves: popFinishStar
 * takes stars off a board for a given counter, and EndSweep produces that counter over time. The
 * tests play the caller's part for both, counting down or feeding frames by hand.
 */
#include "star/play_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "star/end_sweep.h"
#include "star/prop_stock.h"
#include "tests/star/star_fixtures.h"

using star_test::boardOf;

namespace {

// A settled board with `stars` stars, no two touching alike does not matter for the sweep.
star::Board boardWith(int stars) {
    // Fills upwards, column by column: 15 stars give a full column 0 and rows 0 to 4 of column 1,
    // so there are no gaps to settle.
    star::Board b;
    for (int i = 0; i < stars; ++i) b.set(i / 10, i % 10, i % 5);
    return b;
}

TEST(StarRules, SweepOneByOneAboveFourThenTheRestTogether) {
    struct Case {
        int left, counter;
        std::vector<int> perTick;  // stars removed at each tick until the sweep stops
    };
    // With 8 stars the counters 8, 7, 6 and 5 take one star each and 4 takes the remaining four.
    // With 15 the counter starts at 10, so six single pops leave nine for the last tick.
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
        // The loop has no condition because the sweep itself must report its end through
        // tick.done.
        for (int a = c.counter;; --a) {
            star::SweepTick tick = star::popFinishStar(b, a);
            perTick.push_back(static_cast<int>(tick.removed.size()));
            if (tick.done) {
                // Two stars with counter 10 run out after 10 and 9, so the sweep ends at 8 with
                // nothing removed and together false.
                EXPECT_EQ(tick.together, a <= 4) << c.left;
                break;
            }
            ASSERT_GT(a, -5) << "the sweep never stops";
        }
        EXPECT_EQ(perTick, c.perTick) << c.left << " left";
        EXPECT_EQ(b.totalStarNum(), 0);
    }
}

TEST(StarRules, SweepScansColumnsFromTheRightEachFromTheBottom) {
    // The stars stand at (0,0), (0,1), (2,0) and (2,1). After (2,0) is popped its upper neighbour
    // is still reported as (2,1), so nothing falls between sweep ticks.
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
    // Level 1 passes at exactly 1000, while 999 falls short and is offered a revive as long as one
    // is left. Revives do not matter to a passing grade: 5500 on level 3 goes on with none.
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
    // The tick lists are not prefixes of one another: 6 stars end with 5, but 7 replace it with 4
    // and 6. From 7 up nothing changes, which the 30 row pins.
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
    // The pairs straddle both jumps: up to 169 the menu sits 170 to the right, from 170 to 370 it
    // sits 27 to the right, and from 371 it sits 170 to the left.
    const std::pair<float, float> menu[] = {{0, 170},   {169, 339}, {170, 197},
                                            {370, 397}, {371, 201}, {486, 316}};
    for (auto [x, want] : menu) EXPECT_FLOAT_EQ(star::colourMenuX(x), want) << x;
}

TEST(StarRules, SweepWaitsForTheBonusPictureThenPopsEveryFifthOfASecondCountingDown) {
    struct Case {
        int left;
        int waitTicks;  // 0.5 s ticks before the first pop; 0 when the sweep starts at once
        int bonus;
    };
    // The bonuses fit 2000 − 20·n² for n stars left: 3 gives 2000 − 180 = 1820 and 9 gives 2000 −
    // 1620 = 380. Ten or more earn nothing and skip the wait.
    const Case cases[] = {{0, 3, 2000}, {3, 3, 1820}, {9, 3, 380}, {10, 0, 0}, {25, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        star::EndSweep sweep;
        sweep.start(c.left);
        EXPECT_EQ(sweep.bonus(), c.bonus);
        EXPECT_EQ(sweep.waitsForBonus(), c.waitTicks > 0);
        int ticks = 0;
        while (!sweep.running()) {
            // Frame time alone does not end the wait; waitTick() does, returning true on the call
            // that starts the sweep.
            EXPECT_EQ(sweep.advance(1.0f), std::nullopt) << "no pop while the bonus picture shows";
            ASSERT_LT(++ticks, 10) << "the wait never ends";
            EXPECT_EQ(sweep.waitTick(), ticks == c.waitTicks);
        }
        EXPECT_EQ(ticks, c.waitTicks);
        EXPECT_FALSE(sweep.waitTick()) << "a late tick of the wait changes nothing";

        // Frames of 0.15 s: a pop at every second frame, the counter going down from at most ten.
        const int first = std::min(c.left, 10);
        // The first 0.15 s is short of 0.2 and the second reaches 0.30, which pops. The spare 0.10
        // is dropped: carried over, it would make the third frame pop at 0.25. With no stars left
        // the counter still runs 0, −1, −2, because only stop() ends the sweep.
        for (int pop = 0; pop < 3; ++pop) {
            EXPECT_EQ(sweep.advance(0.15f), std::nullopt);
            EXPECT_EQ(sweep.advance(0.15f), first - pop);
        }
        sweep.stop();
        EXPECT_FALSE(sweep.running());
        EXPECT_EQ(sweep.advance(1.0f), std::nullopt);
    }
}

TEST(StarRules, PropPresses) {
    using P = star::Prop;
    using R = star::PropPress;
    struct Case {
        const char* what;
        P prop;
        int count;
        bool armed, menuOpen;
        R want;
    };
    // The rows fix the order of the checks: an open menu ignores the press even at count 0, then
    // an empty stock offers more even when the prop is armed, and only then does the armed flag
    // matter.
    const Case cases[] = {
        {"a bomb", P::Bomb, 2, false, false, R::Armed},
        {"a bomb already armed is not spent again", P::Bomb, 2, true, false, R::Ignored},
        {"the last bomb armed, pressed again", P::Bomb, 0, true, false, R::Offered},
        {"no bomb left", P::Bomb, 0, false, false, R::Offered},
        {"a colour change", P::Colour, 1, false, false, R::Armed},
        {"a colour change already armed", P::Colour, 1, true, false, R::Ignored},
        {"a reshuffle is used at once", P::Shuffle, 1, false, false, R::Used},
        {"no reshuffle left", P::Shuffle, 0, false, false, R::Offered},
        {"any prop while the colour menu is open", P::Bomb, 0, false, true, R::Ignored},
        {"a reshuffle while the colour menu is open", P::Shuffle, 3, false, true, R::Ignored},
    };
    for (const Case& c : cases) {
        star::PropStock stock;
        // The Prop value doubles as the index into count, so reordering the enum moves the counts
        // too.
        stock.count[static_cast<int>(c.prop)] = c.count;
        (c.prop == P::Colour ? stock.colourArmed : stock.bombArmed) = c.armed;
        stock.menuOpen = c.menuOpen;
        EXPECT_EQ(stock.press(c.prop), c.want) << c.what;
    }
}

}  // namespace
