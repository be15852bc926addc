/*
 * Steps a scene by hand and checks where actions leave their nodes and when their callbacks run. A
 * test takes a node from the fixture, starts an action with runAction, and moves time with run (a
 * number of steps of a given length) or runFor (a total time). The step length is part of many
 * tests: long steps show leftover time passing between actions, and steps of exactly one duration
 * show rounding at the ends. A finished action leaves its node, which the running-action count
 * confirms.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/node/node.h"
#include "engine/node/sprite.h"
#include "tests/support/stage_fixture.h"

using namespace engine;

namespace {

class ActionTest : public testing_support::StageTest {
  protected:
    // The node joins the running scene, so its actions are stepped. The scene owns it as well, so
    // it lives on when a test drops its Ptr.
    Ptr<Node> node() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(ActionTest, SequenceRunsInstantActionInTheStepThePreviousEnds) {
    auto n = node();
    std::vector<std::string> events;
    n->runAction(sequence({delay(0.5f), callFunc([&] { events.push_back("a"); }), moveBy(0.5f, {100, 0}),
                           callFuncN([&](Node* who) { events.push_back(who == n.get() ? "b" : "?"); })}));
    run(49, 0.01f);
    EXPECT_TRUE(events.empty());
    run(1, 0.01f);  // 0.50 s: the delay ends and the call runs in the same step
    EXPECT_EQ(events, std::vector<std::string>{"a"});
    // The move ends at 1.00 s and the last call runs in that same step. It receives the node the
    // action runs on, and "?" would mark a wrong one.
    runFor(0.5, 0.01f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(n->getPositionX(), 100.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, LeftoverTimeOfOneChildGoesToTheNext) {
    auto n = node();
    n->runAction(sequence({moveBy(0.1f, {10, 0}), moveBy(1.0f, {100, 0})}));
    run(1, 0.6f);  // 0.1 s of the first, 0.5 s of the second
    // 10 from the finished first move plus 100 · 0.5 = 50 from the second. Without the carried
    // time the node would stop at 10.
    EXPECT_NEAR(n->getPositionX(), 60.f, 1e-3);
}

TEST_F(ActionTest, EveryActionEndsExactlyOnItsTarget) {
    struct Case {
        const char* name;
        Ptr<Action> action;
        Vec2 position;
        float scale, rotation;
        uint8_t opacity;
    };
    // Values an action does not touch are expected at a new node's defaults, so each case also
    // checks that the rest is left alone. For the curves the third point is the end; starting from
    // (0, 0), the absolute and relative forms finish at the same place.
    Case cases[] = {
        {"moveTo", moveTo(0.7f, {123.4f, -56.7f}), {123.4f, -56.7f}, 1, 0, 255},
        {"easeIn", easeIn(moveTo(0.7f, {33.3f, 44.4f}), 2.5f), {33.3f, 44.4f}, 1, 0, 255},
        {"easeOut", easeOut(moveBy(0.7f, {33.3f, 44.4f}), 3.f), {33.3f, 44.4f}, 1, 0, 255},
        {"easeInOut", easeInOut(scaleTo(0.7f, 2.5f), 2.f), {0, 0}, 2.5f, 0, 255},
        {"sineOut", easeSineOut(rotateTo(0.7f, 91.f)), {0, 0}, 1, 91.f, 255},
        {"bezierTo", bezierTo(0.7f, {{10, 200}, {300, -50}, {77.7f, 88.8f}}), {77.7f, 88.8f}, 1, 0, 255},
        {"bezierBy", bezierBy(0.7f, {{10, 200}, {300, -50}, {77.7f, 88.8f}}), {77.7f, 88.8f}, 1, 0, 255},
        {"fadeTo", fadeTo(0.7f, 37), {0, 0}, 1, 0, 37},
        {"spawn", spawn({moveTo(0.3f, {5, 5}), fadeOut(0.7f)}), {5, 5}, 1, 0, 0},
        {"repeat", repeat(moveBy(0.1f, {1.5f, 0}), 4), {6.f, 0}, 1, 0, 255},
    };
    for (auto& c : cases) {
        auto n = node();
        n->runAction(c.action);
        // The longest action lasts 0.7 s, which these steps need not hit exactly. The comparisons
        // below are exact, so the last step must set the target itself and not a value
        // interpolated close to it.
        runFor(1.0, 1.f / 60);
        EXPECT_EQ(n->getPosition(), c.position) << c.name;
        EXPECT_EQ(n->getScale(), c.scale) << c.name;
        EXPECT_EQ(n->getRotation(), c.rotation) << c.name;
        EXPECT_EQ(n->getOpacity(), c.opacity) << c.name;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionTest, BlinkTogglesThenRestoresVisibility) {
    auto n = node();
    n->runAction(blink(1.0f, 2));
    std::string pattern;
    for (int i = 0; i < 10; ++i) {
        run(1, 0.1f);
        pattern += n->isVisible() ? 'v' : '-';
    }
    // Each half-second slice starts hidden and ends shown; after the last slice it is visible again.
    EXPECT_EQ(pattern, "--vv---vvv");
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionTest, ReverseUndoesByActionsAndSequences) {
    auto n = node();
    n->setPosition(10, 10);
    auto there = sequence({moveBy(0.2f, {50, 0}), scaleBy(0.2f, 2.f), rotateBy(0.2f, 30.f)});
    // The same sequence is played and then reversed, so position goes 10, 60, 10 and scale 1, 2,
    // 1. Six parts of 0.2 s take 1.2 s, inside the 1.5 s run. Float sums need not cancel exactly,
    // hence the tolerances.
    n->runAction(sequence({there, there->reverse()}));
    runFor(1.5);
    EXPECT_NEAR(n->getPositionX(), 10.f, 1e-4);
    EXPECT_NEAR(n->getScale(), 1.f, 1e-6);
    EXPECT_NEAR(n->getRotation(), 0.f, 1e-4);
    EXPECT_EQ(moveTo(1, {1, 1})->reverse(), nullptr);  // absolute moves have no opposite
}

TEST_F(ActionTest, TagsStopAndCount) {
    auto n = node();
    auto a = moveBy(1, {10, 0});
    a->setTag(7);
    n->runAction(a);
    n->runAction(repeatForever(rotateBy(1, 90)));
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(n->getActionByTag(7), a.get());
    n->stopActionByTag(7);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    runFor(2.5);
    // 2.5 cycles of 90 degrees make 225; the angle keeps adding up and does not restart with each
    // cycle.
    EXPECT_NEAR(n->getRotation(), 225.f, 0.1f);  // forever keeps carrying time between cycles
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfInsideSequenceStopsCleanly) {
    auto n = node();
    bool after = false;
    n->runAction(sequence({delay(0.1f), removeSelf(), callFunc([&] { after = true; })}));
    // With the test's reference gone, removal from the scene can drop the node's last owner while
    // its own sequence is being stepped.
    n = nullptr;
    runFor(0.5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(after);  // clean-up stopped the rest of the sequence
}

TEST_F(ActionTest, AnimateShowsFramesAndKeepsOrRestoresTheLast) {
    for (bool restore : {false, true}) {
        auto s = Sprite::create();
        scene->addChild(s);
        s->setPicture("first.png");
        std::vector<std::string> seen;
        s->runAction(animate({"a.png", "b.png", "c.png"}, 0.05f, 1, restore));
        for (int i = 0; i < 4; ++i) {
            run(1, 0.06f);
            seen.push_back(s->getPicture());
        }
        std::string last = restore ? "first.png" : "c.png";
        // The samples fall at 0.06, 0.12, 0.18 and 0.24 s, with 0.05 s to a frame. The first is
        // already in the second picture, and the last two come after the end at 0.15 s, where
        // restore decides what remains.
        EXPECT_EQ(seen, (std::vector<std::string>{"b.png", "c.png", last, last}));
    }
}

TEST_F(ActionTest, PausedEngineFreezesActionsAndTimeScaleSpeedsThem) {
    auto n = node();
    n->runAction(moveBy(1.0f, {100, 0}));
    Stage::instance().pause();
    runFor(0.5, 0.05f);
    EXPECT_EQ(n->getPositionX(), 0.f);
    Stage::instance().resume();
    Stage::instance().setTimeScale(2.f);
    runFor(0.25, 0.05f);
    // 0.25 s at double speed is half of the one-second move, so 50 of 100. Time spent paused is
    // not made up afterwards.
    EXPECT_NEAR(n->getPositionX(), 50.f, 1e-3);
}

}  // namespace

namespace {

TEST_F(ActionTest, StepsOfExactlyAChildsDurationEndItExactly) {
    // Rounding through a progress fraction must not leave a child a hair short of its end.
    for (float first : {0.2f, 0.7f, 1.f / 3, 0.15f}) {
        auto n = node();
        int calls = 0;
        // The trailing delay keeps the sequence unfinished, so the first child has to end by
        // itself and cannot be completed by the whole sequence ending.
        n->runAction(sequence({delay(first), callFunc([&] { ++calls; }), delay(1.f)}));
        auto m = node();
        m->runAction(sequence({moveBy(first, {10, 0}), delay(1.f)}));
        run(1, first);
        EXPECT_EQ(calls, 1) << first;
        EXPECT_EQ(m->getPositionX(), 10.f) << first;
    }
}

TEST_F(ActionTest, FiniteRepeatCountsEveryCycleInTheStepItEnds) {
    auto n = node();
    int calls = 0;
    n->runAction(repeat(sequence({delay(0.7f), callFunc([&] { ++calls; })}), 5));
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        run(1, 0.7f);
        seen.push_back(calls);
    }
    // Each step is exactly one cycle long, so a cycle that ended a hair late would show as a
    // repeated count here, even if the total caught up later.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ActionTest, AnActionRunningOnOneNodeRunsAsACopyOnAnother) {
    auto a = node(), b = node();
    auto move = moveBy(1.f, {10, 0});
    a->runAction(move);
    // The action is already bound to the first node, so the second one needs run state of its own.
    // If they shared it, removing the first node would leave the second short of 10.
    b->runAction(move);
    a->removeFromParent();  // stopping the first must not disturb the second
    runFor(1.5);
    EXPECT_EQ(b->getPositionX(), 10.f);
}

}  // namespace

namespace {

TEST_F(ActionTest, MoveByAddsToWhateverElseMovesTheNode) {
    // Two overlapping moves, one eased, and a direct change of position in between: every movement
    // counts; a move to still drives the node to its target.
    auto n = node();
    n->runAction(moveBy(1.f, {0, 100}));
    run(1, 0.5f);
    n->runAction(easeOut(moveBy(1.f, {0, 30}), 2.f));
    n->setPositionY(n->getPositionY() + 800);  // a finger dragging it meanwhile
    runFor(2);
    // 100 and 30 from the two moves plus 800 from the direct change. A move that wrote start plus
    // progress would wipe out the others' share.
    EXPECT_FLOAT_EQ(n->getPositionY(), 930);

    auto m = node();
    m->runAction(moveTo(1.f, {0, 100}));
    run(1, 0.5f);
    m->setPositionY(800);
    run(1, 0.5f);
    EXPECT_FLOAT_EQ(m->getPositionY(), 100);
}

}  // namespace
