/*
 * Builds the notice from a shade, a panel and its single button, then blocks touches to whatever
 * lies below. The button leads to ok(), which takes the notice off its parent and then calls the
 * hook given to setOnClose(), so the owner decides what follows.
 */
#include "blocks/elsfk_finish_tips_layer.h"

#include "app/screen_kit.h"
#include "blocks/screen_parts.h"
#include "engine/node/label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"

namespace blocks {

namespace {
constexpr float kPictureScale = 0.75f;
}

engine::Ptr<ElsfkFinishTipsLayer> ElsfkFinishTipsLayer::create() {
    return engine::makeNode<ElsfkFinishTipsLayer>();
}

bool ElsfkFinishTipsLayer::init() {
    if (!Layer::init()) return false;
    setName("ElsfkFinishTipsLayer");
    const engine::Size visible = engine::Stage::instance().getVisibleSize();
    const engine::Vec2 centre{visible.width / 2, visible.height / 2};
    app::addSprite(this, "PersonalInformation/black.png", centre, kPictureScale);
    engine::Sprite* panel = app::addSprite(this, "PersonalInformation/tk_bg.png", centre, kPictureScale);
    if (panel) {
        const engine::Size p = panel->getContentSize();
        app::addSprite(panel, "PersonalInformation/qd_logo.png", {p.width / 2, p.height - 40});
        auto text = engine::TextLabel::create("亲,您已完成所有关卡,更多\n新关卡敬请期待...", "", 30);
        text->setColor({42, 123, 186});
        text->setPosition(p.width / 2, p.height / 2 + 40);
        // The panel's scale of 0.75 also shrinks its children; 1 / 0.75, about 1.33, cancels that
        // for the text.
        text->setScale(1 / kPictureScale);
        panel->addChild(text);
        app::addButton(panel, "finish_yes", "PersonalInformation/yes.png", "PersonalInformation/yes1.png",
                       {p.width / 2, p.height / 2 - 120}, 1, [this] { ok(); });
    }
    app::swallowAllTouches(this);
    return true;
}

void ElsfkFinishTipsLayer::ok() {
    // Taken out before the removal, so the hook runs last, with the notice already off the screen.
    auto hook = std::move(onClose_);
    engine::Ptr<ElsfkFinishTipsLayer> keep(this);  // the hook may run after the layer left its parent
    removeFromParent();
    if (hook) hook();
}

}  // namespace blocks
