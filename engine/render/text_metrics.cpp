/*
 * Sizes text and turns a TextRun into a draw command. Measuring goes through one process-wide
 * measurer when a host has installed one, else through an estimate that adds up fixed advances per
 * code point. TextRun passes both measuring and drawing the same fontFile() result, so the two
 * agree on the font.
 */
#include "engine/render/text_metrics.h"

#include <cctype>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// A function-local static is built on first use, so a measurer can be installed at any point of
// start-up.
TextMeasurer& installed() {
    static TextMeasurer measurer;
    return measurer;
}

// Decodes the code point at i and advances past it; a malformed or cut sequence counts as one byte.
char32_t nextCodePoint(const std::string& s, size_t& i) {
    unsigned char lead = static_cast<unsigned char>(s[i]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return extra == 0 ? lead : U'?';
    }
    // The mask keeps the lead byte's payload bits. For E4 B8 AD, extra is 2 and the mask 0x0F, so
    // cp goes 0x4, 0x138, 0x4E2D.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += extra + 1;
    return cp;
}

// East Asian wide and full-width ranges: these take a full em.
bool isWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace

// At size 20 in a box 30 wide, "abc" advances 11 each: the third would reach 33, so it wraps,
// giving 22 by 48.
Size estimateText(const std::string& utf8, const std::string& font, float fontSize, Size box) {
    if (utf8.empty() || fontSize <= 0) return {};
    const float lineHeight = 1.2f * fontSize;
    float widest = 0, line = 0;
    int lines = 1;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = nextCodePoint(utf8, i);
        if (cp == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        float advance = (isWide(cp) ? 1.0f : 0.55f) * fontSize;
        // Wrap before a character that would overflow a bounded width (never leaving a line empty).
        if (box.width > 0 && line > 0 && line + advance > box.width) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += advance;
    }
    widest = std::max(widest, line);
    Size out{widest, lines * lineHeight};
    if (box.width > 0) out.width = std::min(out.width, box.width);
    if (box.height > 0) out.height = std::min(out.height, box.height);
    return out;
}

Size measureText(const std::string& utf8, const std::string& font, float fontSize, Size box) {
    if (installed()) return installed()(utf8, font, fontSize, box);
    return estimateText(utf8, font, fontSize, box);
}

void setTextMeasurer(TextMeasurer measurer) {
    installed() = std::move(measurer);
}

// The extension is lowercased just for the comparison; the path is returned as written.
std::string TextRun::fontFile() const {
    auto dot = font.rfind('.');
    if (dot == std::string::npos) return "";
    std::string ext = font.substr(dot + 1);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "ttf" || ext == "otf" ? font : "";
}

// The box width still wraps the measured text, so a free height grows with the lines.
Size TextRun::contentSize() const {
    Size measured = measureText(text, fontFile(), fontSize, box);
    return {box.width > 0 ? box.width : measured.width, box.height > 0 ? box.height : measured.height};
}

void TextRun::draw(DrawList& list, const Affine& world, Size size, Color4B color, const Node* node) const {
    if (text.empty()) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.transform = world;
    cmd.size = size;
    cmd.color = color;
    cmd.text = text;
    cmd.font = fontFile();
    cmd.fontSize = fontSize;
    cmd.align = align;
    cmd.node = node;
    list.add(std::move(cmd));
}

}  // namespace engine
