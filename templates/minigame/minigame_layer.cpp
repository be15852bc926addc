#include "minigame/minigame_layer.h"

#include "app/hall_link.h"
#include "engine/event/listeners.h"
#include "engine/node/label.h"
#include "engine/stage/stage.h"

namespace minigame {

bool MinigameLayer::init() {
    if (!Layer::init()) return false;
    setName("MinigameLayer");
    engine::Size visible = engine::Stage::instance().getVisibleSize();
    if (auto title = engine::TextLabel::create("Minigame", "", 48, {}, engine::TextAlign::Center)) {
        title->setPosition(visible.width / 2, visible.height / 2);
        addChild(title);
    }
    auto keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [](int code) {
        if (code == engine::kKeyBack) engine::Stage::instance().replaceScene(app::hallScene());
    };
    engine::Stage::instance().events().addListener(keys, this);
    return true;
}

}  // namespace minigame
