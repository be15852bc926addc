#pragma once
// Text measurement for labels. The engine's own estimate is deterministic, so headless runs and tests lay
// out text the same everywhere; a host with a real font library installs its own measurer.

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/render/draw_list.h"

namespace engine {

// Measures UTF-8 text in a font (file path, or a system font name / "" for the system font) at a size.
// box: 0 in a dimension = unbounded; a box width wraps long lines. Lines are separated by "\n".
using TextMeasurer =
    std::function<Size(const std::string& utf8, const std::string& font, float fontSize, Size box)>;

// The extent of the laid-out text, clamped to the box where the box is bounded.
Size measureText(const std::string& utf8, const std::string& font, float fontSize, Size box = {});
// Installs the measurer measureText uses; null restores the estimate.
void setTextMeasurer(TextMeasurer measurer);
// The built-in estimate: 0.55·size per narrow character, 1.0·size per wide (CJK) one, lines 1.2·size high.
Size estimateText(const std::string& utf8, const std::string& font, float fontSize, Size box = {});

// What a text node shows: the text and its look. Labels and text widgets both keep one.
struct TextRun {
    std::string text;     // UTF-8
    std::string font;     // a font file (".ttf", ".otf"), or a system font name ("" = the default)
    float fontSize = 20;  // design units
    Size box;             // 0 in a dimension = fit the text there; a width wraps lines
    TextAlign align = TextAlign::Left;  // horizontal, inside the content size

    std::string fontFile() const;  // the font to draw with: the file, or "" for the system font
    Size contentSize() const;      // the box where given, else the measured text
    // Emits the one text command of a node of `size` (nothing for empty text).
    void draw(DrawList& list, const Affine& world, Size size, Color4B color, const Node* node) const;
};

}  // namespace engine
