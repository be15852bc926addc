#include "engine/node/label.h"

#include <algorithm>
#include <cctype>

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
    text_ = text;
    font_ = font;
    fontSize_ = fontSize;
    box_ = box;
    align_ = align;
    relayout();
    return true;
}

void TextLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void TextLabel::setFont(const std::string& font) {
    font_ = font;
    relayout();
}

void TextLabel::setFontSize(float size) {
    fontSize_ = size;
    relayout();
}

void TextLabel::setBox(Size box) {
    box_ = box;
    relayout();
}

bool TextLabel::usesFontFile() const {
    auto dot = font_.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = font_.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "ttf" || ext == "otf";
}

void TextLabel::relayout() {
    Size text = measureText(text_, usesFontFile() ? font_ : "", fontSize_, box_);
    setContentSize({box_.width > 0 ? box_.width : text.width, box_.height > 0 ? box_.height : text.height});
}

void TextLabel::draw(DrawList& list, const Affine& world) const {
    if (text_.empty()) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.transform = world;
    cmd.size = getContentSize();
    cmd.color = Color4B(getColor(), getOpacity());
    cmd.text = text_;
    cmd.font = usesFontFile() ? font_ : "";
    cmd.fontSize = fontSize_;
    cmd.align = align_;
    cmd.node = this;
    list.add(std::move(cmd));
}

}  // namespace engine
