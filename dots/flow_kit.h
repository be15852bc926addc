#pragma once
// Small pieces the connect dots screens share: asset paths from patterns, the level digits, and the
// game's own sound switch.

#include <string>

#include "engine/base/geometry.h"
#include "engine/node/node.h"

namespace engine {
class CharMapLabel;
}

namespace dots {

constexpr const char* kSoundOnKey = "isSoundOn";      // the game's own sound switch
constexpr engine::Color3B kFadeWhite{255, 255, 255};  // screens change through white
constexpr float kFadeSeconds = 1.5f;

// An asset path from a pattern with one "%d".
std::string formatPath(const char* pattern, int value);
// A label of the digit strip "selectlevel/num.png" added to parent at pos (its bottom left corner).
engine::CharMapLabel* addNumber(engine::Node* parent, int value, engine::Vec2 pos, float scale, int z = 0);
// Plays an effect when the game's sound switch is on.
void playGated(const std::string& effect);
void playMenuSound();  // the tap sound of the screens

}  // namespace dots
