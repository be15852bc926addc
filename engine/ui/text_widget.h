#pragma once
// Text as a widget: a UTF-8 string in the system font or a font file, at a size, in the node's colour,
// aligned inside its content size. The content size is the measured text unless a box is given.

#include <string>

#include "engine/render/text_metrics.h"
#include "engine/ui/widget.h"

namespace engine {

class TextWidget : public Widget {
  public:
    // font: a font file (".ttf", ".otf"), otherwise the system font.
    static Ptr<TextWidget> create(const std::string& text = "", const std::string& font = "",
                                  float fontSize = 20);
    using Widget::init;
    bool init(const std::string& text, const std::string& font, float fontSize);  // as create
    const char* kind() const override { return "text"; }                          // kind name for tree dumps

    void setText(const std::string& text);                    // re-measures
    const std::string& getText() const { return run_.text; }  // UTF-8
    void setFont(const std::string& font);                    // re-measures
    const std::string& getFont() const { return run_.font; }  // as set
    void setFontSize(float size);                             // re-measures
    float getFontSize() const { return run_.fontSize; }       // default 20
    void setTextBox(Size box);  // 0 in a dimension = fit the text there; a width wraps lines
    Size getTextBox() const { return run_.box; }                // default (0, 0): fit
    void setAlignment(TextAlign align) { run_.align = align; }  // horizontal, inside the content size
    TextAlign getAlignment() const { return run_.align; }       // default Left

    void draw(DrawList& list, const Affine& world) const override;   // one text command
    std::string describeText() const override { return run_.text; }  // for dumps
    bool hasText() const override { return true; }                   // always a text node

  private:
    void relayout();

    TextRun run_;
};

}  // namespace engine
