/*
 * Builds the screen where the player picks a grid size. init first makes sure each size has a
 * stored highest level, then lays out the buttons and prints those levels beside them. A pressed
 * size goes into the global whichGame, and the manager then opens the level grid. The back button
 * leads to the hall, and so does the back key unless the rules panel is open.
 */
#include "dots/cflow_select_section_layer.h"

#include <algorithm>
#include <string>

#include "app/hall_link.h"
#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "dots/cflow_management.h"
#include "dots/flow_kit.h"
#include "dots/level_data.h"
#include "dots/progress.h"
#include "engine/event/listeners.h"
#include "engine/node/char_map_label.h"
#include "engine/node/menu.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

namespace dots {

namespace {

constexpr float kPictureScale = 0.75f;
constexpr engine::Color4B kRulesShade{166, 166, 166, 200};

void goToHall() {
    engine::Stage::instance().replaceScene(app::hallScene());
}

}  // namespace

engine::Ptr<CFlowSelectSectionLayer> CFlowSelectSectionLayer::create(
    std::shared_ptr<CFlowManagement> manager) {
    return engine::makeNode<CFlowSelectSectionLayer>(std::move(manager));
}

bool CFlowSelectSectionLayer::init(std::shared_ptr<CFlowManagement> manager) {
    if (!Layer::init()) return false;
    setName("CFlowSelectSectionLayer");
    manager_ = std::move(manager);
    visible_ = engine::Stage::instance().getVisibleSize();
    const float w = visible_.width, h = visible_.height;
    CMydata().isHaveSaveFile();
    // Must come before displayLabel, which reads the highest levels stored here.
    initUserData();

    auto container = engine::Layer::create();
    container->setContentSize({1080, 800});
    container_ = container;
    if (auto* bg = app::addSprite(container, "selectsection/bg.jpg", {w / 2, h / 2}, kPictureScale))
        bg->setPicture("hallScene/hall_bg.png");
    app::addButton(container, "flow_back", "hallScene/hall_4.png", "hallScene/hall_5.png", {80, 0.9f * h},
                   kPictureScale, [] {
                       app::xGetNative();
                       goToHall();
                   });
    app::addButton(container, "flow_help", "hallScene/hall_8.png", "hallScene/hall_9.png", {w - 80, 0.9f * h},
                   kPictureScale, [this] { addJieshao(); });
    app::addSprite(container, "selectsection/logo.png", {w / 2, h - 120}, kPictureScale);

    std::vector<engine::Ptr<engine::MenuItem>> items;
    for (int k = 0; k < kSizes; ++k) {
        auto item = engine::ImageItem::create(formatPath("selectsection/but%d.png", k + 1),
                                              formatPath("selectsection/but%d_1.png", k + 1),
                                              [this](engine::Node* sender) { goToSectionSelect(sender); });
        item->setName("flow_size_" + std::to_string(k));
        // These places are before the menu's scale, which shrinks the step of 200 to 150 on the
        // screen. With h at 960 the first item is set at 780 and ends up at 480 + 300 * 0.75 =
        // 705.
        item->setPosition(w / 2, h / 2 + 300 - 200 * k);
        items.push_back(item);
    }
    auto menu = engine::Menu::create(items);  // item k at z-order k
    // Scaled about the screen centre, so the column of sizes stays on the screen.
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setPosition(w / 2, h / 2);
    menu->setScale(kPictureScale);
    container->addChild(menu, 2);
    displayLabel();

    auto view = engine::ScrollView::create();
    view->setContentSize({540, 960});
    view->setTouchEnabled(false);
    view->setScrollBarShown(false);
    view->getContainer()->addChild(container);
    view->setScrollOffset({0, 0});
    addChild(view);
    return true;
}

void CFlowSelectSectionLayer::onEnter() {
    Layer::onEnter();
    engine::Stage::instance().events().addBackKeyListener(this, [this] {
        // The rules close first, as their close button does.
        if (engine::Node* rules = container_->getChildByName("flow_rules"))
            rules->removeFromParent();
        else
            goToHall();
    });
}

void CFlowSelectSectionLayer::initUserData() {
    auto& store = engine::SettingsStore::instance();
    for (int k = 0; k < kSizes; ++k) {
        // Only a missing key gets the start value 1, so coming back to this screen does not reset
        // the progress.
        if (store.has(maxLevelKey(k))) {
            readMaxLevel(k);  // a damaged value is repaired here, before any screen shows it
            continue;
        }
        store.setInt(maxLevelKey(k), 1);
        store.flush();
    }
}

void CFlowSelectSectionLayer::displayLabel() {
    const float w = visible_.width, h = visible_.height;
    for (int k = 0; k < kSizes; ++k) {
        // The labels are outside the scaled menu, so their step of 150 has to match the items' 200
        // * 0.75. With h at 960 the first label is at 710, 5 from its item. A change to the items'
        // spacing or scale needs a matching one here.
        const float y = h / 2 + 230 - 150 * k, x = w / 2 + (k < 3 ? 30 : 60);
        // Winning the last level stores one past it; the size then shows 80 of 80, not 81.
        const int shown = std::min(readMaxLevel(k), kLevelsPerSize);
        if (auto* max = addNumber(container_, shown, {x, y}, kPictureScale, 10))
            max->setName("flow_max_" + std::to_string(k));
        addNumber(container_, kLevelsPerSize, {x + 60, y}, kPictureScale, 10);
    }
}

void CFlowSelectSectionLayer::addJieshao() {
    // Without this check a second call would stack another panel, and the back key takes away just
    // one at a time.
    if (container_->getChildByName("flow_rules")) return;
    auto panel = engine::ColorLayer::create(kRulesShade, visible_.width, visible_.height);
    panel->setName("flow_rules");
    app::swallowAllTouches(panel);
    // The close button captures this raw pointer and not the owning one, since a button that owned
    // its own ancestor would keep the whole panel from being freed.
    engine::Node* rules = panel;
    // The close button sits on the picture, so without the picture there is none and the back key
    // is what closes the panel.
    if (auto* picture = app::addSprite(panel, "selectsection/jieshao.png",
                                       {visible_.width / 2, visible_.height / 2 - 50}, kPictureScale)) {
        const engine::Size p = picture->getContentSize();
        app::addButton(picture, "flow_rules_close", "hallScene/hall_2.png", "hallScene/hall_3.png",
                       {p.width - 50, p.height - 50}, 1, [rules] { rules->removeFromParent(); });
    }
    container_->addChild(panel, 100);
}

void CFlowSelectSectionLayer::goToSectionSelect(engine::Node* sender) {
    if (!sender) return;
    playMenuSound();
    // The z-order equals the item's index in the list given to the menu, so reordering that list
    // would select another size. The global is set before the manager's call because that call
    // builds the next screen at once.
    whichGame = sender->getLocalZOrder();
    manager_->goSectionSelectLayer();
}

}  // namespace dots
