/*
 * Sends touches, keys and custom events through the stage and reads from a log of names which
 * listeners were called and in what order. A listener belongs to a node, whose z decides what is
 * in front, or has a fixed priority; one that returns true from its began callback claims the
 * touch and gets the rest of it. Further tests follow the enter and exit calls of scenes and the
 * hold on touches after a node arrives. The stage is one shared instance, so tests remove their
 * nodes or reset it before they build on it again.
 */
#include <string>
#include <vector>

#include "engine/event/listeners.h"
#include "engine/node/node.h"
#include "tests/support/stage_fixture.h"

using namespace engine;

namespace {

class DispatchTest : public testing_support::StageTest {
  protected:
    // A full-screen node at z with a touch listener that records its name and claims when asked.
    Ptr<TouchListener> listen(Node* n, const std::string& name, bool claim, bool swallow) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The name and the answer are copied, since the callback outlives this call. It does not
        // look at the position, so a touch anywhere is logged if the dispatcher lets it through.
        l->onTouchBegan = [=, this](Touch*) {
            log.push_back(name + ".began");
            return claim;
        };
        l->onTouchEnded = [=, this](Touch*) { log.push_back(name + ".ended"); };
        Stage::instance().events().addListener(l, n);
        return l;
    }
    Ptr<Node> child(int z) {
        auto n = Node::create();
        n->setContentSize({540, 960});
        scene->addChild(n, z);
        return n;
    }
    // No frame passes between the two calls, so a tap does not move any settle time or transition
    // forward.
    void tap() {
        Stage::instance().touchBegan({100, 100});
        Stage::instance().touchEnded({100, 100});
    }
    std::vector<std::string> log;
};

TEST_F(DispatchTest, FrontMostFirstAndClaimRules) {
    struct Case {
        const char* name;
        bool backClaims, backSwallows, frontClaims, frontSwallows;
        std::vector<std::string> expected;
    };
    // The flags are back claims, back swallows, front claims, front swallows. Swallowing works
    // only together with a claim: in "front declines" the front listener swallows but returns
    // false, and the back one still gets the touch.
    const Case cases[] = {
        {"front swallows", true, false, true, true, {"front.began", "front.ended"}},
        {"front claims, no swallow",
         true,
         false,
         true,
         false,
         {"front.began", "back.began", "front.ended", "back.ended"}},
        {"front declines", true, true, false, true, {"front.began", "back.began", "back.ended"}},
        {"nobody claims", false, false, false, false, {"front.began", "back.began"}},
    };
    for (const auto& c : cases) {
        log.clear();
        auto back = child(1), front = child(2);
        listen(back, "back", c.backClaims, c.backSwallows);
        listen(front, "front", c.frontClaims, c.frontSwallows);
        tap();
        EXPECT_EQ(log, c.expected) << c.name;
        // Removing a node must take its listener along, or the next case would log extra calls.
        back->removeFromParent();
        front->removeFromParent();
        EXPECT_EQ(Stage::instance().events().listenerCount(), 0u) << "clean-up removes listeners";
    }
}

TEST_F(DispatchTest, FixedPrioritiesSurroundNodeListeners) {
    auto n = child(0);
    listen(n, "node", false, false);
    // Negative priorities come before the node listeners and positive ones after them. "late" is
    // added first, so the order of adding cannot explain the result.
    for (auto [name, priority] : {std::pair{"late", 5}, std::pair{"early", -5}}) {
        auto l = TouchListener::create();
        std::string who = name;
        l->onTouchBegan = [this, who](Touch*) {
            log.push_back(who);
            return false;
        };
        Stage::instance().events().addListener(l, priority);
    }
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "node.began", "late"}));
}

TEST_F(DispatchTest, InactiveOrDisabledListenersGetNothing) {
    // All three listeners would claim the touch, so one call to any of them would show in the log.
    // Each is kept out for a different reason: its node is off the stage, its node is paused, or
    // it is itself disabled.
    auto off = Node::create();  // never added to the stage
    listen(off, "offstage", true, false);
    auto paused = child(0);
    paused->pause();
    listen(paused, "paused", true, false);
    auto disabled = child(0);
    listen(disabled, "disabled", true, false)->setEnabled(false);
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, ListenerAddedOrRemovedDuringDispatchIsSafe) {
    auto a = child(2), b = child(1);
    auto lb = listen(b, "b", true, false);
    auto la = TouchListener::create();
    la->onTouchBegan = [&](Touch*) {
        log.push_back("a.began");
        Stage::instance().events().removeListener(lb);  // b is behind: it must not be called now
        listen(a, "late", true, false);                 // joins from the next touch
        // Declining lets the touch go on to what is behind, so b stays silent because it was
        // removed and not because the touch was swallowed.
        return false;
    };
    Stage::instance().events().addListener(la, a);
    tap();
    EXPECT_EQ(log, std::vector<std::string>{"a.began"});
}

TEST_F(DispatchTest, OnlyTheClaimerGetsMovesAndEnd) {
    // The listener declines, so neither the move nor the end may reach it, although it has
    // callbacks for both.
    auto n = child(0);
    auto l = listen(n, "n", false, false);
    bool moved = false;
    l->onTouchMoved = [&](Touch*) { moved = true; };
    Stage::instance().touchBegan({1, 1});
    Stage::instance().touchMoved({2, 2});
    Stage::instance().touchEnded({2, 2});
    EXPECT_FALSE(moved);
    EXPECT_EQ(log, std::vector<std::string>{"n.began"});
}

TEST_F(DispatchTest, KeysAndCustomEvents) {
    auto n = child(0);
    std::vector<int> released;
    auto k = KeyboardListener::create();
    k->onKeyReleased = [&](int code) { released.push_back(code); };
    Stage::instance().events().addListener(k, n);
    Stage::instance().keyPressed(kKeyBack);
    Stage::instance().keyReleased(kKeyBack);
    EXPECT_EQ(released, std::vector<int>{kKeyBack});

    // The back key's own listener acts on the release of that key only, and goes with its node.
    int backs = 0;
    Stage::instance().events().addBackKeyListener(n, [&] { ++backs; });
    Stage::instance().keyPressed(kKeyBack);
    EXPECT_EQ(backs, 0);
    // Another key's release comes first, so a count of 1 shows that only the back key was taken.
    Stage::instance().keyReleased(kKeyDpadLeft);
    Stage::instance().keyReleased(kKeyBack);
    EXPECT_EQ(backs, 1);
    Stage::instance().events().removeListenersForNode(n);
    Stage::instance().keyReleased(kKeyBack);
    EXPECT_EQ(backs, 1);

    int got = 0;
    // The data arrives as an untyped pointer, so listener and sender must agree on the type behind
    // the name, here an int. The result is read straight after the dispatch, which calls the
    // listener before it returns.
    auto c = CustomListener::create("score", [&](void* data) { got = *static_cast<int*>(data); });
    Stage::instance().events().addListener(c, 1);
    int value = 42;
    Stage::instance().events().dispatchCustom("other", &value);
    EXPECT_EQ(got, 0);
    Stage::instance().events().dispatchCustom("score", &value);
    EXPECT_EQ(got, 42);
}

// Scene life cycle: the old scene exits before the new one enters, at the start of the next step.
class Tracker : public Scene {
  public:
    // The log is borrowed and must outlive the scene, which still writes to it when it exits.
    static Ptr<Tracker> make(std::vector<std::string>* log, const std::string& name) {
        auto t = makeNode<Tracker>();
        t->log_ = log, t->name_ = name;
        return t;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + ".enter");
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Scene::onExit();
    }

  private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

TEST_F(DispatchTest, SceneReplacementOrder) {
    // Drops the fixture's scene so that the tracked one is the first to run, and its enter is
    // logged at once.
    Stage::instance().reset();
    auto first = Tracker::make(&log, "first");
    Stage::instance().runWithScene(first);
    Stage::instance().replaceScene(Tracker::make(&log, "second"));
    EXPECT_EQ(log, std::vector<std::string>{"first.enter"});  // nothing changes before the next step
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first.enter", "first.exit", "second.enter"}));
    // The test keeps its own handle to the first scene, so the scene can still be asked after it
    // was replaced.
    EXPECT_FALSE(first->isRunning());
}

TEST_F(DispatchTest, TransitionEntersNewAtStartExitsOldAtEndAndIgnoresInput) {
    Stage::instance().reset();
    Stage::instance().runWithScene(Tracker::make(&log, "old"));
    auto next = Tracker::make(&log, "new");
    auto front = Node::create();
    front->setContentSize({540, 960});
    next->addChild(front);
    listen(front, "front", true, true);
    Stage::instance().replaceScene(next, TransitionKind::FadeColor, 0.5f);
    // After one frame both scenes have entered and neither has left: the old one exits only when
    // the transition ends.
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"old.enter", "new.enter"}));
    tap();
    EXPECT_EQ(log.size(), 2u);  // input ignored during the transition
    // With the frame already run this goes past the 0.5 s of the transition, so the old scene is
    // gone and the next tap reaches the new one.
    runFor(0.5);
    EXPECT_EQ(log.back(), "old.exit");
    tap();
    EXPECT_EQ(log.back(), "front.ended");
}

}  // namespace

namespace {

// A screen, dialog or panel that has only just arrived takes no new touch, nor does anything behind
// it; a touch that began before a screen change stays with the screen it began on.
TEST_F(DispatchTest, NewlyArrivedNodesHoldTouchesBackUntilSettled) {
    auto& stage = Stage::instance();
    // At 60 frames a second 0.15 s is 9 frames, so a touch after 8 is still held and one after 9
    // goes through.
    stage.setTouchSettleSeconds(0.15);
    auto back = child(1);
    listen(back, "back", true, true);
    run(10);  // settled
    struct Case {
        const char* name;
        bool shownAgain;  // the panel was hidden and is shown, rather than added
        Vec2 at;
        int framesAfter;
        std::vector<std::string> expected;
    };
    // The panel covers 200 x 200, so 400,100 lies beside it and is not held. The panel is still
    // the one logged there, because its listener takes touches anywhere and swallows them.
    const Case cases[] = {
        {"just added, on it", false, {100, 100}, 0, {}},
        {"just added, a frame before settling", false, {100, 100}, 8, {}},
        {"just added, settled", false, {100, 100}, 9, {"panel.began", "panel.ended"}},
        {"just added, beside it: not held", false, {400, 100}, 0, {"panel.began", "panel.ended"}},
        {"shown again, on it", true, {100, 100}, 0, {}},
        {"shown again, settled", true, {100, 100}, 9, {"panel.began", "panel.ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = Node::create();
        panel->setContentSize({200, 200});
        if (c.shownAgain) {
            panel->setVisible(false);
            scene->addChild(panel, 2);
            // Twenty frames are longer than the settle time, so if the wait ran from when the
            // panel was added it would be over. The held case proves that being shown starts it
            // afresh.
            run(20);
            panel->setVisible(true);
        } else {
            scene->addChild(panel, 2);
        }
        listen(panel, "panel", true, true);
        run(c.framesAfter);
        log.clear();
        // The question is asked before the touch is sent, and its answer must match what the touch
        // then does: held exactly when nothing is logged, not even by the settled node behind.
        EXPECT_EQ(stage.events().touchWouldBeHeld(c.at), c.expected.empty());
        stage.touchBegan(c.at);
        stage.touchEnded(c.at);
        EXPECT_EQ(log, c.expected);
        panel->removeFromParent();
    }
}

}  // namespace
