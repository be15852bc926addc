/*
 * Draws a string as one textured quad per character, each cut from a grid of equal cells in a
 * picture. init works out the grid once from the picture's size; glyphRect maps a character to its
 * cell, and draw places the cells side by side.
 */
#include "engine/node/char_map_label.h"

#include "engine/render/draw_list.h"
#include "engine/render/picture_info.h"

namespace engine {

Ptr<CharMapLabel> CharMapLabel::create(const std::string& text, const std::string& picture, int glyphWidth,
                                       int glyphHeight, char first) {
    return makeNode<CharMapLabel>(text, picture, glyphWidth, glyphHeight, first);
}

bool CharMapLabel::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool CharMapLabel::init(const std::string& text, const std::string& picture, int glyphWidth, int glyphHeight,
                        char first) {
    // Refused before anything is stored, since both sizes are divisors below.
    if (glyphWidth <= 0 || glyphHeight <= 0) return false;
    init();
    picture_ = picture;
    glyphWidth_ = glyphWidth;
    glyphHeight_ = glyphHeight;
    // Kept unsigned so that codes above 127 still count upwards from the first cell.
    first_ = static_cast<unsigned char>(first);
    Size size = pictureSize(picture);
    // Whole cells only: a picture 100 pixels wide with 16-pixel glyphs has 6 columns, and the last
    // 4 pixels are unused.
    columns_ = static_cast<int>(size.width) / glyphWidth;
    cells_ = columns_ * (static_cast<int>(size.height) / glyphHeight);
    setString(text);
    return true;
}

void CharMapLabel::setString(const std::string& text) {
    text_ = text;
    setContentSize({float(text_.size() * glyphWidth_), float(glyphHeight_)});
}

bool CharMapLabel::glyphRect(char c, Rect& out) const {
    int index = static_cast<unsigned char>(c) - first_;
    // This also protects the division below, because zero columns means zero cells. With 5 columns
    // of 16 by 24 glyphs starting at '0', '7' has index 7 and lies at (32, 24).
    if (index < 0 || index >= cells_) return false;
    out = Rect(float(index % columns_ * glyphWidth_), float(index / columns_ * glyphHeight_),
               float(glyphWidth_), float(glyphHeight_));
    return true;
}

void CharMapLabel::draw(DrawList& list, const Affine& world) const {
    for (size_t i = 0; i < text_.size(); ++i) {
        DrawCommand cmd;
        if (!glyphRect(text_[i], cmd.source)) continue;  // a character the picture lacks leaves a gap
        cmd.kind = DrawCommand::Kind::Quad;
        cmd.transform = world * Affine{1, 0, 0, 1, float(i * glyphWidth_), 0};
        cmd.size = {float(glyphWidth_), float(glyphHeight_)};
        cmd.color = Color4B(getColor(), getOpacity());
        cmd.picture = picture_;
        cmd.node = this;
        list.add(std::move(cmd));
    }
}

}  // namespace engine
