/*
 * Runs Driver against a live Stage and checks that the input it makes arrives at the right point,
 * in the right frame, and only on nodes that are shown and have an area. Most input tests take one
 * path: addNode puts a node in the scene, listenForTouches ties it to a TouchLog, a driver call
 * sends touches and steps frames, and the log is compared with the expected phases, points and
 * frame numbers. The other tests read the node tree or measure how waiting moves the frame counter
 * and the clock. Listeners write to the log by reference, so it has to outlive the touches sent.
 */
#include "engine/automation/driver.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/event/listeners.h"
#include "engine/node/label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "tests/support/stage_fixture.h"

namespace {
using engine::Driver;
using engine::Node;
using engine::Ptr;
using engine::Vec2;

// The returned pointer owns nothing: after the local Ptr is gone, the parent's child list keeps
// the node alive, so the pointer must not be used once the node is removed. A plain node is placed
// by its lowest corner, not its centre, which the expected rectangles below rely on.
Node* addNode(Node* parent, const std::string& name, Vec2 position = {}, engine::Size size = {}) {
    auto n = Node::create();
    n->setName(name);
    n->setPosition(position);
    n->setContentSize(size);
    parent->addChild(n);
    return n.get();
}

// Touches reaching a node's rectangle, with the stage frame at which each arrived.
struct TouchLog {
    // The three vectors grow together, so index i describes one touch event in all of them.
    std::vector<std::string> phases;
    std::vector<Vec2> points;
    std::vector<unsigned> frames;
    // The frame counter is read at delivery, so the difference between two entries is the number
    // of frames the driver stepped between those touches.
    void note(const char* phase, engine::Touch* t) {
        phases.push_back(phase);
        points.push_back(t->getLocation());
        frames.push_back(engine::Stage::instance().frameCount());
    }
};

// A button-like node: claims touches that begin inside its world rectangle.
void listenForTouches(Node* node, TouchLog& log) {
    auto l = engine::TouchListener::create();
    // The rectangle is tested before anything is logged, so a touch outside leaves no trace.
    // Returning false also leaves the touch unclaimed, which keeps its later moves and its end
    // away from this listener.
    l->onTouchBegan = [node, &log](engine::Touch* t) {
        if (!Driver::worldRect(node).containsPoint(t->getLocation())) return false;
        log.note("began", t);
        return true;
    };
    l->onTouchMoved = [&log](engine::Touch* t) { log.note("moved", t); };
    l->onTouchEnded = [&log](engine::Touch* t) { log.note("ended", t); };
    engine::Stage::instance().events().addListener(l, node);
}

class DriverTest : public testing_support::StageTest {
  protected:
    Driver driver;
};

TEST_F(DriverTest, FindsByNameAndPathInPreOrder) {
    // scene
    //   root
    //     box (no x)            first "box", pre-order
    //       item  #1
    //     box
    //       inner
    //         item #2
    //         x    #3
    //     item #4
    Node* root = addNode(scene, "root");
    Node* box1 = addNode(root, "box");
    Node* item1 = addNode(box1, "item");
    Node* box2 = addNode(root, "box");
    Node* inner = addNode(box2, "inner");
    Node* item2 = addNode(inner, "item");
    Node* x = addNode(inner, "x");
    addNode(root, "item");

    struct Case {
        const char* query;
        Node* expected;
    };
    // A path segment matches a descendant at any depth, not just a direct child: "box/x" finds x
    // although "inner" lies between them. It also shows that the search must go on to the second
    // box when the first has no match below it.
    const Case cases[] = {
        {"item", item1},  // first hit, parent before later siblings
        {"root", root},
        {"box", box1},
        {"inner/item", item2},
        {"box/item", item1},  // the first box holds one
        {"box/x", x},         // only the second box does
        {"root/box/inner/x", x},
        {"box//x", x},           // empty segments are skipped
        {"inner/box", nullptr},  // segments must nest in order
        {"missing", nullptr},
        {"root/missing", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(driver.find(c.query), c.expected);
    }
}

TEST_F(DriverTest, WorldRectFollowsAncestorsTransforms) {
    Node* parent = addNode(scene, "parent", {100, 200});
    parent->setScale(2);
    Node* child = addNode(parent, "child", {10, 20}, {30, 40});
    // With the anchor in the middle, the child's position is its centre, so the expected midpoint
    // needs no half-size term.
    child->setAnchorPoint({0.5f, 0.5f});
    engine::Rect r;
    ASSERT_TRUE(driver.rectOf("child", r));
    // Centre at 100 + 2·10, 200 + 2·20; size doubled.
    EXPECT_FLOAT_EQ(r.midX(), 120);
    EXPECT_FLOAT_EQ(r.midY(), 240);
    EXPECT_FLOAT_EQ(r.size.width, 60);
    EXPECT_FLOAT_EQ(r.size.height, 80);
    EXPECT_FALSE(driver.rectOf("nobody", r));
}

TEST_F(DriverTest, TapHitsTheNodesCentreOnlyWhenShown) {
    Node* panel = addNode(scene, "panel");
    Node* button = addNode(panel, "button", {100, 100}, {80, 40});
    TouchLog log;
    listenForTouches(button, log);

    // The button spans 80 by 40 from (100, 100), so its centre is 100 + 80/2 = 140 across and 100
    // + 40/2 = 120 up.
    ASSERT_TRUE(driver.tap("panel/button"));
    ASSERT_EQ(log.phases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(log.points[0], Vec2(140, 120));
    EXPECT_EQ(log.points[1], Vec2(140, 120));

    // The listener refers to this very object, so it is emptied in place and goes on receiving
    // entries.
    log = {};
    // Tapping a bare point succeeds even when no node claims it: the result tells that the touch
    // was sent, not that it hit something.
    EXPECT_TRUE(driver.tap(Vec2{10, 10}));  // outside: nothing claims it
    EXPECT_TRUE(log.phases.empty());

    panel->setVisible(false);  // the button keeps its own flag but is no longer shown
    auto hidden = driver.tap("button");
    EXPECT_FALSE(hidden.ok);
    EXPECT_NE(hidden.message.find("not shown"), std::string::npos);
    auto missing = driver.tap("ghost");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("ghost"), std::string::npos);

    // No touch area: no player could hit it, so neither may the driver, even where a button lies.
    panel->setVisible(true);
    // One size has no extent at all and the other lacks only its height, so a check that looked at
    // the width alone would miss the second. Both nodes start at the button's corner, so a touch
    // sent by mistake could show up in the button's log.
    for (engine::Size size : {engine::Size{0, 0}, engine::Size{80, 0}}) {
        Node* flat = addNode(scene, "flat", {100, 100}, size);
        for (auto result : {driver.tap("flat"), driver.hold("flat", 0.1)}) {
            EXPECT_FALSE(result.ok);
            EXPECT_NE(result.message.find("no touch area"), std::string::npos) << result.message;
        }
        // Lookup by name returns the first match, so the node must go before the next pass or that
        // pass would test the old one again.
        scene->removeChild(flat);
    }
    EXPECT_TRUE(log.phases.empty());
}

TEST_F(DriverTest, SwipeMovesOncePerFrameAndEndsOnTarget) {
    // The pad covers the whole path. The swipe starts at x = 0, on the pad's very edge, so the
    // claim also needs the rectangle to include its border.
    Node* pad = addNode(scene, "pad", {0, 0}, {540, 960});
    TouchLog log;
    listenForTouches(pad, log);
    unsigned start = engine::Stage::instance().frameCount();

    // At 60 frames a second, 0.1 s is 6 frames, and the distance of (60, 60) is split into 6 moves
    // of 10 each way. The release follows the last move without another frame, so the counter ends
    // at start + 6 and not start + 7.
    ASSERT_TRUE(driver.swipe({0, 100}, {60, 160}, 0.1));

    ASSERT_EQ(log.phases.size(), 8u);  // began, 6 moves, ended
    EXPECT_EQ(log.phases.front(), "began");
    EXPECT_EQ(log.phases.back(), "ended");
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.phases[i], "moved");
        EXPECT_NEAR(log.points[i].x, 10.f * i, 1e-4);
        EXPECT_NEAR(log.points[i].y, 100 + 10.f * i, 1e-4);
        EXPECT_EQ(log.frames[i], start + i);
    }
    EXPECT_EQ(log.points.back(), Vec2(60, 160));
    EXPECT_EQ(engine::Stage::instance().frameCount(), start + 6);
}

TEST_F(DriverTest, DragPressesMovesThroughEveryPointAndReleasesOnTheLast) {
    Node* pad = addNode(scene, "pad", {0, 0}, {540, 960});
    TouchLog log;
    listenForTouches(pad, log);
    unsigned start = engine::Stage::instance().frameCount();
    const std::vector<Vec2> points{{10, 10}, {10, 60}, {90, 60}, {90, 20}};

    ASSERT_TRUE(driver.drag(points));

    ASSERT_EQ(log.phases, (std::vector<std::string>{"began", "moved", "moved", "moved", "ended"}));
    // Four points give five entries: the press on the first, one move for each of the other three,
    // and a release that repeats the last. The loop covers the press and the moves, each one frame
    // after the one before.
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.points[i], points[i]);
        EXPECT_EQ(log.frames[i], start + i);
    }
    EXPECT_EQ(log.points.back(), points.back());
    // An empty list has no point to press on, so it is reported as a failure.
    EXPECT_FALSE(driver.drag({}).ok);
}

TEST_F(DriverTest, HoldKeepsTheTouchDownForItsTime) {
    Node* pad = addNode(scene, "pad", {0, 0}, {540, 960});
    TouchLog log;
    listenForTouches(pad, log);
    unsigned start = engine::Stage::instance().frameCount();
    ASSERT_TRUE(driver.hold("pad", 0.5));
    ASSERT_EQ(log.phases, (std::vector<std::string>{"began", "ended"}));
    // Half a second at 60 frames a second is 30 frames between press and release. The press itself
    // goes out before the first of them.
    EXPECT_EQ(log.frames[1] - log.frames[0], 30u);
    EXPECT_EQ(log.frames[0], start);
}

TEST_F(DriverTest, PressMoveReleaseDeliverAsGiven) {
    Node* pad = addNode(scene, "pad", {0, 0}, {540, 960});
    TouchLog log;
    listenForTouches(pad, log);
    EXPECT_FALSE(driver.move({1, 1}));  // nothing is pressed yet
    ASSERT_TRUE(driver.press({5, 5}));
    ASSERT_TRUE(driver.move({6, 7}));
    // The release carries its own point, and no extra move to (8, 9) is sent before it. After it
    // the driver holds no touch, so the second release is refused and adds nothing to the log.
    ASSERT_TRUE(driver.release({8, 9}));
    EXPECT_FALSE(driver.release({8, 9}));
    EXPECT_EQ(log.phases, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(log.points, (std::vector<Vec2>{{5, 5}, {6, 7}, {8, 9}}));
}

TEST_F(DriverTest, BackPressesAndReleasesKeyCodeSix) {
    // Presses and releases go into one list, so the comparison checks their order as well as the
    // codes.
    std::vector<std::string> keys;
    auto l = engine::KeyboardListener::create();
    l->onKeyPressed = [&](int code) { keys.push_back("down " + std::to_string(code)); };
    l->onKeyReleased = [&](int code) { keys.push_back("up " + std::to_string(code)); };
    engine::Stage::instance().events().addListener(l, scene.get());
    ASSERT_TRUE(driver.back());
    EXPECT_EQ(keys, (std::vector<std::string>{"down 6", "up 6"}));
}

TEST_F(DriverTest, AdvanceStepsWholeFramesOnlyWhileTheLoopRuns) {
    auto& stage = engine::Stage::instance();
    int hooked = 0;
    // The hook runs once for each frame stepped: 60 for the full second and 1 for the rounded-up
    // hundredth, 61 in all.
    driver.setFrameHook([&] { ++hooked; });
    unsigned start = stage.frameCount();
    driver.advance(1.0);
    EXPECT_EQ(stage.frameCount(), start + 60);
    driver.advance(0.01);  // rounded up to one frame
    EXPECT_EQ(stage.frameCount(), start + 61);
    EXPECT_EQ(hooked, 61);

    // Fixing the clock takes real time out of the measurement, so the 2000 ms below can only come
    // from advance.
    engine::Clock::setLocalTime(2024, 3, 1, 12, 0);
    int64_t before = engine::Clock::nowMilliseconds();
    stage.stopAnimation();
    driver.advance(2.0);
    EXPECT_EQ(stage.frameCount(), start + 61);                        // no frames in the background
    EXPECT_NEAR(engine::Clock::nowMilliseconds() - before, 2000, 1);  // but the clock moved on
}

TEST_F(DriverTest, WaitForSucceedsWhenTheNodeAppearsAndTimesOutOtherwise) {
    auto& stage = engine::Stage::instance();
    // The node is added from a scheduled callback while frames are being stepped, so waitFor can
    // succeed only by looking again as frames pass.
    scene->scheduleOnce([this](float) { addNode(scene, "late"); }, 0.5f, "spawn");
    unsigned start = stage.frameCount();
    ASSERT_TRUE(driver.waitFor("late", 2.0));
    unsigned waited = stage.frameCount() - start;
    // Half a second is 30 frames. One more is allowed because summed float steps can fall just
    // short of 0.5.
    EXPECT_GE(waited, 30u);
    EXPECT_LE(waited, 31u);

    driver.find("late")->setVisible(false);  // present but not shown does not count
    start = stage.frameCount();
    auto r = driver.waitFor("late", 0.2);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("timed out"), std::string::npos);
    // The whole limit is used before giving up: 0.2 s at 60 frames a second is 12 frames.
    EXPECT_EQ(stage.frameCount() - start, 12u);

    int checks = 0;
    // The condition holds only on its first call, so a wait that ignored the first answer would
    // fail here, as would one that treated a limit of zero as an immediate time-out.
    EXPECT_TRUE(driver.waitUntil([&] { return ++checks == 1; }, 0));  // checked before any frame
}

TEST_F(DriverTest, DumpTreeDescribesEveryNode) {
    Node* panel = addNode(scene, "panel", {10, 20}, {100, 50});
    panel->setTag(7);
    // Hiding the panel separates two fields of the dump: "visible" is a node's own flag, while
    // "shown" also depends on its ancestors.
    panel->setVisible(false);
    auto sprite = engine::Sprite::create();
    sprite->setName("dot");
    sprite->setContentSize({4, 6});
    sprite->setPosition(2, 3);
    sprite->setOpacity(128);
    panel->addChild(sprite);
    auto label = engine::TextLabel::create("分数 12", "", 20);
    label->setName("score");
    scene->addChild(label);

    nlohmann::json tree = driver.dumpTree();
    EXPECT_EQ(tree["kind"], "scene");
    ASSERT_EQ(tree["children"].size(), 2u);

    const auto& p = tree["children"][0];
    for (const char* key :
         {"name", "kind", "tag", "x", "y", "rect", "visible", "shown", "opacity", "children"})
        EXPECT_TRUE(p.contains(key)) << key;
    EXPECT_EQ(p["name"], "panel");
    EXPECT_EQ(p["kind"], "node");
    EXPECT_EQ(p["tag"], 7);
    EXPECT_EQ(p["x"], 10);
    EXPECT_EQ(p["y"], 20);
    // JSON numbers compare by value, so whole-number literals match even if the dump stores
    // floating-point ones.
    EXPECT_EQ(p["rect"], nlohmann::json({10, 20, 100, 50}));
    EXPECT_EQ(p["visible"], false);
    // "picture" and "text" are optional keys, absent on a plain node, so a reader of the dump has
    // to test for them first.
    EXPECT_FALSE(p.contains("picture"));
    EXPECT_FALSE(p.contains("text"));

    const auto& dot = p["children"][0];
    EXPECT_EQ(dot["kind"], "sprite");
    EXPECT_EQ(dot["visible"], true);
    EXPECT_EQ(dot["shown"], false);  // its parent is hidden
    EXPECT_EQ(dot["opacity"], 128);
    // The sprite's corner is its centre less half its size, plus the panel's origin: 10 + 2 - 4/2
    // = 10 and 20 + 3 - 6/2 = 20.
    EXPECT_EQ(dot["rect"], nlohmann::json({10, 20, 4, 6}));  // centred on (2, 3) in the panel
    EXPECT_FALSE(dot.contains("picture"));                   // a solid rectangle has none
    EXPECT_TRUE(dot["children"].empty());

    auto picture = engine::Sprite::create("pics/none.png");
    picture->setName("pic");
    scene->addChild(picture);
    // A dump is a snapshot: the new sprite appears as the third child only in a fresh one, while
    // the earlier tree still serves the label checks below.
    EXPECT_EQ(driver.dumpTree()["children"][2]["picture"], "pics/none.png");

    const auto& score = tree["children"][1];
    EXPECT_EQ(score["kind"], "label");
    EXPECT_EQ(score["text"], "分数 12");
    EXPECT_EQ(score["shown"], true);
}

}  // namespace
