#pragma once
// Text through the page's canvas: the browser's own fonts for the system font (no font is shipped),
// the asset tree's font files loaded as web fonts. Layout happens at the design font size, so what
// the engine's measurer reports is what gets drawn; line pictures are rendered at the canvas's scale.

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/text_layout.h"

namespace web {

class CanvasText : public engine::TextLayouter {
  public:
    CanvasText() = default;
    ~CanvasText();
    CanvasText(const CanvasText&) = delete;
    CanvasText& operator=(const CanvasText&) = delete;

    struct LinePicture {
        unsigned texture = 0;       // a GL texture of white text on clear, tinted when drawn
        int width = 0, height = 0;  // pixels
    };
    // One line at a pixel size; owned by the cache, valid until the next call.
    LinePicture linePicture(const std::string& line, const std::string& font, int pixelSize);
    // Forgets the line pictures without deleting their textures: they went with a lost GL context.
    void forgetPictures();

  protected:
    engine::TextLayout build(const std::string& utf8, const std::string& font, float fontSize,
                             float boxWidth) override;

  private:
    std::string family(const std::string& font);  // the CSS family a font name or file draws with

    std::unordered_map<std::string, std::string> families_;
    struct Cached {
        std::string key;
        LinePicture picture;
    };
    std::list<Cached> pictures_;  // most recently used first
    std::unordered_map<std::string, std::list<Cached>::iterator> pictureIndex_;
};

// Starts loading the asset tree's font files as web fonts; fontsReady() tells when they can draw.
void loadAssetFonts();
bool fontsReady();

}  // namespace web
