/*
 * Builds the level grid of the chosen size and starts the level that is tapped. init reads the
 * highest open level once, then lays out one cell per level: open ones as menu items with the
 * level as their tag, the others as plain pictures without a callback. The view is scrolled to the
 * newest open level. A tap or the back key hands over to the shared manager, with the choice held
 * in the globals whichGame and persentLevel.
 */
#include "dots/flow_select_level_layer.h"

#include <algorithm>
#include <string>

#include "app/screen_kit.h"
#include "app/ui_utils.h"
#include "dots/cflow_management.h"
#include "dots/flow_kit.h"
#include "dots/level_data.h"
#include "dots/progress.h"
#include "engine/event/listeners.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/char_map_label.h"
#include "engine/node/menu.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/scroll_view.h"

namespace dots {

namespace {

// The locked cell's picture keeps its right part for the lock; a number there would be covered.
constexpr float kLockStart = 0.64f;  // of the cell's width, from its left side

// Scrolls the view so that the cell at `at` on `panel` lies wholly in view, centred when it must move.
void bringIntoView(engine::ScrollView* view, engine::Node* panel, engine::Vec2 at, float cellHeight) {
    if (!view || !panel) return;
    // Going through world space gives the cell's edges in the view's own units, whatever scale the
    // layout has.
    auto viewY = [&](float y) { return view->convertToNodeSpace(panel->convertToWorldSpace({at.x, y})).y; };
    const float bottom = viewY(at.y - cellHeight / 2), top = viewY(at.y + cellHeight / 2);
    const float height = view->getContentSize().height;
    if (bottom >= 0 && top <= height) return;
    const engine::Vec2 offset = view->getScrollOffset();
    // Moves the cell's middle to the view's: with a height of 600 and edges at -200 and -120, the
    // offset grows by 300 + 160 = 460.
    view->setScrollOffset({offset.x, offset.y + height / 2 - (bottom + top) / 2});
}

}  // namespace

// The manager must not be null, as the back key and the level taps use it unchecked. The layer
// shares its ownership and so keeps it alive.
engine::Ptr<FlowSelectLevelLayer> FlowSelectLevelLayer::create(std::shared_ptr<CFlowManagement> manager) {
    return engine::makeNode<FlowSelectLevelLayer>(std::move(manager));
}

bool FlowSelectLevelLayer::init(std::shared_ptr<CFlowManagement> manager) {
    if (!Layer::init()) return false;
    setName("FlowSelectLevelLayer");
    manager_ = std::move(manager);
    auto layout = engine::loadLayout("selectlevel/selectLevelNode.csb");
    if (!layout) return true;  // an empty screen still leaves by the back key
    layout->setScale(0.75f);
    addChild(layout);
    auto* view = dynamic_cast<engine::ScrollView*>(app::UIUtils::seekNodeByName(layout, "ScrollView_1"));
    if (view) view->setScrollBarShown(false);
    if (auto* bg = dynamic_cast<engine::Sprite*>(app::UIUtils::seekNodeByName(layout, "bg_1")))
        bg->setPicture("hallScene/hall_bg.png");
    // whichGame counts from 0 and the titles from 1, so 2 shows "Text_3".
    for (int k = 0; k < 5; ++k)
        if (auto* title = app::UIUtils::seekNodeByName(layout, "Text_" + std::to_string(k + 1)))
            title->setVisible(k == whichGame);

    maxLevel_ = readMaxLevel(whichGame);
    engine::Node* panel = app::UIUtils::seekNodeByName(layout, "panel_1");
    if (!panel) return true;
    // When maxLevel_ lies past the last level, no cell gets the badge, but the view still goes to
    // the last one.
    const int newest = std::min(maxLevel_, kLevelsPerSize);
    for (int level = 1; level <= kLevelsPerSize; ++level) {
        // Five cells to a row, rows running downwards: level 7 has c = 1 and r = 1 and lies at
        // (190, 1340).
        const int c = (level - 1) % 5, r = (level - 1) / 5;
        const engine::Vec2 at{80.f + 110 * c, 1430.f - 90 * r};
        const std::string name = "flow_level_" + std::to_string(level);
        float numberRight = -1;  // the right edge the number must keep to, when a lock is there
        if (level > maxLevel_) {
            if (auto* locked = app::addSprite(panel, "selectlevel/item2.png", at)) {
                locked->setName(name);
                const float width = locked->getContentSize().width;
                numberRight = at.x - width / 2 + kLockStart * width;
            }
        } else {
            auto item = engine::ImageItem::create("selectlevel/item1.png", "selectlevel/item2.png",
                                                  [this](engine::Node* sender) { menuCallback(sender); });
            item->setTag(level);
            item->setName(name);
            item->setPosition(at);
            if (level == maxLevel_) {
                const engine::Size i = item->getContentSize();
                if (auto* badge = app::addSprite(item, "selectlevel/new.png", {i.width - 10, i.height - 10}))
                    badge->setName("flow_new");
            }
            auto menu = engine::Menu::create({item});
            // With the menu at the panel's origin, the item's position means the same point as a
            // locked picture's.
            menu->setAnchorPoint({0, 0});
            menu->setPosition(0, 0);
            panel->addChild(menu);
            if (level == newest) bringIntoView(view, panel, at, item->getContentSize().height);
        }
        if (auto* number = addNumber(panel, level, at, 1)) {
            // addNumber places the bottom left corner at the position; the centred anchor puts the
            // middle there, which the shift below relies on.
            number->setAnchorPoint({0.5f, 0.5f});
            const float half = number->getContentSize().width / 2;
            // For a locked cell 100 wide at x = 80 the limit is 94; a number 40 wide would end at
            // 100, so its centre moves to 74.
            if (numberRight >= 0 && at.x + half > numberRight) number->setPositionX(numberRight - half);
        }
    }
    return true;
}

void FlowSelectLevelLayer::onEnter() {
    Layer::onEnter();
    engine::Stage::instance().events().addBackKeyListener(this, [this] {
        playMenuSound();
        manager_->goSelectSectionLayer();
    });
}

void FlowSelectLevelLayer::menuCallback(engine::Node* sender) {
    if (!sender) return;
    // The tag is the level number set in init; the global and the index are updated before the
    // game layer opens.
    persentLevel = sender->getTag();
    changeIndex(whichGame, persentLevel);
    manager_->goGameLayer();
}

}  // namespace dots
