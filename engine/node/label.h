#pragma once
// A run of text in the system font or a font file. Its content size is the measured text (or the box,
// where one is given); like every picture and text kind it is anchored at its centre by default.

#include <string>

#include "engine/node/node.h"
#include "engine/render/text_metrics.h"

namespace engine {

class TextLabel : public Node {
  public:
    // font: a font file path (".ttf"/".otf"), or a system font name ("" = the default system font).
    static Ptr<TextLabel> create(const std::string& text, const std::string& font, float fontSize,
                                 Size box = {}, TextAlign align = TextAlign::Left);
    bool init() override;  // anchored at its centre
    // Takes the text and its look, then measures.
    bool init(const std::string& text, const std::string& font, float fontSize, Size box, TextAlign align);
    const char* kind() const override { return "label"; }  // kind name for tree dumps

    void setString(const std::string& text);                    // re-measures
    const std::string& getString() const { return run_.text; }  // the text shown
    void setFont(const std::string& font);                      // re-measures
    const std::string& getFont() const { return run_.font; }    // as given
    bool usesFontFile() const;                           // the font is a file rather than a system font name
    void setFontSize(float size);                        // re-measures
    float getFontSize() const { return run_.fontSize; }  // in design units
    void setBox(Size box);                    // 0 in a dimension = fit the text; a width wraps lines
    Size getBox() const { return run_.box; }  // as given
    void setAlignment(TextAlign align) { run_.align = align; }  // horizontal, inside the content size
    TextAlign getAlignment() const { return run_.align; }       // horizontal

    void draw(DrawList& list, const Affine& world) const override;   // one text command
    std::string describeText() const override { return run_.text; }  // for dumps
    bool hasText() const override { return true; }                   // a text kind

  private:
    void relayout();

    TextRun run_{"", "", 12, {}, TextAlign::Left};
};

}  // namespace engine
