#pragma once
// Character-map text as a widget: glyph cells of a strip picture (see CharMapLabel), shown through an
// inner label that follows the widget's colour and opacity. Content size = characters × glyph cell.

#include <string>

#include "engine/node/char_map_label.h"
#include "engine/ui/widget.h"

namespace engine {

class AtlasTextWidget : public Widget {
  public:
    // Glyphs of glyphWidth × glyphHeight pixels from picture, the first cell showing `first`.
    static Ptr<AtlasTextWidget> create(const std::string& text = "", const std::string& picture = "",
                                       int glyphWidth = 0, int glyphHeight = 0, char first = '0');
    using Widget::init;
    // As create.
    bool init(const std::string& text, const std::string& picture, int glyphWidth, int glyphHeight,
              char first);
    const char* kind() const override { return "atlasText"; }  // kind name for tree dumps

    // Changes the glyph picture and cells; invalid cells (≤ 0) show nothing.
    void setCharMap(const std::string& picture, int glyphWidth, int glyphHeight, char first);
    void setString(const std::string& text);                    // content size follows
    const std::string& getString() const { return text_; }      // as set
    const std::string& getPicture() const { return picture_; }  // the glyph picture

    void setColor(Color3B color) override;                             // also the glyphs'
    void setOpacity(uint8_t opacity) override;                         // also the glyphs'
    std::string describePicture() const override { return picture_; }  // for dumps
    std::string describeText() const override { return text_; }        // for dumps
    bool hasText() const override { return true; }                     // always a text node

  private:
    std::string text_, picture_;
    Ptr<CharMapLabel> glyphs_;
};

}  // namespace engine
