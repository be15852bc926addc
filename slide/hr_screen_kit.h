#pragma once
// Small pieces the sliding puzzle screens share: the visible rectangle, sprites and buttons placed
// in one call, and the touch blocker of the dialogs.

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/node/node.h"

namespace engine {
class Button;
class CharMapLabel;
class Sprite;
}  // namespace engine

namespace slide {

class HRVisibleRect {
  public:
    static engine::Rect s_visibleRect;
    // Refreshed from the stage's visible rectangle on every call.
    static engine::Rect getVisibleRect();
};

// A picture added to parent at pos.
engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 pos, float scale = 1,
                          int z = 0);
// A digit strip label added to parent at pos.
engine::CharMapLabel* addDigits(engine::Node* parent, const std::string& text, const std::string& picture,
                                int glyphWidth, int glyphHeight, engine::Vec2 pos, float scale = 1,
                                int z = 0);
// A button with a node name, clicking (release inside) into onClick.
engine::Button* addButton(engine::Node* parent, const std::string& name, const std::string& normal,
                          const std::string& pressed, engine::Vec2 pos, float scale,
                          std::function<void()> onClick);

// Claims and swallows every touch that reaches node, so nothing behind a dialog gets it.
void swallowAllTouches(engine::Node* node);

}  // namespace slide
