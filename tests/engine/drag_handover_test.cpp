// Drags that begin on a button or a menu item inside a plain node that a screen drags itself.

#include <string>
#include <vector>

#include "engine/node/menu.h"
#include "engine/render/picture_info.h"
#include "engine/ui/button.h"
#include "engine/ui/drag_surface.h"
#include "tests/support/pictures.h"
#include "tests/support/stage_fixture.h"

using namespace engine;

namespace {

// A map: a plain node the scene's own listener drags vertically, holding a button at (100, 100) and a
// menu item at (300, 100), both 100 x 50.
class DragHandoverTest : public testing_support::StageTest {
  protected:
    // The listener and the handover are given the same three handlers, so a test sees one kind of
    // drag whichever of the two delivered it.
    void SetUp() override {
        StageTest::SetUp();
        ASSERT_TRUE(testing_support::writeTestPicture(root / "btn.png", 100, 50));
        clearPictureCache();
        map = Node::create();
        scene->addChild(map);
        button = Button::create("btn.png");
        button->setPosition(100, 100);
        button->setClickListener([this](Node* s) { clicks.push_back(s); });
        map->addChild(button);
        item = ImageItem::create("btn.png", "", [this](Node* s) { clicks.push_back(s); });
        item->setPosition(300, 100);
        map->addChild(Menu::create({item}));

        auto listener = TouchListener::create();
        listener->onTouchBegan = [this](Touch* t) { return began(*t); };
        listener->onTouchMoved = [this](Touch* t) { moved(*t); };
        listener->onTouchEnded = [this](Touch* t) { ended(*t); };
        // Registered for the scene, this listener covers touches that begin on the bare map, as in
        // the case that starts at (200, 100) between the two widgets.
        Stage::instance().events().addListener(listener, scene);
        handover =
            DragHandover::attach(map, ScrollDirection::Vertical,
                                 {[this](const Touch& t) { began(t); }, [this](const Touch& t) { moved(t); },
                                  [this](const Touch& t) { ended(t); }});
        run(1, 0);
    }
    // The map's own drag: it follows the finger's vertical movement.
    bool began(const Touch& t) {
        // The starting point has to be the place of the first touch. If it were the place where
        // the drag was recognised, the movement up to the threshold would be missing from the
        // map's position.
        last = t.location;
        events.push_back("began");
        return true;
    }
    void moved(const Touch& t) {
        // Adds the step since the last event. With moves to far and then 2 * far, the map gains
        // far twice and ends at 2 * far. The x position is left alone.
        map->setPositionY(map->getPositionY() + t.location.y - last.y);
        last = t.location;
    }
    void ended(const Touch& t) {
        // The release may lie beyond the last move, so its step is added first; at the same point
        // it adds 0.
        moved(t);
        events.push_back("ended");
    }
    // The path needs at least one point. With a single point the loop sends no move, which makes a
    // tap.
    static void drag(const std::vector<Vec2>& path) {
        Stage::instance().touchBegan(path.front());
        for (size_t i = 1; i < path.size(); ++i) Stage::instance().touchMoved(path[i]);
        Stage::instance().touchEnded(path.back());
    }

    testing_support::TestAssetRoot root;
    Ptr<Node> map;
    Ptr<Button> button;
    Ptr<ImageItem> item;
    DragHandover* handover = nullptr;
    Vec2 last;
    std::vector<Node*> clicks;
    std::vector<std::string> events;
};

TEST_F(DragHandoverTest, ADragFromAButtonOrItemMovesTheMapAndATapClicks) {
    // Both distances derive from the threshold, so the cases stay on their side of it if the
    // constant changes.
    const float jitter = DragSurface::kDragThreshold / 2, far = DragSurface::kDragThreshold * 4;
    struct Case {
        const char* name;
        Vec2 at;
        std::vector<Vec2> moves;  // relative to at
        bool clicks;
        float moved;  // the map's vertical movement
    };
    // The sideways case returns to its start before the release, so the finger lifts over the
    // button and the click still counts.
    const Case cases[] = {
        {"tap on the button", {100, 100}, {}, true, 0},
        {"tap on the item", {300, 100}, {}, true, 0},
        {"jitter on the button", {100, 100}, {{0, jitter}}, true, 0},
        {"jitter on the item", {300, 100}, {{0, -jitter}}, true, 0},
        {"drag from the button", {100, 100}, {{0, far}, {0, 2 * far}}, false, 2 * far},
        {"drag from the item", {300, 100}, {{0, -far}, {0, -2 * far}}, false, -2 * far},
        {"sideways along no axis of the map", {100, 100}, {{far, 0}, {0, 0}}, true, 0},
        {"drag between them", {200, 100}, {{0, far}}, false, far},
    };
    for (const Case& c : cases) {
        clicks.clear();
        events.clear();
        // The widgets move with the map, so without this the next case would touch beside them and
        // start from a wrong position.
        map->setPosition(0, 0);
        std::vector<Vec2> path = {c.at};
        // Offsets count from the starting point, not from the previous move: far and 2 * far end
        // at 2 * far.
        for (Vec2 m : c.moves) path.push_back(c.at + m);
        drag(path);
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u) << c.name;
        EXPECT_FLOAT_EQ(map->getPositionY(), c.moved) << c.name << ": the whole movement, none lost";
        // Exactly one pair is expected for a drag, so the listener and the handover must not both
        // report it. A tap or jitter must not reach the map at all.
        EXPECT_EQ(events,
                  c.moved != 0 ? (std::vector<std::string>{"began", "ended"}) : (std::vector<std::string>{}))
            << c.name;
        EXPECT_FALSE(button->isPressed() || item->isPressed()) << c.name;
        EXPECT_FALSE(handover->isDragging()) << c.name;
    }
}

}  // namespace
