#include <cmath>

#include "engine/node/node.h"
#include "tests/support/stage_fixture.h"

using engine::Node;
using engine::Stage;

namespace {

class TimerTest : public testing_support::StageTest {
  protected:
    engine::Ptr<Node> addNode() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(TimerTest, IntervalCarriesRemainderAtAnyFrameRate) {
    // A 0.018 s timer over 18.01 s fires 1000 times whatever the frame length, even with several
    // firings in one frame.
    for (float frameDt : {1.f / 60, 1.f / 25, 0.1f}) {
        auto n = addNode();
        int firings = 0;
        float lastDt = 0;
        n->schedule([&](float dt) { ++firings, lastDt = dt; }, 0.018f, "tick");
        int frames = static_cast<int>(std::lround(18.0 / frameDt));
        run(frames, frameDt);
        run(1, 0.01f);
        EXPECT_EQ(firings, 1000) << "frame dt " << frameDt;
        EXPECT_FLOAT_EQ(lastDt, 0.018f);
        n->removeFromParent();
    }
}

TEST_F(TimerTest, ReschedulingAKeyOnlyUpdatesItsInterval) {
    auto n = addNode();
    int first = 0, second = 0;
    n->schedule([&](float) { ++first; }, 1.0f, "k");
    run(30, 1.f / 60);  // half a second elapsed
    n->schedule([&](float) { ++second; }, 0.25f, "k");
    run(20, 1.f / 60);  // 0.83 s in total: the old callback, now every 0.25 s, fired three times
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 0);
}

TEST_F(TimerTest, OnceTimerFiresOnceAfterItsDelay) {
    auto n = addNode();
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 1.0f, "once");
    run(59);  // 0.983 s
    EXPECT_EQ(fired, 0);
    runFor(2.0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(TimerTest, RepeatCountAndDelay) {
    auto n = addNode();
    std::vector<double> at;
    std::vector<float> dts;
    n->schedule(
        [&](float dt) {
            at.push_back(Stage::instance().totalTime());
            dts.push_back(dt);
        },
        0.5f, 2, 1.0f, "r");
    runFor(5.0, 0.1f);
    ASSERT_EQ(at.size(), 3u);  // the first after the delay, then two repeats
    EXPECT_NEAR(at[0], 1.0, 0.11);
    EXPECT_NEAR(at[1], 1.5, 0.11);
    EXPECT_NEAR(at[2], 2.0, 0.11);
    EXPECT_EQ(dts, (std::vector<float>{0.5f, 0.5f, 0.5f}));  // each firing passes the interval
}

TEST_F(TimerTest, PausedNodeAndPausedEngineFreezeTimers) {
    auto n = addNode();
    int fired = 0;
    n->schedule([&](float) { ++fired; }, 0.1f, "t");
    n->pause();
    runFor(1.0, 0.05f);
    EXPECT_EQ(fired, 0);
    n->resume();
    Stage::instance().pause();
    runFor(1.0, 0.05f);
    EXPECT_EQ(fired, 0);
    Stage::instance().resume();
    runFor(1.0, 0.05f);
    EXPECT_EQ(fired, 10);  // one per 0.1 s of the twenty 0.05 s frames; the frozen time adds nothing
}

TEST_F(TimerTest, TimeScaleMultipliesTimerTime) {
    auto n = addNode();
    int fired = 0;
    n->schedule([&](float) { ++fired; }, 0.1f, "t");
    Stage::instance().setTimeScale(2.0f);
    runFor(1.0, 0.05f);
    EXPECT_EQ(fired, 20);
}

TEST_F(TimerTest, TimersWaitUntilTheNodeIsOnStageAndStopWithCleanup) {
    auto n = Node::create();
    int fired = 0;
    n->schedule([&](float) { ++fired; }, 0.f, "frame");
    run(5);
    EXPECT_EQ(fired, 0);  // not on the stage yet
    scene->addChild(n);
    run(5);
    EXPECT_EQ(fired, 5);
    n->removeFromParent(true);
    run(5);
    EXPECT_EQ(fired, 5);
    EXPECT_FALSE(n->isScheduled("frame"));
}

TEST_F(TimerTest, CallbackMayRemoveItsOwnNode) {
    auto n = addNode();
    Node* raw = n.get();
    int fired = 0;
    raw->schedule(
        [&, raw](float) {
            ++fired;
            raw->removeFromParent();
        },
        0.f, "bye");
    n = nullptr;  // only the scene owns it now
    run(3);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
