/*
 * Plays a draw list through an SDL renderer. draw sets the scale and resets the clips, then
 * engine::replay hands the commands to quad, polygon, text, pushClip and popClip; the drawing ones
 * take their points through the command's transform and toPixels and end in geometry. Pictures
 * come from a cache that calls decode for those it lacks, while line textures belong to the text
 * engine. screenshot runs the same draw against an offscreen target.
 */
#include "desktop/render_sdl.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/render/draw_target.h"
#include "engine/render/picture_info.h"

namespace desktop {
namespace {

using engine::Affine;
using engine::Color4B;
using engine::DrawCommand;
using engine::Vec2;

SDL_Color sdlColor(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

// Two triangles that share the diagonal from corner 0 to corner 2, so the corners have to be given
// in order around the outline.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

// The cache's loader keeps this object's address, so a Renderer has to stay where it was built.
Renderer::Renderer(SDL_Renderer* renderer, TextEngine& text)
    : renderer_(renderer),
      text_(text),
      pictures_([this](const std::string& path) { return decode(path); },
                [](SDL_Texture* texture) { SDL_DestroyTexture(texture); }) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    pictures_.setMeasure(engine::measuredPictureBytes, 2);  // the decoded pixels, then the texture
}

// Both caches hold textures made with renderer_, so the caller has to keep the SDL renderer and
// the text engine alive until this has run.
Renderer::~Renderer() {
    pictures_.clear();
    text_.dropPictures();
}

// Design y grows upwards from the bottom edge, pixel y downwards from the top. With a design
// height of 960 and sy_ at 0.5, y 960 lands on row 0, y 240 on row 360 and y 0 on row 480.
SDL_FPoint Renderer::toPixels(Vec2 p) const {
    return {p.x * sx_, (designHeight_ - p.y) * sy_};
}

Renderer::Pixels Renderer::readPixels(const std::string& assetPath) {
    Pixels p;
    std::string file = engine::Files::instance().fullPath(assetPath);
    int channels = 0;
    // The final 4 makes stb_image return four bytes a pixel whatever the file holds; decode counts
    // on that for its row length of width * 4.
    if (!file.empty()) p.data = {stbi_load(file.c_str(), &p.width, &p.height, &channels, 4), stbi_image_free};
    return p;
}

Renderer::Pictures::Picture Renderer::decode(const std::string& assetPath) {
    Pixels pixels;
    // Adopted pixels serve one upload and are then gone, so a picture loaded again later is read
    // from its file. An adopted entry with null data is not read again here: it ends as a picture
    // without a texture.
    if (auto it = decoded_.find(assetPath); it != decoded_.end()) {
        pixels = std::move(it->second);
        decoded_.erase(it);
    } else {
        pixels = readPixels(assetPath);
    }
    Pictures::Picture p;
    if (pixels.data) {
        p.width = pixels.width;
        p.height = pixels.height;
        p.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
        if (p.texture) {
            SDL_UpdateTexture(p.texture, nullptr, pixels.data.get(), p.width * 4);
            SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        }
    } else if (!engine::pictureUnreadable(assetPath)) {  // else measuring it has said so already
        engine::log("render: cannot load picture %s", assetPath.c_str());
    }
    return p;
}

void Renderer::geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                        int indexCount) {
    // An empty clip is never passed to SDL, which still has an earlier rectangle or none at all,
    // so drawing under one has to be dropped here.
    if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
    SDL_RenderGeometry(renderer_, texture, vertices, count, indices, indexCount);
}

void Renderer::quad(const DrawCommand& c) {
    float w = c.size.width, h = c.size.height;
    if (w <= 0 || h <= 0) return;
    SDL_Texture* texture = nullptr;
    engine::QuadUv t;  // texture coordinates, v from the top
    if (!c.picture.empty()) {
        const Pictures::Picture* p = pictures_.find(c.picture);
        // A picture that cannot be had draws nothing; going on without a texture would paint a
        // solid rectangle in the command's colour.
        if (!p || !p->texture) return;
        texture = p->texture;
        t = engine::quadUv(c, p->width, p->height);
    }
    SDL_Color colour = sdlColor(c.color);
    SDL_Vertex v[5];
    int i = 0;
    for (const auto& corner : engine::quadCorners(c.size, t))
        v[i++] = {toPixels(c.transform.apply(corner.local)), colour, {corner.u, corner.v}};
    if (c.transform.b == 0 && c.transform.c == 0) {
        geometry(texture, v, 4, kQuadIndices, 6);
        return;
    }
    // A turned quad goes as a fan around its centre: SDL takes a four-corner quad that lands on the
    // pixel grid for a plain copy and loses a quarter turn of the picture on the way.
    v[4] = {toPixels(c.transform.apply({w / 2, h / 2})), colour, {(t.u0 + t.u1) / 2, (t.v0 + t.v1) / 2}};
    // Four triangles, each from the centre (vertex 4) to one edge; the last one, 3 to 0, closes
    // the ring.
    static constexpr int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    geometry(texture, v, 5, kFan, 12);
}

void Renderer::polygon(const DrawCommand& c) {
    if (engine::polygonFilled(c)) {
        size_t n = c.points.size();
        std::vector<SDL_Vertex> v(n);
        for (size_t i = 0; i < n; ++i)
            v[i] = {
                toPixels(c.transform.apply(c.points[i])), sdlColor(engine::polygonPointColor(c, i)), {0, 0}};
        std::vector<int> fan = engine::fanIndices(n);
        geometry(nullptr, v.data(), static_cast<int>(n), fan.data(), static_cast<int>(fan.size()));
    }
    // Drawn after the fill so that the border lies on top of it. The bands go through the
    // command's transform as well, so their thickness scales and turns with the shape.
    SDL_Color colour = sdlColor(c.borderColor);
    for (const auto& band : engine::borderBands(c)) {
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) v[k] = {toPixels(c.transform.apply(band[k])), colour, {0, 0}};
        geometry(nullptr, v, 4, kQuadIndices, 6);
    }
}

void Renderer::text(const DrawCommand& c) {
    if (c.text.empty() || c.fontSize <= 0) return;
    const engine::TextLayout& layout = text_.layout(c.text, c.font, c.fontSize, c.size.width);
    // The layout is made without the window's scale, so lines break at the same places in any
    // window; sy_ enters only here, in the size the glyphs are drawn at.
    const int pixels = engine::textPixelSize(c, sy_);
    // The line picture is made opaque and the command's alpha goes into the vertices, so a fading
    // text reuses one cached texture instead of adding one for each alpha value.
    SDL_Color colour{c.color.r, c.color.g, c.color.b, 255};
    SDL_Color vertex{255, 255, 255, c.color.a};
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // The next call may drop this texture from the cache, so each line is drawn before the
        // following one is fetched.
        TextEngine::LinePicture p =
            text_.linePicture(renderer_, layout.lines[i].text, c.font, pixels, colour);
        if (!p.texture) continue;
        SDL_Vertex v[4];
        int k = 0;
        for (const auto& corner : engine::textLineCorners(c, layout, i, p.height, pixels))
            v[k++] = {toPixels(c.transform.apply(corner.local)), vertex, {corner.u, corner.v}};
        geometry(p.texture, v, 4, kQuadIndices, 6);
    }
}

void Renderer::pushClip(const engine::Rect& world) {
    SDL_FPoint a = toPixels({world.minX(), world.maxY()}), b = toPixels({world.maxX(), world.minY()});
    // Rounded outwards so that partly covered pixels stay inside: a span from 10.4 to 20.2 becomes
    // 10 to 21, 11 pixels wide.
    SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    r.w = static_cast<int>(std::ceil(b.x)) - r.x;
    r.h = static_cast<int>(std::ceil(b.y)) - r.y;
    if (!clips_.empty()) {
        SDL_Rect both{0, 0, 0, 0};
        if (!SDL_IntersectRect(&clips_.back(), &r, &both)) both = {0, 0, 0, 0};
        r = both;
    }
    // Pushed even when empty, so that each popClip still removes the clip of its own pushClip.
    clips_.push_back(r);
    if (r.w > 0 && r.h > 0) SDL_RenderSetClipRect(renderer_, &r);
}

// Each entry is already cut to the ones below it, so the new top alone restores the outer clip. A
// pop without a push does nothing.
void Renderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (clips_.back().w > 0 && clips_.back().h > 0) {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

void Renderer::draw(const engine::DrawList& list, engine::Size design, int width, int height) {
    // The axes scale apart: a 540x960 design on 1080x1440 pixels gives 2 and 1.5. A design size of
    // zero falls back to 1 and avoids the division.
    sx_ = design.width > 0 ? static_cast<float>(width) / design.width : 1;
    sy_ = design.height > 0 ? static_cast<float>(height) / design.height : 1;
    designHeight_ = design.height;
    pictures_.prepare(list);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    engine::replay(list, *this);
    // A list that ends with a clip still pushed would otherwise cut off what the caller draws
    // next.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool Renderer::screenshot(const engine::DrawList& list, engine::Size design, const std::string& file,
                          std::string& error) {
    // At 540x960 one picture takes 2,073,600 bytes, and makeRoom is asked for two of them,
    // 4,147,200.
    int w = static_cast<int>(std::lround(design.width)), h = static_cast<int>(std::lround(design.height));
    // The offscreen picture and the pixels read back, or those and the encoder's copy, live together.
    pictures_.makeRoom(size_t{2} * static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        error = std::string("no offscreen picture: ") + SDL_GetError();
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    draw(list, design, w, h);
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    // Reads from the current render target, so this has to come before the previous target is put
    // back.
    bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0;
    // The message is taken at once, since the SDL calls below could replace it.
    if (!read) error = std::string("cannot read pixels: ") + SDL_GetError();
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    if (!read) return false;
    if (!stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4)) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace desktop
