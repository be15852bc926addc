/*
 * Holds one text run and keeps the node's content size equal to the size that run reports. Each
 * setter here stores its value in the run and then calls relayout, so layout never sees a stale
 * size. Drawing reads the content size back as the area for the run.
 */
#include "engine/ui/text_widget.h"

namespace engine {

Ptr<TextWidget> TextWidget::create(const std::string& text, const std::string& font, float fontSize) {
    return makeNode<TextWidget>(text, font, fontSize);
}

bool TextWidget::init(const std::string& text, const std::string& font, float fontSize) {
    // The base set-up comes first, for the centred anchor point.
    Widget::init();
    run_.text = text;
    run_.font = font;
    run_.fontSize = fontSize;
    relayout();
    return true;
}

void TextWidget::setText(const std::string& text) {
    run_.text = text;
    relayout();
}

void TextWidget::setFont(const std::string& font) {
    run_.font = font;
    relayout();
}

void TextWidget::setFontSize(float size) {
    run_.fontSize = size;
    relayout();
}

void TextWidget::setTextBox(Size box) {
    run_.box = box;
    relayout();
}

void TextWidget::relayout() {
    setContentSize(run_.contentSize());
}

void TextWidget::draw(DrawList& list, const Affine& world) const {
    run_.draw(list, world, getContentSize(), Color4B(getColor(), getOpacity()), this);
}

}  // namespace engine
