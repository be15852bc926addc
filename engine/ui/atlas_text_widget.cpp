/*
 * Keeps a string and shows it through an inner label that draws the glyph cells. The widget holds
 * the lasting copies of text, colour and opacity, and the label receives them whenever they change
 * or a new label is made. setCharMap builds that label and ends in setString, which takes the
 * content size from it.
 */
#include "engine/ui/atlas_text_widget.h"

namespace engine {

Ptr<AtlasTextWidget> AtlasTextWidget::create(const std::string& text, const std::string& picture,
                                             int glyphWidth, int glyphHeight, char first) {
    return makeNode<AtlasTextWidget>(text, picture, glyphWidth, glyphHeight, first);
}

bool AtlasTextWidget::init(const std::string& text, const std::string& picture, int glyphWidth,
                           int glyphHeight, char first) {
    Widget::init();
    text_ = text;
    setCharMap(picture, glyphWidth, glyphHeight, first);
    return true;
}

void AtlasTextWidget::setCharMap(const std::string& picture, int glyphWidth, int glyphHeight, char first) {
    picture_ = picture;
    // The old label has to leave the tree first, or both would be drawn.
    if (glyphs_) removeChild(glyphs_);
    glyphs_ = CharMapLabel::create(text_, picture, glyphWidth, glyphHeight, first);
    if (glyphs_) {
        glyphs_->setAnchorPoint({0, 0});
        glyphs_->setColor(getColor());
        glyphs_->setOpacity(getOpacity());
        addChild(glyphs_);
    }
    setString(text_);
}

void AtlasTextWidget::setString(const std::string& text) {
    text_ = text;
    // Without a label the size drops to zero, while text_ keeps the string for a later setCharMap.
    if (!glyphs_) return setContentSize({});
    glyphs_->setString(text);
    setContentSize(glyphs_->getContentSize());
}

void AtlasTextWidget::setColor(Color3B color) {
    Widget::setColor(color);
    if (glyphs_) glyphs_->setColor(color);
}

void AtlasTextWidget::setOpacity(uint8_t opacity) {
    Widget::setOpacity(opacity);
    if (glyphs_) glyphs_->setOpacity(opacity);
}

}  // namespace engine
