/*
 * Keeps a single puzzle layer in a static pointer and fills it, on creation, with a background and
 * a play layer for the stored level. The scene factory wraps the layer already held, so the holder
 * must be cleared first to get a fresh board.
 */
#include "slide/hr_game_scene.h"

#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "slide/hr_game_layer.h"
#include "slide/hr_screen_kit.h"
#include "slide/records.h"
#include "slide/touch.h"

namespace slide {

namespace {
// Holds one reference while the holder is remembered.
HRGameScene* s_instance = nullptr;
}  // namespace

HRGameScene* HRGameScene::getInstance() {
    if (!s_instance) {
        auto made = engine::makeNode<HRGameScene>();
        if (!made) return nullptr;
        // The local pointer gives up its reference on return, so this extra one keeps s_instance
        // valid until clear.
        made->retain();
        s_instance = made.get();
    }
    return s_instance;
}

void HRGameScene::clear() {
    if (!s_instance) return;
    HRGameScene* old = s_instance;
    // Emptied before the release, so s_instance never points at a destroyed layer.
    s_instance = nullptr;
    old->release();
}

engine::Ptr<engine::Scene> HRGameScene::createScene() {
    return engine::sceneHolding(getInstance());
}

bool HRGameScene::init() {
    if (!Layer::init()) return false;
    setName("HRGameScene");
    app::showBannerWhileOnStage(this);
    initBG();
    return true;
}

void HRGameScene::initBG() {
    engine::Size visible = engine::Stage::instance().getVisibleSize();
    addSprite(this, "game/hhroadbg.jpg", {visible.width / 2, visible.height / 2}, 0.75f);
    auto layer = HRGameLayer::create();
    if (!layer) return;
    layer->setPosition(kLayerOffset);
    addChild(layer);
    HrGameLayer = layer;
    layer->createGrid(storedLevel());
}

}  // namespace slide
