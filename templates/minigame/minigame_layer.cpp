/*
 * Shows a centred title on a single screen and replaces it with the hall scene on the back key.
 */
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
    // If no label can be made the title is left out, and the screen still opens.
    if (auto title = engine::TextLabel::create("Minigame", "", 48, {}, engine::TextAlign::Center)) {
        title->setPosition(visible.width / 2, visible.height / 2);
        addChild(title);
    }
    engine::Stage::instance().events().addBackKeyListener(
        this, [] { engine::Stage::instance().replaceScene(app::hallScene()); });
    return true;
}

}  // namespace minigame
