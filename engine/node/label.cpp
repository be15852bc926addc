/*
 * Wraps a TextRun as a node: the run holds the text and its look, measures it and draws it.
 * Setters that can change the measured size call relayout, which copies the new size to the node.
 */
#include "engine/node/label.h"

#include "engine/render/text_metrics.h"

namespace engine {

Ptr<TextLabel> TextLabel::create(const std::string& text, const std::string& font, float fontSize, Size box,
                                 TextAlign align) {
    return makeNode<TextLabel>(text, font, fontSize, box, align);
}

bool TextLabel::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool TextLabel::init(const std::string& text, const std::string& font, float fontSize, Size box,
                     TextAlign align) {
    init();
    run_ = {text, font, fontSize, box, align};
    relayout();
    return true;
}

void TextLabel::setString(const std::string& text) {
    // Unchanged text skips the measuring, so setting the same string repeatedly costs only a
    // comparison.
    if (text == run_.text) return;
    run_.text = text;
    relayout();
}

void TextLabel::setFont(const std::string& font) {
    run_.font = font;
    relayout();
}

void TextLabel::setFontSize(float size) {
    run_.fontSize = size;
    relayout();
}

void TextLabel::setBox(Size box) {
    run_.box = box;
    relayout();
}

bool TextLabel::usesFontFile() const {
    return !run_.fontFile().empty();
}

// Must follow any change to the text, font, size or box, or the content size that draw passes on
// would be out of date.
void TextLabel::relayout() {
    setContentSize(run_.contentSize());
}

void TextLabel::draw(DrawList& list, const Affine& world) const {
    run_.draw(list, world, getContentSize(), Color4B(getColor(), getOpacity()), this);
}

}  // namespace engine
