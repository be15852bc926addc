#pragma once
// Layout widgets found by name and changed in one call: shown or hidden, their text, their click.
// Missing widgets are skipped, so a screen goes on with what its layout holds.

#include <functional>
#include <string>

#include "engine/node/node.h"

namespace engine {
class Button;
}

namespace blocks {

// The first node of that name below root (root included), or null.
engine::Node* seek(engine::Node* root, const std::string& name);
// Shows or hides the named node when it exists.
void setShown(engine::Node* root, const std::string& name, bool shown);
// Sets the text of the named text or atlas widget when it exists.
void setText(engine::Node* root, const std::string& name, const std::string& text);
// Sets the text as setText does, scaled down where needed to fit inside the box it is drawn on (its
// parent), so a long number stays inside its frame.
void setFittedText(engine::Node* root, const std::string& name, const std::string& text);
// The text of the named text or atlas widget, or "" when there is none.
std::string getText(engine::Node* root, const std::string& name);
// Wires the named button's click; null when it is missing.
engine::Button* onClick(engine::Node* root, const std::string& name, std::function<void()> click);

}  // namespace blocks
