/*
 * Helpers that look a layout widget up by name on each call and keep no pointer to it, so nothing
 * here goes stale when a layout is replaced. The text helpers then choose between the two text
 * widget classes by dynamic type.
 */
#include "blocks/screen_parts.h"

#include "app/screen_kit.h"
#include "app/ui_utils.h"
#include "engine/ui/atlas_text_widget.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widget.h"

namespace blocks {

engine::Node* seek(engine::Node* root, const std::string& name) {
    return app::UIUtils::seekNodeByName(root, name);
}

void setShown(engine::Node* root, const std::string& name, bool shown) {
    if (engine::Node* node = seek(root, name)) node->setVisible(shown);
}

void setText(engine::Node* root, const std::string& name, const std::string& text) {
    engine::Node* node = seek(root, name);
    // A null node fails both casts, so a missing widget, or one of another class, is left as it
    // is.
    if (auto* label = dynamic_cast<engine::TextWidget*>(node))
        label->setText(text);
    else if (auto* atlas = dynamic_cast<engine::AtlasTextWidget*>(node))
        atlas->setString(text);
}

void setFittedText(engine::Node* root, const std::string& name, const std::string& text) {
    constexpr float kMargin = 12;  // the box's frame on both sides
    setText(root, name, text);
    engine::Node* node = seek(root, name);
    if (!node || !node->getParent()) return;
    // Fitted after the new text is in place; a parent 112 wide leaves 100 for it.
    app::scaleToFit(node, 1, node->getParent()->getContentSize().width - kMargin);
}

std::string getText(engine::Node* root, const std::string& name) {
    engine::Node* node = seek(root, name);
    if (auto* label = dynamic_cast<engine::TextWidget*>(node)) return label->getText();
    if (auto* atlas = dynamic_cast<engine::AtlasTextWidget*>(node)) return atlas->getString();
    return "";
}

engine::Button* onClick(engine::Node* root, const std::string& name, std::function<void()> click) {
    // The wrapper owns the callback and drops the node argument; whatever the callback captures by
    // reference must outlive the button's handler.
    return app::UIUtils::initButtonClick(root, name, [click = std::move(click)](engine::Node*) { click(); });
}

}  // namespace blocks
