#include "slide/hr_esc_council_layer.h"

#include "app/hall_scene.h"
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
    engine::Size visible = engine::Stage::instance().getVisibleSize();
    engine::Vec2 centre{visible.width / 2, visible.height / 2};
    addSprite(this, "tips/black_bg.png", centre, 0.75f);
    auto* panel = addSprite(this, "tips/tk_bg.png", centre, 0.75f);
    engine::Size p = panel->getContentSize();
    addSprite(panel, "tips/esc_logo1.png", {p.width / 2, p.height - 50});
    auto text = engine::TextLabel::create("确定退出本局游戏吗?", "", 30);
    text->setColor({42, 123, 186});
    text->setPosition(p.width / 2, p.height / 2 + 60);
    panel->addChild(text);
    addButton(panel, "tips_yes", "tips/yes.png", "tips/yes1.png", {p.width / 2 + 100, p.height / 2 - 50}, 1,
              [this] { endClick(); });
    addButton(panel, "tips_esc", "tips/esc.png", "tips/esc1.png", {p.width / 2 - 100, p.height / 2 - 50}, 1,
              [this] { back(); });
    swallowAllTouches(this);
    return true;
}

void HREscCouncilLayer::endClick() {
    HRGameScene::getInstance();
    HRGameScene::clear();
    engine::Stage::instance().replaceScene(app::HallScene::createScene());
}

void HREscCouncilLayer::back() {
    removeFromParent();
}

}  // namespace slide
