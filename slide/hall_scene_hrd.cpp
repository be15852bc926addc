/*
 * Lets the player pick a board size and opens the level map for it. The choice travels through the
 * settings store, not as an argument: the pressed button's tag goes in under kWhichGameKey, and
 * the play layer's init reads it back.
 */
#include "slide/hall_scene_hrd.h"

#include <string>

#include "app/hall_link.h"
#include "app/ui_utils.h"
#include "engine/event/listeners.h"
#include "engine/layout/layout_loader.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "slide/board.h"
#include "slide/hr_level.h"
#include "slide/records.h"

namespace slide {

bool HallSceneHrd::init() {
    if (!Layer::init()) return false;
    setName("HallSceneHrd");
    auto layout = engine::loadLayout("hall/NewUi.ExportJson");
    if (layout) addChild(layout);
    for (int n = kMinSize; n <= kMaxSize; ++n) {
        app::UIUtils::initButtonTouch(
            layout, "Button_" + std::to_string(n),
            [this](engine::Node* sender, engine::TouchPhase phase) { but_click(sender, phase); });
    }
    engine::Stage::instance().events().addBackKeyListener(
        this, [] { engine::Stage::instance().replaceScene(app::hallScene()); });
    return true;
}

void HallSceneHrd::but_click(engine::Node* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || !sender) return;
    auto& store = engine::SettingsStore::instance();
    // Stored before the scene is replaced, so the screens that follow find this size and not the
    // previous one.
    store.setInt(kWhichGameKey, sender->getTag());
    store.flush();
    engine::Stage::instance().replaceScene(HRLevel::createScene());
}

}  // namespace slide
