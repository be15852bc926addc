#pragma once
// Text layout shared by the hosts' text back ends: paragraphs split at "\n", wrapped before the
// character that would pass a bounded width, measured by the host's own font, and the layouts kept
// so that a screen's labels are laid out once rather than every frame.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

// One laid-out line.
struct TextLine {
    std::string text;  // UTF-8, without the line break
    float width = 0;   // as the measurer reports it
};

// The lines of utf8 and their widest extent. width measures one line; boxWidth 0 = no wrapping.
std::vector<TextLine> wrapText(const std::string& utf8, float boxWidth,
                               const std::function<float(const std::string&)>& width);

// Byte length of the UTF-8 sequence starting with this byte (1 for a stray byte).
size_t utf8SequenceLength(unsigned char lead);

// A text laid out at its design font size.
struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;  // from one line's top to the next, design units
    Size extent;           // of all the lines, unclamped
};

// utf8 wrapped as wrapText does, its lines lineHeight apart.
TextLayout layoutText(const std::string& utf8, float boxWidth, float lineHeight,
                      const std::function<float(const std::string&)>& width);

// A host's text back end: lays out with its own fonts, keeps the layouts (up to a bound, past which
// all are forgotten), and answers the engine's measurer from them, so that what is measured is what
// gets drawn.
class TextLayouter {
  public:
    virtual ~TextLayouter() = default;
    // The layout of utf8 in a font at a size, wrapped to boxWidth (0 = no wrapping).
    const TextLayout& layout(const std::string& utf8, const std::string& font, float fontSize,
                             float boxWidth);
    // The engine's measurer contract: the extent, clamped to the bounded sides of the box; nothing for
    // empty text or a size of 0.
    Size measure(const std::string& utf8, const std::string& font, float fontSize, Size box);

  protected:
    // Lays out what layout() has not kept yet.
    virtual TextLayout build(const std::string& utf8, const std::string& font, float fontSize,
                             float boxWidth) = 0;

  private:
    std::unordered_map<std::string, TextLayout> layouts_;
};

}  // namespace engine
