#pragma once
// Text drawn from a picture of fixed-size glyph cells: cell i holds the character first + i, counted
// left to right and then row by row from the top. Anchored at its centre by default, like TextLabel.

#include <string>

#include "engine/node/node.h"

namespace engine {

class CharMapLabel : public Node {
  public:
    // Glyph cells of glyphWidth × glyphHeight pixels in picture, the first cell holding `first`.
    static Ptr<CharMapLabel> create(const std::string& text, const std::string& picture, int glyphWidth,
                                    int glyphHeight, char first);
    bool init() override;  // anchored at its centre
    // Reads the picture size for the cell layout; fails without a glyph size.
    bool init(const std::string& text, const std::string& picture, int glyphWidth, int glyphHeight,
              char first);
    const char* kind() const override { return "charMapLabel"; }  // kind name for tree dumps

    void setString(const std::string& text);  // content size = (characters × glyph width, glyph height)
    const std::string& getString() const { return text_; }      // the characters shown
    const std::string& getPicture() const { return picture_; }  // the glyph picture
    // Pixel rectangle of character c in the picture (origin top left); false when the picture lacks it.
    bool glyphRect(char c, Rect& out) const;

    void draw(DrawList& list, const Affine& world) const override;     // one quad per character
    std::string describePicture() const override { return picture_; }  // for dumps
    std::string describeText() const override { return text_; }        // for dumps
    bool hasText() const override { return true; }                     // a text kind

  private:
    std::string text_, picture_;
    int glyphWidth_ = 0, glyphHeight_ = 0;
    unsigned char first_ = 0;
    int columns_ = 0, cells_ = 0;  // of the picture; 0 cells while its size is unknown
};

}  // namespace engine
