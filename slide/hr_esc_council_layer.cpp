/*
 * A dialog laid over the running puzzle, with one button to leave for the game hall and one to go
 * on playing. Leaving clears the scene holder before the scene is replaced; staying removes just
 * this node.
 */
#include "slide/hr_esc_council_layer.h"

#include "app/hall_link.h"
#include "engine/node/label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "slide/hr_game_scene.h"
#include "slide/hr_screen_kit.h"

namespace slide {

engine::Ptr<HREscCouncilLayer> HREscCouncilLayer::create() {
    return engine::makeNode<HREscCouncilLayer>();
}

bool HREscCouncilLayer::init() {
    if (!Layer::init()) return false;
    setName("HREscCouncilLayer");
    engine::Sprite* panel = addDialogPanel(this, "tips/esc_logo1.png", "确定退出本局游戏吗?");
    // Both buttons are children of the panel, 100 units either side of its middle, so without a
    // panel neither is made.
    if (panel) {
        const float mid = panel->getContentSize().width / 2;
        addButton(panel, "tips_yes", "tips/yes.png", "tips/yes1.png", {mid + 100, kDialogButtonY}, 1,
                  [this] { endClick(); });
        addButton(panel, "tips_esc", "tips/esc.png", "tips/esc1.png", {mid - 100, kDialogButtonY}, 1,
                  [this] { back(); });
    }
    swallowAllTouches(this);
    return true;
}

void HREscCouncilLayer::endClick() {
    HRGameScene::getInstance();
    HRGameScene::clear();
    engine::Stage::instance().replaceScene(app::hallScene());
}

void HREscCouncilLayer::back() {
    removeFromParent();
}

}  // namespace slide
