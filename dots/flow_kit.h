#pragma once
// Small pieces the connect dots screens share: sprites and digit labels placed in one call, the sound
// gate of the game, and the touch blocker of its overlays.

#include <string>

#include "engine/base/geometry.h"
#include "engine/node/node.h"

namespace engine {
class CharMapLabel;
class Sprite;
}  // namespace engine

namespace dots {

constexpr const char* kSoundOnKey = "isSoundOn";      // the game's own sound switch
constexpr engine::Color3B kFadeWhite{255, 255, 255};  // screens change through white
constexpr float kFadeSeconds = 1.5f;

// An asset path from a pattern with one "%d".
std::string formatPath(const char* pattern, int value);
// A picture added to parent at pos.
engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 pos, float scale = 1,
                          int z = 0);
// A label of the digit strip "selectlevel/num.png" added to parent at pos (its bottom left corner).
engine::CharMapLabel* addNumber(engine::Node* parent, int value, engine::Vec2 pos, float scale, int z = 0);
// Plays an effect when the game's sound switch is on.
void playGated(const std::string& effect);
void playMenuSound();  // the tap sound of the screens
// Claims and swallows every touch that reaches node, so nothing behind an overlay gets it.
void swallowAllTouches(engine::Node* node);

}  // namespace dots
