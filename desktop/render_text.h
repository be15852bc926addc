#pragma once
// Text through SDL_ttf: the system font fontconfig finds for Chinese text, or a font file of the assets.
// Layout (line breaks, widths) happens at the design font size, so what the engine's measurer reports
// is what gets drawn; line pictures are rendered at the window's scale and cached.

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/text_layout.h"

namespace desktop {

class TextEngine : public engine::TextLayouter {
  public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;
    bool ready() const { return ready_; }

    struct LinePicture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // pixels
    };
    // One line in a colour at a pixel size; owned by the cache, valid until the next call.
    LinePicture linePicture(SDL_Renderer* renderer, const std::string& line, const std::string& font,
                            int pixelSize, SDL_Color color);
    void dropPictures();  // before the renderer goes

  protected:
    // Without a font, the engine's estimate stands, as one line.
    engine::TextLayout build(const std::string& utf8, const std::string& font, float fontSize,
                             float boxWidth) override;

  private:
    TTF_Font* font(const std::string& name, int pixelSize);
    std::string fontFile(const std::string& name);  // "" when nothing fits

    bool ready_ = false;
    std::map<std::string, std::string> files_;  // font name -> file
    struct SizedFont {
        TTF_Font* font = nullptr;  // null when the file did not open
        int pixelSize = 0;         // the size it is set to now
    };
    std::map<std::string, SizedFont> fonts_;  // by file
    struct Cached {
        std::string key;
        LinePicture picture;
    };
    std::list<Cached> pictures_;  // most recently used first, bounded in count and bytes
    size_t pictureBytes_ = 0;
    std::unordered_map<std::string, std::list<Cached>::iterator> pictureIndex_;
};

}  // namespace desktop
