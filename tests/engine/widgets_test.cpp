// UI widgets: touch claiming and phases, pressed and disabled looks, scroll views, clipping and drawing.

#include <functional>
#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_info.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/atlas_text_widget.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_widget.h"
#include "tests/support/pictures.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/temp_dir.h"

using namespace engine;
using testing_support::writeTestPicture;

namespace {

using Phases = std::vector<TouchPhase>;

// A running scene and an asset root holding a few pictures.
class WidgetTest : public testing_support::StageTest {
  protected:
    // The base fixture runs first because step(0) and the tests below rely on its scene. The
    // pictures are written with known sizes that the expectations lean on: buttons 100 × 50, the
    // bar 200 × 20, and a strip of digits 100 × 10. The picture cache is cleared after writing, so
    // what an earlier test left under the same names is not used here.
    void SetUp() override {
        StageTest::SetUp();
        for (const char* name : {"btn.png", "btn_down.png", "btn_off.png", "other.png"})
            ASSERT_TRUE(writeTestPicture(assets_ / name, 100, 50));
        ASSERT_TRUE(writeTestPicture(assets_ / "bar.png", 200, 20));
        ASSERT_TRUE(writeTestPicture(assets_ / "digits.png", 100, 10));
        clearPictureCache();
        Stage::instance().step(0);
    }

    // A button of 100 × 50 centred at (x, y) in parent, recording its phases and clicks.
    Ptr<Button> addButton(Node* parent, float x, float y, int z = 0) {
        auto button = Button::create("btn.png", "btn_down.png", "btn_off.png");
        button->setPosition(x, y);
        // The listener captures the raw pointer, not the Ptr. The button keeps the listener, so a
        // captured Ptr would make the button hold itself and it would not be freed. Several
        // buttons made here share one phases list, so a test can also see that a second button
        // reported nothing.
        button->setTouchListener([this, b = button.get()](Node* sender, TouchPhase phase) {
            EXPECT_EQ(sender, b);
            phases.push_back(phase);
        });
        button->setClickListener([this](Node* sender) { clicked.push_back(sender); });
        parent->addChild(button, z);
        return button;
    }
    // Press and release at one point with no move between them. Both calls go through the stage,
    // so the usual choice of which widget claims the touch applies.
    static void tap(Vec2 p) {
        Stage::instance().touchBegan(p);
        Stage::instance().touchEnded(p);
    }
    // Visits the node with the identity as its parent transform, so the transforms and clips come
    // out in the space of the node's parent. For a node added directly to the scene or to nothing,
    // no ancestor's offset is mixed in.
    static std::vector<DrawCommand> draw(const Node* node) {
        DrawList list;
        node->visit(list, Affine::identity());
        return list.commands();
    }

    testing_support::TestAssetRoot assets_;
    Phases phases;
    std::vector<Node*> clicked;
};

// One touch scene: a button at (100, 100) inside a full-screen panel, set up, then a touch sequence.
struct TouchScene {
    // Shown by SCOPED_TRACE when an expectation fails, since all scenes run within one test.
    const char* name;
    // Runs after both nodes are on the stage and before the first touch, so it changes live
    // widgets.
    std::function<void(Panel& parent, Button& button)> setUp;
    // 'h' hides the button, and 'r' takes it out of its parent and adds it straight back. These
    // two and 'x' ignore the point next to them.
    std::vector<std::pair<char, Vec2>> touch;  // 'b'egan, 'm'oved, 'e'nded, 'x' = touch disabled here
    Phases phases;
    int clicks;
};

TEST_F(WidgetTest, ButtonTouchScenes) {
    auto none = [](Panel&, Button&) {};
    // The button covers x 50 to 150 and y 75 to 125. So in is its centre, in2 lies near its upper
    // right corner, and out is clear of it.
    const Vec2 in{100, 100}, in2{140, 120}, out{300, 300};
    // In the scaled scenes a parent scale of 2 puts the button at x 100 to 300 and y 150 to 250 on
    // the stage. The touch (290, 240) becomes (145, 120) in the parent and hits, while (100, 100)
    // becomes (50, 50), below the lower edge at 75, and misses although it would hit unscaled.
    const std::vector<TouchScene> scenes = {
        {"tap inside", none, {{'b', in}, {'e', in}}, {TouchPhase::Began, TouchPhase::Ended}, 1},
        {"release outside", none, {{'b', in}, {'e', out}}, {TouchPhase::Began, TouchPhase::Cancelled}, 0},
        {"out and back in",
         none,
         {{'b', in}, {'m', out}, {'m', in2}, {'e', in2}},
         {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended},
         1},
        {"begins outside", none, {{'b', out}, {'e', in}}, {}, 0},
        {"on the edge",
         none,
         {{'b', {150, 125}}, {'e', {150, 125}}},
         {TouchPhase::Began, TouchPhase::Ended},
         1},
        {"invisible ancestor", [](Panel& p, Button&) { p.setVisible(false); }, {{'b', in}, {'e', in}}, {}, 0},
        {"invisible itself", [](Panel&, Button& b) { b.setVisible(false); }, {{'b', in}, {'e', in}}, {}, 0},
        {"disabled", [](Panel&, Button& b) { b.setEnabled(false); }, {{'b', in}, {'e', in}}, {}, 0},
        {"disabled ancestor", [](Panel& p, Button&) { p.setEnabled(false); }, {{'b', in}, {'e', in}}, {}, 0},
        {"not touch-enabled",
         [](Panel&, Button& b) { b.setTouchEnabled(false); },
         {{'b', in}, {'e', in}},
         {},
         0},
        {"touch-enabled again",
         [](Panel&, Button& b) {
             // Switching off and on again must leave the button able to claim a touch, exactly
             // once: a second claim would show up as doubled phases.
             b.setTouchEnabled(false);
             b.setTouchEnabled(true);
         },
         {{'b', in}, {'e', in}},
         {TouchPhase::Began, TouchPhase::Ended},
         1},
        {"dim still clicks",
         [](Panel&, Button& b) { b.setBright(false); },
         {{'b', in}, {'e', in}},
         {TouchPhase::Began, TouchPhase::Ended},
         1},
        {"touch disabled while held", none, {{'b', in}, {'x', in}, {'e', in}}, {TouchPhase::Began}, 0},
        {"hidden while held",
         none,
         {{'b', in}, {'h', in}, {'e', in}},
         {TouchPhase::Began, TouchPhase::Cancelled},
         0},
        {"taken off the stage while held and put back",
         none,
         {{'b', in}, {'r', in}, {'e', in}},
         {TouchPhase::Began},
         0},
        {"paused node", [](Panel&, Button& b) { b.pause(); }, {{'b', in}, {'e', in}}, {}, 0},
        {"outside a clipping parent",
         [](Panel& p, Button&) {
             // The panel now ends at x = 120. The touch at x = 140 is inside the button, which
             // reaches to 150, but in the part that the panel cuts off.
             p.setClipping(true);
             p.setContentSize({120, 960});
         },
         {{'b', in2}, {'e', in2}},
         {},
         0},
        {"inside a clipping parent",
         [](Panel& p, Button&) {
             // The same cut as in the scene before, touched at x = 100, which is left of the
             // panel's edge at 120. A button that is only partly clipped still works where it can
             // be seen.
             p.setClipping(true);
             p.setContentSize({120, 960});
         },
         {{'b', in}, {'e', in}},
         {TouchPhase::Began, TouchPhase::Ended},
         1},
        {"scaled parent, hit in node space",
         [](Panel& p, Button&) { p.setScale(2); },
         {{'b', {290, 240}}, {'e', {290, 240}}},
         {TouchPhase::Began, TouchPhase::Ended},
         1},
        {"scaled parent, miss in node space",
         [](Panel& p, Button&) { p.setScale(2); },
         {{'b', in}, {'e', in}},
         {},
         0},
    };
    // Each scene gets its own panel and button, and both records are emptied first, so neither a
    // changed setting nor a recorded phase reaches the next scene.
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.name);
        phases.clear();
        clicked.clear();
        auto parent = Panel::create();
        parent->setContentSize({540, 960});
        scene->addChild(parent);
        auto button = addButton(parent, 100, 100);
        s.setUp(*parent, *button);
        // Touches go through the stage, while 'x', 'h' and 'r' act on the button between them, in
        // the middle of a held touch.
        for (auto [op, p] : s.touch) {
            if (op == 'b') Stage::instance().touchBegan(p);
            if (op == 'm') Stage::instance().touchMoved(p);
            if (op == 'e') Stage::instance().touchEnded(p);
            if (op == 'x') button->setTouchEnabled(false);
            if (op == 'h') button->setVisible(false);
            if (op == 'r') {
                // The local Ptr keeps the button alive while it has no parent. Being back in the
                // tree before the release does not give it the old touch again: the scene expects
                // Began alone, without Ended or a click.
                button->removeFromParent();
                parent->addChild(button);
            }
        }
        EXPECT_EQ(phases, s.phases);
        EXPECT_EQ(clicked.size(), size_t(s.clicks));
        if (s.clicks) {
            EXPECT_EQ(clicked[0], button.get());
        }
        // Holds for every scene, including those where the touch was broken off by disabling,
        // hiding or removing the button.
        EXPECT_FALSE(button->isPressed());
        // The scene outlives the loop pass, so this panel has to go, or its button would still be
        // there to claim the next scene's touches.
        parent->removeFromParent();
    }
}

TEST_F(WidgetTest, OnlyTheFrontMostOfOverlappingButtonsClicks) {
    // The first button is in front by z-order although the second was added later.
    auto front = addButton(scene, 100, 100, 1);
    // Covers x 60 to 160, against 50 to 150 for the front one, so the tap at x = 105 is inside
    // both.
    auto back = addButton(scene, 110, 100, 0);
    tap({105, 100});
    ASSERT_EQ(clicked, std::vector<Node*>{front.get()});
    // Both buttons write to this list, so exactly one Began and one Ended means that the one
    // behind heard nothing of the touch.
    EXPECT_EQ(phases, (Phases{TouchPhase::Began, TouchPhase::Ended}));

    // Hidden, the front button no longer claims, so the touch reaches the one behind.
    front->setVisible(false);
    // The clicked list is not emptied in between, so the expected list holds the first tap's
    // button followed by this one's.
    tap({105, 100});
    EXPECT_EQ(clicked, (std::vector<Node*>{front.get(), back.get()}));
}

TEST_F(WidgetTest, ButtonShowsThePictureOfItsState) {
    auto button = addButton(scene, 100, 100);
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    EXPECT_EQ(button->describePicture(), "btn.png");

    Stage::instance().touchBegan({100, 100});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->describePicture(), "btn_down.png");
    // The picture named by describePicture has to be the one that is really drawn, as a single
    // command at the full size of the button.
    auto commands = draw(button);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].picture, "btn_down.png");
    EXPECT_EQ(commands[0].size, Size(100, 50));

    Stage::instance().touchMoved({300, 300});  // the pressed look follows the finger
    EXPECT_EQ(button->describePicture(), "btn.png");
    Stage::instance().touchMoved({110, 110});
    EXPECT_EQ(button->describePicture(), "btn_down.png");
    Stage::instance().touchEnded({110, 110});
    EXPECT_EQ(button->describePicture(), "btn.png");

    button->setBright(false);
    EXPECT_EQ(button->describePicture(), "btn_off.png");
    // New pictures without a disabled one: the dim look is the new normal picture, not the old disabled one.
    button->loadTextures("other.png", "other.png");
    EXPECT_EQ(button->describePicture(), "other.png");
    // The look must be bright again before the press, so that the next check reads the pressed
    // picture. loadTextures was given the same name for normal and pressed, hence other.png in
    // both states.
    button->setBright(true);
    Stage::instance().touchBegan({100, 100});
    EXPECT_EQ(button->describePicture(), "other.png");
    Stage::instance().touchEnded({100, 100});
}

TEST_F(WidgetTest, ButtonTitleIsCentredText) {
    auto button = addButton(scene, 100, 100);
    button->setTitle("OK");
    button->setTitleFontSize(20);
    auto commands = draw(button);
    // The button's own picture comes first and the title second, so that the title lies on top.
    ASSERT_EQ(commands.size(), 2u);
    const DrawCommand& text = commands[1];
    EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(text.text, "OK");
    EXPECT_EQ(text.font, "");
    Size measured = measureText("OK", "", 20);
    Vec2 origin = text.transform.apply({0, 0});
    // The button's lower left corner is at (50, 75), and half the space left over in its 100 × 50
    // goes on each side of the text. A text 30 wide, for example, would start at 50 + (100 - 30) /
    // 2 = 85.
    EXPECT_FLOAT_EQ(origin.x, 50 + (100 - measured.width) / 2);
    EXPECT_FLOAT_EQ(origin.y, 75 + (50 - measured.height) / 2);
}

TEST_F(WidgetTest, ButtonSurvivesLeavingTheTreeFromItsOwnHandlers) {
    // Handlers act on Ended (or on the click) and often drop the screen that holds the button; a button
    // that left the stage on Ended does not click afterwards.
    for (bool onEnded : {true, false}) {
        SCOPED_TRACE(onEnded);
        clicked.clear();
        // The Ptr returned by addButton ends with this statement. removeFromParent inside a
        // handler therefore drops the scene's reference while the button is still in the middle of
        // handling the touch, which is the case under test. The raw pointer must not be used after
        // the tap.
        Button* button = addButton(scene, 100, 100).get();  // the scene is the only owner
        // Records the sender before removing it. Only the number of entries is checked later, as
        // the recorded pointers may outlive their buttons.
        auto leave = [this](Node* sender) {
            clicked.push_back(sender);
            sender->removeFromParent();
        };
        if (onEnded) {
            // This replaces only the touch listener. The click listener set by addButton stays and
            // would add a second entry if a click followed Ended, so a count of one also shows
            // that no click came.
            button->setTouchListener([leave](Node* sender, TouchPhase phase) {
                if (phase == TouchPhase::Ended) leave(sender);
            });
        } else {
            button->setClickListener(leave);
        }
        tap({100, 100});
        EXPECT_EQ(clicked.size(), 1u);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        // Nothing is left to claim a touch at this place, so the count stays at one.
        tap({100, 100});
        EXPECT_EQ(clicked.size(), 1u);
    }
}

TEST_F(WidgetTest, ButtonTakesTouchesAgainAfterCleanupAndReentry) {
    auto button = addButton(scene, 100, 100);
    button->removeFromParent();  // clean-up drops its listener
    tap({100, 100});
    EXPECT_TRUE(clicked.empty());
    // The test does not set the click listener again: the one given by addButton has to outlast
    // the clean-up, and only the taking of touches stops and starts with the tree.
    scene->addChild(button);
    tap({100, 100});
    EXPECT_EQ(clicked.size(), 1u);
}

// A vertical view of 200 × 300 at (50, 100), its container 200 × 900 tall, holding a button.
class ScrollViewTest : public WidgetTest {
  protected:
    // The container is 600 taller than the view, so the vertical offset runs from -600, with the
    // top in view, to 0, with the bottom in view. A point in the container appears at view
    // position + offset + point: for the button 100 - 600 + 800 = 300 in y and 50 + 0 + 100 = 150
    // in x.
    void SetUp() override {
        WidgetTest::SetUp();
        view = ScrollView::create();
        view->setPosition(50, 100);
        view->setContentSize({200, 300});
        view->setContainerSize({200, 900});
        scene->addChild(view);
        // At (100, 800) in the container: shown at (150, 300) while the top is in view.
        button = addButton(view->getContainer(), 100, 800);
    }
    // Needs at least one point. The first begins the touch, the others are moves, and the release
    // comes at the last one. With a single point there is no move, and it equals a tap.
    static void drag(std::vector<Vec2> points) {
        Stage::instance().touchBegan(points.front());
        for (size_t i = 1; i < points.size(); ++i) Stage::instance().touchMoved(points[i]);
        Stage::instance().touchEnded(points.back());
    }
    Ptr<ScrollView> view;
    Ptr<Button> button;
};

TEST_F(ScrollViewTest, ShowsTheTopAndDragsWithinBounds) {
    EXPECT_EQ(view->getScrollOffset(), Vec2(0, -600));
    Stage::instance().touchBegan({100, 150});  // empty part of the view
    // The finger goes up by 100, so the offset goes from -600 to -500. The 30 sideways are dropped
    // in the default direction.
    Stage::instance().touchMoved({130, 250});
    EXPECT_EQ(view->getScrollOffset(), Vec2(0, -500));  // vertical only
    // Far past either end the offset stops at its limit: 0 here, and -600 on the way back down.
    Stage::instance().touchMoved({100, 2000});
    EXPECT_EQ(view->getScrollOffset(), Vec2(0, 0));
    Stage::instance().touchMoved({100, -2000});
    EXPECT_EQ(view->getScrollOffset(), Vec2(0, -600));
    // The offset follows from where the touch began, not from the last move: 200 - 150 = 50 gives
    // -600 + 50 = -550. Adding up single moves would carry the clamped overshoot along, and the
    // last step of 2200 would end at 0.
    Stage::instance().touchMoved({100, 200});
    Stage::instance().touchEnded({100, 200});
    EXPECT_EQ(view->getScrollOffset(), Vec2(0, -550));
    EXPECT_TRUE(clicked.empty());

    view->setDirection(ScrollDirection::Both);
    // A new container size brings the view back to its top left, offset (0, -600), although the
    // drag before had left it at -550. From there the drag of (-100, 100) gives (-100, -500).
    view->setContainerSize({500, 900});
    drag({{200, 150}, {100, 250}});
    EXPECT_EQ(view->getScrollOffset(), Vec2(-100, -500));
}

TEST_F(ScrollViewTest, TapOnAChildClicksAndADragTakesItOver) {
    tap({150, 300});
    EXPECT_EQ(clicked.size(), 1u);

    // A jitter within the threshold is still a tap.
    drag({{150, 300}, {150, 300 + ScrollView::kDragThreshold / 2}});
    EXPECT_EQ(clicked.size(), 2u);
    // Below the threshold the view does not move at all, so a shaky tap leaves no small scroll
    // behind.
    EXPECT_EQ(view->getScrollOffset(), Vec2(0, -600));

    // A drag: the press is cancelled at once, the view follows the finger, nothing clicks.
    phases.clear();
    Stage::instance().touchBegan({150, 300});
    EXPECT_TRUE(button->isPressed());
    // A move of 40 is past the threshold. The scroll view takes the touch from the button, which
    // gets Cancelled and not Moved.
    Stage::instance().touchMoved({150, 340});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(phases, (Phases{TouchPhase::Began, TouchPhase::Cancelled}));
    Stage::instance().touchMoved({150, 380});
    Stage::instance().touchEnded({150, 380});
    // The whole way from the touch's start counts, including the part before the takeover: 380 -
    // 300 = 80, and -600 + 80 = -520.
    EXPECT_EQ(view->getScrollOffset(), Vec2(0, -520));
    // Still the two phases from before: after the takeover neither the second move nor the release
    // reaches the button.
    EXPECT_EQ(phases.size(), 2u);
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(ScrollViewTest, ChildrenOutsideTheViewAreClippedForTouchesAndDrawing) {
    // Scrolled down by 200 the button sits at (150, 500), above the view's top edge (400).
    view->setScrollOffset({0, -400});
    tap({150, 500});
    EXPECT_TRUE(clicked.empty());

    auto commands = draw(view);
    // Only the first and the last command are checked, because the clip has to enclose whatever
    // the view draws in between. The clip is the view's own rectangle, not the container's.
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands.front().kind, DrawCommand::Kind::ClipPush);
    EXPECT_EQ(commands.front().clip, Rect(50, 100, 200, 300));
    EXPECT_EQ(commands.back().kind, DrawCommand::Kind::ClipPop);
}

TEST_F(ScrollViewTest, JumpsAndScrollsToPercentages) {
    // Percent 0 is the top and 100 the bottom, so the offset is -600 + 6 × percent, which gives
    // -300 for 50. Values outside 0 to 100 are clamped: 150 ends at 0 and -5 at -600.
    const std::vector<std::pair<float, float>> table = {
        {0, -600}, {50, -300}, {150, 0}, {-5, -600}, {100, 0}};
    for (auto [percent, y] : table) {
        view->jumpToPercent(percent);
        EXPECT_EQ(view->getScrollOffset(), Vec2(0, y)) << percent;
    }
    // The last row of the table left the view at offset 0, so this scrolls the full 600 back to
    // the top in one second. After 30 steps of 1/60 it is halfway, at -300. One step moves 10, so
    // a tolerance of 1 allows for rounding but not for a missed step.
    view->scrollToPercent(0, 1);
    for (int i = 0; i < 30; ++i) Stage::instance().step(1.f / 60);
    EXPECT_NEAR(view->getScrollOffset().y, -300, 1);
    // One step more than the remaining 30, because sixty rounded steps of 1/60 may add up to
    // slightly less than a second. The end value must then be exact.
    for (int i = 0; i < 31; ++i) Stage::instance().step(1.f / 60);
    EXPECT_EQ(view->getScrollOffset(), Vec2(0, -600));
}

TEST_F(ScrollViewTest, ScrollBarShowsOnlyWhenAskedAndOverflowing) {
    // The bar is a quad drawn by the view itself. Comparing the node leaves out the quads of the
    // children, such as the button's picture.
    auto barCount = [&] {
        int n = 0;
        for (auto& c : draw(view))
            if (c.node == view.get() && c.kind == DrawCommand::Kind::Quad) ++n;
        return n;
    };
    EXPECT_EQ(barCount(), 1);
    view->setScrollBarShown(false);
    EXPECT_EQ(barCount(), 0);
    view->setScrollBarShown(true);
    // The bar is switched on again just before, so its absence here comes from the lack of
    // overflow alone.
    view->setContainerSize({200, 100});  // grown to the view: nothing to scroll
    EXPECT_EQ(view->getContainerSize(), Size(200, 300));
    EXPECT_EQ(barCount(), 0);
}

TEST_F(WidgetTest, LoadingBarDrawsTheRevealedPart) {
    struct Case {
        BarDirection direction;
        float percent;
        Size size;  // content size
        Rect source;
        float shift;  // x of the quad in the bar
        Size quad;
    };
    // The source is measured in the picture's 200 × 20 pixels and the quad in the bar's content
    // size. At 50 percent from the right in a bar of 400 × 40, the source is the right half of the
    // picture, x 100 to 200, drawn 200 wide and shifted by 200. A percentage of 130 counts as 100.
    const std::vector<Case> cases = {
        {BarDirection::FromLeft, 25, {200, 20}, {0, 0, 50, 20}, 0, {50, 20}},
        {BarDirection::FromRight, 25, {200, 20}, {150, 0, 50, 20}, 150, {50, 20}},
        {BarDirection::FromLeft, 130, {200, 20}, {0, 0, 200, 20}, 0, {200, 20}},
        {BarDirection::FromLeft, 50, {400, 40}, {0, 0, 100, 20}, 0, {200, 40}},
        {BarDirection::FromRight, 50, {400, 40}, {100, 0, 100, 20}, 200, {200, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.direction == BarDirection::FromLeft ? "from left " : "from right ") << c.percent
                     << "% of " << c.size.width << "x" << c.size.height);
        auto bar = LoadingBar::create("bar.png");
        // With the anchor at the lower left and no position set, the x of the transform is the
        // shift of the quad and nothing else.
        bar->setAnchorPoint({0, 0});
        bar->setContentSize(c.size);
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        auto commands = draw(bar);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].source, c.source);
        EXPECT_EQ(commands[0].size, c.quad);
        EXPECT_FLOAT_EQ(commands[0].transform.apply({0, 0}).x, c.shift);
    }
    auto empty = LoadingBar::create("bar.png", 0);
    EXPECT_EQ(empty->getContentSize(), Size(200, 20));
    // At zero percent no command is drawn at all, not even a quad of zero width.
    EXPECT_TRUE(draw(empty).empty());
    EXPECT_FLOAT_EQ(LoadingBar::create("bar.png", -3)->getPercent(), 0);
}

TEST_F(WidgetTest, PanelDrawsItsBackgroundBehindClippedChildren) {
    auto panel = Panel::create();
    panel->setPosition(10, 20);
    panel->setContentSize({100, 50});
    panel->addChild(ImageView::create("btn.png"), -1);
    panel->addChild(ImageView::create("other.png"));

    // Reduces the draw list to short words in drawing order. A quad without a picture is the plain
    // colour fill of the background.
    auto pictures = [&] {
        std::vector<std::string> out;
        for (auto& c : draw(panel)) {
            if (c.kind == DrawCommand::Kind::ClipPush) out.push_back("push");
            if (c.kind == DrawCommand::Kind::ClipPop) out.push_back("pop");
            if (c.kind == DrawCommand::Kind::Quad) out.push_back(c.picture.empty() ? "fill" : c.picture);
        }
        return out;
    };
    // Without a background or clipping the panel adds no commands of its own.
    EXPECT_EQ(pictures(), (std::vector<std::string>{"btn.png", "other.png"}));
    panel->setBackgroundColor({0, 0, 255}, 128);
    panel->setClipping(true);
    // The background is drawn after children with a negative z and before the others, so btn.png
    // at -1 lies behind the fill. The clip encloses all of them.
    EXPECT_EQ(pictures(), (std::vector<std::string>{"push", "btn.png", "fill", "other.png", "pop"}));
    EXPECT_EQ(draw(panel)[0].clip, Rect(10, 20, 100, 50));
    // The picture takes the place of the colour fill at the same point of the order, so there is
    // no second background quad.
    panel->setBackgroundPicture("bar.png");
    EXPECT_EQ(pictures(), (std::vector<std::string>{"push", "btn.png", "bar.png", "other.png", "pop"}));
    panel->setVisible(false);
    // A hidden panel also leaves out its clip pair, not only its children.
    EXPECT_TRUE(draw(panel).empty());
}

TEST_F(WidgetTest, TextAndAtlasTextSizeThemselves) {
    auto text = TextWidget::create("Hello", "Courier", 30);
    EXPECT_EQ(text->getContentSize(), measureText("Hello", "", 30));
    // The width of the box replaces the measured width of the text.
    text->setTextBox({300, 0});
    EXPECT_EQ(text->getContentSize().width, 300);
    text->setFont("fonts/round.ttf");
    auto commands = draw(text);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].font, "fonts/round.ttf");
    EXPECT_EQ(commands[0].text, "Hello");

    // Digits 10 × 10 from "0": "12" is two cells, in the widget's colour.
    auto atlas = AtlasTextWidget::create("12", "digits.png", 10, 10, '0');
    EXPECT_EQ(atlas->getContentSize(), Size(20, 10));
    atlas->setColor({255, 0, 0});
    atlas->setPosition(100, 100);
    commands = draw(atlas);
    ASSERT_EQ(commands.size(), 2u);
    // The cell is the distance from the start character times the cell width: '1' is one after
    // '0', so x = 10, and '2' gives x = 20.
    EXPECT_EQ(commands[0].source, Rect(10, 0, 10, 10));
    EXPECT_EQ(commands[1].source, Rect(20, 0, 10, 10));
    // The 20 × 10 widget is centred at (100, 100), so its first cell starts at (100 - 10, 100 -
    // 5).
    EXPECT_EQ(commands[0].transform.apply({0, 0}), Vec2(90, 95));
    EXPECT_EQ(commands[1].color, Color4B(255, 0, 0, 255));
    atlas->setString("987");
    EXPECT_EQ(atlas->getString(), "987");
    // The size follows the new string without another call: three cells of 10.
    EXPECT_EQ(atlas->getContentSize(), Size(30, 10));
}

}  // namespace
