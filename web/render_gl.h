#pragma once
// Draws the engine's draw list on the page's WebGL canvas: pictures decoded into textures kept within a
// byte budget, solid quads and polygons, text lines from the canvas text back end, clipping by scissor.

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_target.h"
#include "engine/render/picture_cache.h"
#include "web/text_canvas.h"

namespace web {

class GlRenderer : engine::DrawTarget {
  public:
    explicit GlRenderer(CanvasText& text);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    bool ready() const { return program_ != 0; }

    // Clears to black and draws the list stretched from the design size to width x height pixels.
    void draw(const engine::DrawList& list, engine::Size design, int width, int height);
    // The decoded pictures: their budget and figures. clear() forgets every texture, so the next
    // frame decodes and uploads again what it draws (after the context is lost and restored).
    using Pictures = engine::PictureCache<unsigned>;
    Pictures& pictures() { return pictures_; }

  private:
    struct Vertex {
        float x, y;  // pixels, origin top left
        float u, v;  // texture coordinates
        unsigned char rgba[4];
    };
    Pictures::Picture decode(const std::string& assetPath);
    engine::Vec2 toPixels(engine::Vec2 p) const;
    void add(unsigned texture, const Vertex* v, int count, const int* indices, int indexCount);
    void flush();
    void quad(const engine::DrawCommand& c) override;
    void polygon(const engine::DrawCommand& c) override;
    void text(const engine::DrawCommand& c) override;
    void pushClip(const engine::Rect& world) override;
    void popClip() override;
    void applyClip();

    CanvasText& text_;
    unsigned program_ = 0, buffer_ = 0, indexBuffer_ = 0, white_ = 0;
    int screenUniform_ = -1, samplerUniform_ = -1;
    Pictures pictures_;
    std::vector<Vertex> vertices_;
    std::vector<unsigned short> indices_;
    unsigned batchTexture_ = 0;
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;  // top-left origin
    };
    std::vector<PixelRect> clips_;
    float sx_ = 1, sy_ = 1, designHeight_ = 960;
    int width_ = 0, height_ = 0;
};

}  // namespace web
