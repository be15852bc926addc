#include "blocks/screen_parts.h"

#include "app/ui_utils.h"
#include "engine/event/listeners.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/ui/atlas_text_widget.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widget.h"

namespace blocks {

engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 pos, float scale,
                          int z) {
    auto sprite = engine::Sprite::create(picture);
    if (!sprite || !parent) return nullptr;
    sprite->setPosition(pos);
    sprite->setScale(scale);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Button* addButton(engine::Node* parent, const std::string& name, const std::string& normal,
                          const std::string& pressed, engine::Vec2 pos, float scale,
                          std::function<void()> click) {
    auto button = engine::Button::create(normal, pressed);
    button->setName(name);
    button->setPosition(pos);
    button->setScale(scale);
    button->setClickListener([click = std::move(click)](engine::Node*) { click(); });
    parent->addChild(button);
    return button;
}

void swallowAllTouches(engine::Node* node) {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    engine::Stage::instance().events().addListener(listener, node);
}

engine::Node* seek(engine::Node* root, const std::string& name) {
    return app::UIUtils::seekNodeByName(root, name);
}

void setShown(engine::Node* root, const std::string& name, bool shown) {
    if (engine::Node* node = seek(root, name)) node->setVisible(shown);
}

void setText(engine::Node* root, const std::string& name, const std::string& text) {
    engine::Node* node = seek(root, name);
    if (auto* label = dynamic_cast<engine::TextWidget*>(node))
        label->setText(text);
    else if (auto* atlas = dynamic_cast<engine::AtlasTextWidget*>(node))
        atlas->setString(text);
}

std::string getText(engine::Node* root, const std::string& name) {
    engine::Node* node = seek(root, name);
    if (auto* label = dynamic_cast<engine::TextWidget*>(node)) return label->getText();
    if (auto* atlas = dynamic_cast<engine::AtlasTextWidget*>(node)) return atlas->getString();
    return "";
}

engine::Button* onClick(engine::Node* root, const std::string& name, std::function<void()> click) {
    return app::UIUtils::initButtonClick(root, name, [click = std::move(click)](engine::Node*) { click(); });
}

}  // namespace blocks
