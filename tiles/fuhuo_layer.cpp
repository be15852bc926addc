/*
 * Runs the revive offer on top of a play layer. init wires three buttons and decides from the
 * stored count of free revives and the day check whether the free button shows. Paying or taking a
 * free revive updates the stored values first and then goes through continueRun, while declining
 * asks the play layer for its results. Both ways reach the run through getParent, so the offer has
 * to be a direct child of the GameLayer.
 */
#include "tiles/fuhuo_layer.h"

#include <climits>

#include "app/counters.h"
#include "app/day_records.h"
#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "app/ui_utils.h"
#include "engine/action/action.h"
#include "engine/event/listeners.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "tiles/game_layer.h"
#include "tiles/result_rules.h"

namespace tiles {
namespace {
constexpr const char* kFreeCount = "fuhuo_number_free";
constexpr const char* kFreeDay = "reSetFreeFuhuo";
constexpr int kNativeAdType = 2;  // the host shows a native ad and free revives need no video
}  // namespace

engine::Ptr<FuHuoLayer> FuHuoLayer::create() {
    return engine::makeNode<FuHuoLayer>();
}

bool FuHuoLayer::init() {
    if (!ColorLayer::init({0, 0, 0, 0})) return false;
    auto layout = engine::loadLayout("picture/FuoHuo.json");
    if (layout) addChild(layout);
    fuhuobi_ =
        app::UIUtils::initButtonClick(layout, "Button_fuhuobi", [this](engine::Node*) { reviveWithNotes(); });
    free_ = app::UIUtils::initButtonClick(layout, "Button_free", [this](engine::Node*) { freeRevive(); });
    app::UIUtils::initButtonClick(layout, "Button_close", [this](engine::Node*) { decline(); });

    if (app::getAdType() == kNativeAdType) app::xGetNative();

    auto& store = engine::SettingsStore::instance();
    switch (
        freeReviveOnOffer(app::readStoredInt(kFreeCount, 0, INT_MAX, 0), app::isSameDay(kFreeDay, false))) {
        case FreeRevive::Hidden:
            if (free_) free_->setVisible(false);
            // With the free button hidden, the notes button moves 110 units to the right.
            if (fuhuobi_) fuhuobi_->setPositionX(fuhuobi_->getPositionX() + 110);
            break;
        case FreeRevive::Refilled:
            store.setInt(kFreeCount, 0);
            store.flush();
            break;
        case FreeRevive::Offered:
            break;
    }

    app::swallowAllTouches(this);
    return true;
}

void FuHuoLayer::reviveWithNotes() {
    int notes = app::readStoredInt("note_number", 0, INT_MAX, 0);
    if (notes < kRevivePrice) {
        // Too few notes leaves the offer open and the stored notes untouched; the tip removes
        // itself after a one second delay and a one second fade.
        if (auto tip = engine::Sprite::create("picture/FuHuo/tip.png")) {
            tip->setName("tip");
            tip->setPosition(270, 620);
            addChild(tip, 20);
            tip->runAction(
                engine::sequence({engine::delay(1.0f), engine::fadeIn(1.0f), engine::removeSelf()}));
        }
        return;
    }
    app::addToStoredCounter("note_number", -kRevivePrice);
    continueRun();
}

void FuHuoLayer::freeRevive() {
    // The day check gets true only here, where a free revive is taken; init asks with false.
    app::isSameDay(kFreeDay, true);
    if (app::getAdType() != kNativeAdType) app::showVideoStatic();
    app::addToStoredCounter(kFreeCount, 1);
    continueRun();
}

void FuHuoLayer::continueRun() {
    engine::Ptr<FuHuoLayer> keep(this);  // removing the offer drops its last owner
    // Read before the removal, because the run is resumed through this pointer afterwards.
    engine::Node* parent = getParent();
    if (!parent) return;
    parent->removeChild(this);
    if (auto* game = dynamic_cast<GameLayer*>(parent)) game->resumeWithCountdown();
}

void FuHuoLayer::decline() {
    engine::Ptr<FuHuoLayer> keep(this);
    if (auto* game = dynamic_cast<GameLayer*>(getParent())) game->showGameOverOrFuhuoLayer(true);
    removeFromParent();
}

}  // namespace tiles
