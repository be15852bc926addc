/*
 * Builds a dialog that covers a paused game and routes three buttons to two answers. The caller's
 * actions are stored after the node is made, which works because the handlers look them up only
 * when a button is tapped. Leaving just calls the game's action; continuing and closing share a
 * handler that takes the dialog down first and then hands its former parent to the game.
 */
#include "app/exit_dialog.h"

#include "app/host_bridge.h"
#include "engine/event/listeners.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/ui/button.h"

namespace app {

engine::Ptr<ExitgameLayer> ExitgameLayer::create(ExitActions actions) {
    auto layer = engine::makeNode<ExitgameLayer>();
    if (layer) layer->actions_ = std::move(actions);
    return layer;
}

bool ExitgameLayer::init() {
    // The ad is requested first, whether or not the rest of init succeeds.
    xGetInsert(1);
    // Dims the paused field like the other dialogs do.
    if (!ColorLayer::init({0, 0, 0, kDimOpacity})) return false;
    auto& stage = engine::Stage::instance();
    engine::Size visible = stage.getVisibleSize();
    engine::Vec2 origin = stage.getVisibleOrigin();

    auto bg = engine::Sprite::create("picture/ExitGame/bg.png");
    if (!bg) return false;
    bg->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    bg->setScale(0.75f);
    addChild(bg);
    // The buttons are children of bg, so their places are in its unscaled units: 110 from its
    // centre shows as 82.5 at scale 0.75.
    engine::Size b = bg->getContentSize();

    struct ButtonPlace {
        const char* name;
        const char* normal;
        const char* pressed;
        engine::Vec2 at;
        bool leave;
    };
    const ButtonPlace buttons[] = {
        {kLeaveName,
         "picture/ExitGame/ok.png",
         "picture/ExitGame/ok_1.png",
         {b.width / 2 + 110, b.height / 2 - 110},
         true},
        {kContinueName,
         "picture/ExitGame/cancle.png",
         "picture/ExitGame/cancle_1.png",
         {b.width / 2 - 110, b.height / 2 - 110},
         false},
        {kCloseName,
         "picture/AdPacket/close.png",
         "picture/AdPacket/close_an.png",
         {b.width / 2 + 240, b.height / 2 + 150},
         false},
    };
    for (const ButtonPlace& s : buttons) {
        auto button = engine::Button::create(s.normal, s.pressed);
        button->setName(s.name);
        button->setPosition(s.at);
        if (s.leave) {
            button->setTouchListener([this](engine::Node* n, engine::TouchPhase p) { okCanllBack(n, p); });
        } else {
            button->setTouchListener([this](engine::Node* n, engine::TouchPhase p) { cancleCallBack(n, p); });
        }
        bg->addChild(button);
    }

    auto touches = engine::TouchListener::create();
    touches->setSwallowTouches(true);
    // Claiming each touch that arrives, with swallowing on, keeps it from going on to the game
    // underneath.
    touches->onTouchBegan = [](engine::Touch*) { return true; };
    stage.events().addListener(touches, this);
    return true;
}

void ExitgameLayer::okCanllBack(engine::Node*, engine::TouchPhase touchEventType) {
    if (touchEventType != engine::TouchPhase::Ended) return;
    // The dialog stays on its parent here; with create's default actions the tap does nothing.
    if (actions_.leave) actions_.leave();
}

void ExitgameLayer::cancleCallBack(engine::Node*, engine::TouchPhase touchEventType) {
    if (touchEventType != engine::TouchPhase::Ended) return;
    engine::Ptr<ExitgameLayer> keep(this);  // removing the dialog drops its last owner
    // Read before the removal, since resume needs the node the dialog stood on. A further tap once
    // the dialog is off finds no parent and is ignored, so resume does not run twice.
    engine::Node* parent = getParent();
    if (!parent) return;
    parent->removeChild(this);
    if (actions_.resume) actions_.resume(parent);
}

}  // namespace app
