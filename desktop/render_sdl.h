#pragma once
// Draws the engine's draw list with an SDL2 renderer: every command through SDL_RenderGeometry with its
// full affine transform, the design area stretched to the output (exact fit).

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/render_text.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_target.h"
#include "engine/render/picture_cache.h"

namespace desktop {

class Renderer : engine::DrawTarget {
  public:
    Renderer(SDL_Renderer* renderer, TextEngine& text);
    ~Renderer();  // frees its textures; the SDL renderer stays the caller's
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the current target and draws the list stretched over `width` x `height` pixels.
    void draw(const engine::DrawList& list, engine::Size design, int width, int height);
    // Draws the list at the design size into an offscreen picture and writes it as PNG.
    bool screenshot(const engine::DrawList& list, engine::Size design, const std::string& file,
                    std::string& error);
    // A picture's pixels decoded on any thread, before the renderer exists: null data when it
    // cannot be read.
    struct Pixels {
        std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, nullptr};
        int width = 0, height = 0;
    };
    static Pixels readPixels(const std::string& assetPath);
    // Pixels decoded ahead, uploaded when the picture is first needed instead of decoding it again.
    void adopt(const std::string& assetPath, Pixels pixels) { decoded_[assetPath] = std::move(pixels); }
    // Decodes and uploads a picture ahead of its first draw; false when it is already loaded.
    bool preload(const std::string& assetPath) { return pictures_.preload(assetPath); }
    // The decoded pictures: their budget, where the pictures in use come from, their figures.
    using Pictures = engine::PictureCache<SDL_Texture*>;
    Pictures& pictures() { return pictures_; }

  private:
    Pictures::Picture decode(const std::string& assetPath);
    void quad(const engine::DrawCommand& c) override;
    void polygon(const engine::DrawCommand& c) override;
    void text(const engine::DrawCommand& c) override;
    void pushClip(const engine::Rect& world) override;
    void popClip() override;
    SDL_FPoint toPixels(engine::Vec2 design) const;
    void geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                  int indexCount);

    SDL_Renderer* renderer_;
    TextEngine& text_;
    Pictures pictures_;
    std::unordered_map<std::string, Pixels> decoded_;  // adopted, not yet uploaded
    std::vector<SDL_Rect> clips_;                      // pixel rectangles, already intersected
    float sx_ = 1, sy_ = 1, designHeight_ = 960;
};

}  // namespace desktop
