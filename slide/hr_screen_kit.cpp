/*
 * Reads the visible rectangle from the stage and builds the frame shared by the puzzle's dialogs.
 * addDialogPanel centres a shade and a panel in the visible area, hangs the logo and the text
 * inside the panel and leaves the buttons to its caller.
 */
#include "slide/hr_screen_kit.h"

#include "engine/node/label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"

namespace slide {

engine::Rect HRVisibleRect::s_visibleRect;

engine::Rect HRVisibleRect::getVisibleRect() {
    s_visibleRect = engine::Stage::instance().getVisibleRect();
    return s_visibleRect;
}

engine::Sprite* addDialogPanel(engine::Node* dialog, const std::string& logo, const std::string& text) {
    const engine::Size visible = engine::Stage::instance().getVisibleSize();
    const engine::Vec2 centre{visible.width / 2, visible.height / 2};
    addSprite(dialog, "tips/black_bg.png", centre, 0.75f);
    engine::Sprite* panel = addSprite(dialog, "tips/tk_bg.png", centre, 0.75f);
    // The shade is already in the dialog at this point and stays there; callers must test for null
    // before they add buttons.
    if (!panel) return nullptr;
    const engine::Size p = panel->getContentSize();
    addSprite(panel, logo, {p.width / 2, p.height - 40});
    auto label = engine::TextLabel::create(text, "", 34, {}, engine::TextAlign::Center);
    label->setColor({42, 123, 186});
    label->setName("dialog_text");
    // Midway between the logo's lower edge and the buttons' upper edge.
    label->setPosition(p.width / 2, (p.height - 78 + kDialogButtonY + 38) / 2);
    panel->addChild(label);
    return panel;
}

}  // namespace slide
