#include "engine/ui/text_widget.h"

#include <cctype>

#include "engine/render/text_metrics.h"

namespace engine {
namespace {
bool endsWith(const std::string& s, const char* tail) {
    std::string t = tail;
    if (s.size() < t.size()) return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - t.size() + i])) != t[i]) return false;
    return true;
}
}  // namespace

Ptr<TextWidget> TextWidget::create(const std::string& text, const std::string& font, float fontSize) {
    return makeNode<TextWidget>(text, font, fontSize);
}

bool TextWidget::init(const std::string& text, const std::string& font, float fontSize) {
    Widget::init();
    text_ = text;
    font_ = font;
    fontSize_ = fontSize;
    relayout();
    return true;
}

void TextWidget::setText(const std::string& text) {
    text_ = text;
    relayout();
}

void TextWidget::setFont(const std::string& font) {
    font_ = font;
    relayout();
}

void TextWidget::setFontSize(float size) {
    fontSize_ = size;
    relayout();
}

void TextWidget::setTextBox(Size box) {
    box_ = box;
    relayout();
}

std::string TextWidget::fontFile() const {
    return endsWith(font_, ".ttf") || endsWith(font_, ".otf") ? font_ : std::string();
}

void TextWidget::relayout() {
    Size text = measureText(text_, fontFile(), fontSize_, box_);
    setContentSize({box_.width > 0 ? box_.width : text.width, box_.height > 0 ? box_.height : text.height});
}

void TextWidget::draw(DrawList& list, const Affine& world) const {
    if (text_.empty()) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.transform = world;
    cmd.size = getContentSize();
    cmd.color = Color4B(getColor(), getOpacity());
    cmd.text = text_;
    cmd.font = fontFile();
    cmd.fontSize = fontSize_;
    cmd.align = align_;
    cmd.node = this;
    list.add(std::move(cmd));
}

}  // namespace engine
