/*
 * Shows three buttons over a stopped game and carries out the one pressed. Two of them replace the
 * running scene, with a fresh play layer or with the level grid, so the dialog goes away along
 * with the game. Continue works on the live game instead: it restarts the parent's clock and takes
 * the dialog out.
 */
#include "dots/cflow_lose_layer.h"

#include "app/screen_kit.h"
#include "dots/cflow_game_layer.h"
#include "dots/cflow_management.h"
#include "dots/flow_kit.h"
#include "engine/node/menu.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"

namespace dots {

namespace {
// Fully transparent: the dialog's own picture carries the shade.
constexpr engine::Color4B kClearStart{0, 0, 0, 0}, kClearEnd{250, 250, 250, 0};
}  // namespace

void replayCurrentLevel() {
    playMenuSound();
    engine::Stage::instance().replaceScene(CFlowGameLayer::createScene());
}

void backToLevelGrid() {
    CFlowManagement::create()->goSectionSelectLayer();
}

engine::Ptr<CFlowLoseLayer> CFlowLoseLayer::create() {
    return engine::makeNode<CFlowLoseLayer>();
}

bool CFlowLoseLayer::init() {
    if (!GradientLayer::init(kClearStart, kClearEnd, {0, 1})) return false;
    // The play layer's back key looks the dialog up by this name, so the two must match.
    setName("CFlowLoseLayer");
    const engine::Size v = engine::Stage::instance().getVisibleSize();
    engine::Node* panel =
        app::addSprite(this, "overlayer/black_bg.png", {v.width / 2, v.height / 2}, 0.75f, 1);
    // An empty node stands in when there is no picture, so the menu still has a parent.
    if (!panel) {
        panel = engine::Node::create();
        addChild(panel, 1);
    }
    const engine::Size p = panel->getContentSize();
    auto item = [](const char* name, const char* picture, const char* pressed, engine::Vec2 at,
                   engine::MenuItem::Callback callback) {
        auto i = engine::ImageItem::create(picture, pressed, std::move(callback));
        i->setName(name);
        i->setPosition(at);
        return engine::Ptr<engine::MenuItem>(i);
    };
    // The heights are shares of the panel's own height: in a panel 1000 high the items lie at 500,
    // 600 and 400, in the order listed.
    auto menu = engine::Menu::create(
        {item("pause_again", "overlayer/again.png", "overlayer/again_1.png", {p.width / 2, p.height / 2},
              [this](engine::Node*) { replayGame(); }),
         item("pause_back", "overlayer/back.png", "overlayer/back_1.png", {p.width / 2, 0.6f * p.height},
              [this](engine::Node*) { goToMenuLayer(); }),
         item("pause_continue", "overlayer/continue.png", "overlayer/continue_1.png",
              {p.width / 2, 0.4f * p.height}, [this](engine::Node*) { goContinue(); })});
    menu->setPosition(0, 0);
    panel->addChild(menu, 2);
    app::swallowAllTouches(this);
    return true;
}

void CFlowLoseLayer::goContinue() {
    // The parent is looked up before the removal, which cuts the link to it. Under any other kind
    // of parent the dialog just closes.
    if (auto* game = dynamic_cast<CFlowGameLayer*>(getParent())) game->resumeClock();
    removeFromParent();
}

void CFlowLoseLayer::replayGame() {
    replayCurrentLevel();
}

void CFlowLoseLayer::goToMenuLayer() {
    backToLevelGrid();
}

}  // namespace dots
