#include "slide/hr_screen_kit.h"

#include "engine/event/listeners.h"
#include "engine/node/char_map_label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/ui/button.h"

namespace slide {

engine::Rect HRVisibleRect::s_visibleRect;

engine::Rect HRVisibleRect::getVisibleRect() {
    s_visibleRect = engine::Stage::instance().getVisibleRect();
    return s_visibleRect;
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 pos, float scale,
                          int z) {
    auto sprite = engine::Sprite::create(picture);
    sprite->setPosition(pos);
    sprite->setScale(scale);
    parent->addChild(sprite, z);
    return sprite;
}

engine::CharMapLabel* addDigits(engine::Node* parent, const std::string& text, const std::string& picture,
                                int glyphWidth, int glyphHeight, engine::Vec2 pos, float scale, int z) {
    auto label = engine::CharMapLabel::create(text, picture, glyphWidth, glyphHeight, '0');
    if (!label) return nullptr;
    label->setPosition(pos);
    label->setScale(scale);
    parent->addChild(label, z);
    return label;
}

engine::Button* addButton(engine::Node* parent, const std::string& name, const std::string& normal,
                          const std::string& pressed, engine::Vec2 pos, float scale,
                          std::function<void()> onClick) {
    auto button = engine::Button::create(normal, pressed);
    button->setName(name);
    button->setPosition(pos);
    button->setScale(scale);
    button->setClickListener([onClick = std::move(onClick)](engine::Node*) { onClick(); });
    parent->addChild(button);
    return button;
}

void swallowAllTouches(engine::Node* node) {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    engine::Stage::instance().events().addListener(listener, node);
}

}  // namespace slide
