#pragma once
// Small building steps the falling blocks screens share: a picture or a button placed in one call, the
// blocker that keeps touches from what lies behind a dialog, and the shown/hidden and text helpers
// for layout widgets found by name.

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/node/node.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace blocks {

// A picture added to parent at pos; null when the picture cannot be built.
engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 pos, float scale = 1,
                          int z = 0);
// A button with a node name, clicking (a release inside) into onClick.
engine::Button* addButton(engine::Node* parent, const std::string& name, const std::string& normal,
                          const std::string& pressed, engine::Vec2 pos, float scale,
                          std::function<void()> onClick);
// Claims and swallows every touch that reaches node, so nothing behind a dialog gets it.
void swallowAllTouches(engine::Node* node);

// The first node of that name below root (root included), or null.
engine::Node* seek(engine::Node* root, const std::string& name);
// Shows or hides the named node when it exists.
void setShown(engine::Node* root, const std::string& name, bool shown);
// Sets the text of the named text or atlas widget when it exists.
void setText(engine::Node* root, const std::string& name, const std::string& text);
// The text of the named text or atlas widget, or "" when there is none.
std::string getText(engine::Node* root, const std::string& name);
// Wires the named button's click; null when it is missing.
engine::Button* onClick(engine::Node* root, const std::string& name, std::function<void()> click);

}  // namespace blocks
