#pragma once
// Building blocks the games' screens share: pictures, digit-strip labels and buttons placed in one
// call, the blocker that keeps touches from what lies behind a dialog, and the banner shown while a
// play screen is on the stage.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/node/node.h"

namespace engine {
class Button;
class CharMapLabel;
class Sprite;
}  // namespace engine

namespace app {

// A picture of glyphs in one row, each glyphWidth x glyphHeight, the first standing for `first`.
struct DigitStrip {
    const char* picture;
    int glyphWidth, glyphHeight;
    char first = '0';
};

// A picture added to parent at pos; null (nothing added) when the picture cannot be built.
engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 pos, float scale = 1,
                          int z = 0);
// A label drawn from a digit strip, added to parent at pos; null when the strip cannot be built.
engine::CharMapLabel* addDigits(engine::Node* parent, const std::string& text, const DigitStrip& strip,
                                engine::Vec2 pos, float scale = 1, int z = 0);
// Labels of one strip side by side, the row centred at centre: one label per piece of text, named
// as the piece says (e.g. minutes, ":" and seconds of a time).
struct DigitPiece {
    std::string text, name;
};
void addDigitRow(engine::Node* parent, const std::vector<DigitPiece>& pieces, const DigitStrip& strip,
                 engine::Vec2 centre, float scale = 1, int z = 0);
// Sets node's scale, lowered as far as needed for its content to be at most maxWidth wide.
void scaleToFit(engine::Node* node, float scale, float maxWidth);
// A button with a node name, clicking (a release inside) into onClick.
engine::Button* addButton(engine::Node* parent, const std::string& name, const std::string& normal,
                          const std::string& pressed, engine::Vec2 pos, float scale,
                          std::function<void()> onClick);

// A tip picture on parent at pos for two seconds (shown, then fading in once more, then gone). One
// tip at a time: asking again while it shows restarts it rather than stacking another.
void showTip(engine::Node* parent, const std::string& picture, engine::Vec2 pos, int z);
inline constexpr const char* kTipName = "tip";

// Claims and swallows every touch that reaches node, so nothing behind a dialog gets it.
void swallowAllTouches(engine::Node* node);

// Removes dialog and lets the screen it covered take touches only after the settle time, as a
// screen just shown: the second tap of a quick double tap on the dialog's button goes nowhere.
void closeDialogOver(engine::Node* dialog, engine::Node* screen);

// Plays track() looping whenever screen is shown, whichever way the player arrived (once the screen
// it replaces has gone), and stops it when screen leaves, through a hidden child; call once while
// building the screen.
void playMusicWhileOnStage(engine::Node* screen, std::function<std::string()> track);

// Shows the host's banner whenever screen enters the stage and closes it when screen leaves, through
// a hidden child; call once while building the screen.
void showBannerWhileOnStage(engine::Node* screen);

}  // namespace app
