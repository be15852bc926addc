/*
 * Breaks text into lines that fit a box, using a width function supplied by the caller, and
 * remembers finished layouts. TextLayouter::measure goes through layout, which calls build only
 * for a combination of text, font, size and box width it does not hold.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine {

// Judges by the lead byte alone; a stray continuation byte counts as one, so the caller still
// moves forward.
size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<TextLine> wrapText(const std::string& utf8, float boxWidth,
                               const std::function<float(const std::string&)>& width) {
    std::vector<TextLine> lines;
    size_t start = 0;
    // The <= lets empty text yield one empty line, and "a\n" yield "a" followed by an empty line.
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string paragraph = utf8.substr(start, end - start);
        std::string line;
        for (size_t i = 0; i < paragraph.size();) {
            size_t n =
                std::min(utf8SequenceLength(static_cast<unsigned char>(paragraph[i])), paragraph.size() - i);
            std::string next = line + paragraph.substr(i, n);
            // Breaks fall between code points, not words: with 10 units a letter and a box of 25,
            // "abcde" becomes "ab", "cd", "e". A line takes its first code point even when that
            // alone is too wide, so no empty lines are produced in a narrow box. A width of 0 or
            // less turns wrapping off.
            if (boxWidth > 0 && !line.empty() && width(next) > boxWidth) {
                lines.push_back({line, width(line)});
                line = paragraph.substr(i, n);
            } else {
                line = std::move(next);
            }
            i += n;
        }
        lines.push_back({line, width(line)});
        start = end + 1;
    }
    return lines;
}

}  // namespace engine

namespace engine {

TextLayout layoutText(const std::string& utf8, float boxWidth, float lineHeight,
                      const std::function<float(const std::string&)>& width) {
    TextLayout out;
    out.lineHeight = lineHeight;
    out.lines = wrapText(utf8, boxWidth, width);
    float widest = 0;
    for (auto& l : out.lines) widest = std::max(widest, l.width);
    out.extent = {widest, out.lineHeight * static_cast<float>(out.lines.size())};
    return out;
}

const TextLayout& TextLayouter::layout(const std::string& utf8, const std::string& font, float fontSize,
                                       float boxWidth) {
    constexpr size_t kMaxLayouts = 1024;
    // The separators keep neighbouring fields from running together, so text "ab" with font "c"
    // differs from "a" with "bc".
    std::string key =
        utf8 + '\x1f' + font + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(boxWidth);
    auto cached = layouts_.find(key);
    if (cached != layouts_.end()) return cached->second;
    // Emptying the whole store bounds its memory, but ends the life of every reference returned
    // before, so callers should not keep one across calls.
    if (layouts_.size() >= kMaxLayouts) layouts_.clear();
    return layouts_[key] = build(utf8, font, fontSize, boxWidth);
}

Size TextLayouter::measure(const std::string& utf8, const std::string& font, float fontSize, Size box) {
    if (utf8.empty() || fontSize <= 0) return {};
    Size s = layout(utf8, font, fontSize, box.width).extent;
    // A single code point wider than the box can push the extent past it, and wrapping does not
    // limit height, so both sides are capped.
    if (box.width > 0) s.width = std::min(s.width, box.width);
    if (box.height > 0) s.height = std::min(s.height, box.height);
    return s;
}

}  // namespace engine
