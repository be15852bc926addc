#pragma once
// The sliding puzzle's visible rectangle and the digit strips its screens draw numbers with; the
// placing of pictures, labels and buttons comes from app/screen_kit.h.

#include <string>

#include "app/screen_kit.h"
#include "engine/base/geometry.h"

namespace engine {
class Sprite;
}

namespace slide {

class HRVisibleRect {
  public:
    static engine::Rect s_visibleRect;
    // Refreshed from the stage's visible rectangle on every call.
    static engine::Rect getVisibleRect();
};

inline constexpr app::DigitStrip kTileDigits{"1-9.png", 22, 30};
inline constexpr app::DigitStrip kTimeDigits{"game/time_num.png", 46, 59};
inline constexpr app::DigitStrip kBestDigits{"game/score_num.png", 23, 30};
inline constexpr app::DigitStrip kStepDigits{"game/step_num.png", 29, 38};
inline constexpr app::DigitStrip kLevelDigits{"level/00-9.png", 27, 36};  // digits and ':'

// The dialogs of the puzzle (lock tip, exit confirmation): the shade over the screen and the panel at
// the centre, its ribbon logo at the top and the text centred between the logo and the buttons.
// Returns the panel, in whose coordinates the buttons go at height kDialogButtonY.
engine::Sprite* addDialogPanel(engine::Node* dialog, const std::string& logo, const std::string& text);
inline constexpr float kDialogButtonY = 70;

using app::addButton;
using app::addDigitRow;
using app::addDigits;
using app::addSprite;
using app::scaleToFit;
using app::swallowAllTouches;

}  // namespace slide
