// Both move controls held at once: the one pressed last repeats, and letting it go hands the repeat
// back to the other while that one is still held.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/held_controls.h"

namespace {

using blocks::HeldControls;
constexpr int kLeft = HeldControls::kLeft, kRight = HeldControls::kRight;

TEST(HeldControls, TheLastPressedMoveRepeatsAndHandsOverWhenLetGo) {
    struct Step {
        bool press;
        int direction;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        HeldControls::MoveRelease lastRelease;
        int repeating;
        bool anyHeld;
    };
    using R = HeldControls::MoveRelease;
    const std::vector<Case> cases = {
        {"the later one let go",
         {{true, kLeft}, {true, kRight}, {false, kRight}},
         R::OtherRepeats,
         kLeft,
         true},
        {"the earlier one let go",
         {{true, kLeft}, {true, kRight}, {false, kLeft}},
         R::OtherRepeats,
         kRight,
         true},
        {"both let go",
         {{true, kLeft}, {true, kRight}, {false, kRight}, {false, kLeft}},
         R::Released,
         0,
         false},
        {"let go twice", {{true, kLeft}, {false, kLeft}, {false, kLeft}}, R::NotHeld, 0, false},
        {"never pressed", {{true, kLeft}, {false, kRight}}, R::NotHeld, kLeft, true},
    };
    for (const Case& c : cases) {
        HeldControls held;
        R last = R::NotHeld;
        for (Step step : c.steps) {
            if (step.press)
                held.pressMove(step.direction);
            else
                last = held.releaseMove(step.direction);
        }
        EXPECT_EQ(last, c.lastRelease) << c.name;
        EXPECT_EQ(held.repeating(), c.repeating) << c.name;
        EXPECT_EQ(held.any(), c.anyHeld) << c.name;
    }
}

// The move that takes over counts its repeat delay afresh: it does not move at once on the tick after
// the hand-over.
TEST(HeldControls, AHandedOverMoveWaitsItsDelayAgain) {
    HeldControls held;
    held.pressMove(kLeft);
    held.pressMove(kRight);
    for (int i = 0; i < 5; ++i) held.repeatTick(0.1f);
    ASSERT_TRUE(held.repeatTick(0.1f));
    held.releaseMove(kRight);
    EXPECT_FALSE(held.repeatTick(0.1f));
    EXPECT_FALSE(held.repeatTick(0.1f));
    EXPECT_TRUE(held.repeatTick(0.1f));
}

}  // namespace
