/*
 * Draws the engine's draw list on the WebGL canvas in batches of coloured, textured triangles. For
 * each frame, draw sets the scale and the GL state, then the replay calls back into quad, polygon,
 * text, pushClip and popClip. The first three turn their shapes into canvas pixels and hand them
 * to add, which gathers vertices until the texture changes or the batch is full; flush sends them
 * to GL. Texture 0 stands for plain colour throughout. Clip changes flush first, because the
 * scissor applies to a whole draw call.
 */
#include "web/render_gl.h"

#include <GLES2/gl2.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/render/draw_target.h"
#include "engine/render/picture_info.h"

namespace web {
namespace {

using engine::Color4B;
using engine::DrawCommand;
using engine::Vec2;

// Below 65536, so base plus index fits an unsigned short: a quad added at 59996 still joins the
// batch and ends at index 59999.
constexpr size_t kMaxBatchVertices = 60000;  // indices stay 16-bit
// Two triangles sharing the diagonal 0-2, so the four corners must run around the outline.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Maps top-left pixel coordinates to clip space and turns y over: on a 540 x 960 canvas (0, 0)
// becomes (-1, 1) and (540, 960) becomes (1, -1).
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_screen;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
})";
// The product lets one program serve every shape: a white texel leaves the vertex colour as it is,
// and white text pixels take the text's colour.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_picture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_picture, v_uv) * v_color;
})";

// Returns 0 after logging when the source does not compile; the constructor then leaves program_
// at 0.
unsigned compile(unsigned kind, const char* source) {
    unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        engine::log("render: shader: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Clamping and filters without mipmaps are what GLES2 requires of textures whose sides are not
// powers of two. Leaves the new texture bound, which is harmless to a pending batch because flush
// binds its own.
unsigned makeTexture(const unsigned char* rgba, int w, int h) {
    unsigned t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

}  // namespace

// An early return leaves program_ at 0, so ready() is false and draw does nothing. The decode
// callback holds this, so the object must stay at its address.
GlRenderer::GlRenderer(CanvasText& text)
    : text_(text),
      pictures_([this](const std::string& path) { return decode(path); },
                [](unsigned texture) { glDeleteTextures(1, &texture); }) {
    pictures_.setInUse(engine::runningScenePictures);
    pictures_.setMeasure(engine::measuredPictureBytes);
    unsigned vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return;
    unsigned p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect only at linking, so they are bound before it; flush and draw
    // rely on the numbers 0 to 2.
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_uv");
    glBindAttribLocation(p, 2, "a_color");
    glLinkProgram(p);
    // GL keeps attached shaders alive until the program goes, so they can be released here.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        engine::log("render: the shader program does not link");
        glDeleteProgram(p);
        return;
    }
    program_ = p;
    screenUniform_ = glGetUniformLocation(p, "u_screen");
    samplerUniform_ = glGetUniformLocation(p, "u_picture");
    glGenBuffers(1, &buffer_);
    glGenBuffers(1, &indexBuffer_);
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = makeTexture(white, 1, 1);
}

GlRenderer::~GlRenderer() {
    pictures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
}

// Design y grows upwards, pixel y downwards. With a 540 x 960 design on a 1080 x 1920 canvas,
// (100, 900) becomes (200, 120).
Vec2 GlRenderer::toPixels(Vec2 p) const {
    return {p.x * sx_, (designHeight_ - p.y) * sy_};
}

// Asks for four channels whatever the file holds, to match the RGBA upload. A picture that fails
// to load gets no texture, and quad skips it.
GlRenderer::Pictures::Picture GlRenderer::decode(const std::string& assetPath) {
    Pictures::Picture p;
    std::vector<unsigned char> bytes;
    int channels = 0;
    unsigned char* pixels = nullptr;
    if (engine::Files::instance().readBytes(assetPath, bytes) && !bytes.empty())
        pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &p.width, &p.height,
                                       &channels, 4);
    if (pixels) {
        p.texture = makeTexture(pixels, p.width, p.height);
        stbi_image_free(pixels);
    } else if (!engine::pictureUnreadable(assetPath)) {  // else measuring it has said so already
        engine::log("render: cannot load picture %s", assetPath.c_str());
    }
    return p;
}

// Drops geometry under an empty clip. The flush comes before batchTexture_ changes, since the
// waiting vertices belong to the old texture.
void GlRenderer::add(unsigned texture, const Vertex* v, int count, const int* indices, int indexCount) {
    if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
    if (texture != batchTexture_ || vertices_.size() + count > kMaxBatchVertices) flush();
    batchTexture_ = texture;
    // Read after the possible flush, which empties vertices_. With 8 vertices waiting, a quad's
    // indices become 8, 9, 10, 8, 10, 11.
    auto base = static_cast<unsigned short>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + count);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(static_cast<unsigned short>(base + indices[i]));
}

void GlRenderer::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, batchTexture_ ? batchTexture_ : white_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<long>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<long>(indices_.size() * sizeof(unsigned short)),
                 indices_.data(), GL_STREAM_DRAW);
    // Offsets follow Vertex: position at 0, texture coordinates at 8, colour bytes at 16. GL_TRUE
    // scales the bytes from 0..255 to 0..1.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
    glDrawElements(GL_TRIANGLES, static_cast<int>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    vertices_.clear();
    indices_.clear();
}

void GlRenderer::quad(const DrawCommand& c) {
    float w = c.size.width, h = c.size.height;
    if (w <= 0 || h <= 0) return;
    unsigned texture = 0;
    engine::QuadUv t;  // texture coordinates, v from the top
    if (!c.picture.empty()) {
        const Pictures::Picture* p = pictures_.find(c.picture);
        if (!p || !p->texture) return;
        texture = p->texture;
        t = engine::quadUv(c, p->width, p->height);
    }
    Vertex v[4];
    int i = 0;
    for (const auto& corner : engine::quadCorners(c.size, t)) {
        Vec2 p = toPixels(c.transform.apply(corner.local));
        v[i++] = {p.x, p.y, corner.u, corner.v, {c.color.r, c.color.g, c.color.b, c.color.a}};
    }
    add(texture, v, 4, kQuadIndices, 6);
}

// The border goes in after the fill so that it lies on top, and is drawn even when there is no
// fill.
void GlRenderer::polygon(const DrawCommand& c) {
    if (engine::polygonFilled(c)) {
        size_t n = c.points.size();
        std::vector<Vertex> v(n);
        for (size_t i = 0; i < n; ++i) {
            Color4B k = engine::polygonPointColor(c, i);
            Vec2 p = toPixels(c.transform.apply(c.points[i]));
            v[i] = {p.x, p.y, 0, 0, {k.r, k.g, k.b, k.a}};
        }
        std::vector<int> fan = engine::fanIndices(n);
        add(0, v.data(), static_cast<int>(n), fan.data(), static_cast<int>(fan.size()));
    }
    const Color4B k = c.borderColor;
    for (const auto& band : engine::borderBands(c)) {
        Vertex v[4];
        for (int j = 0; j < 4; ++j) {
            Vec2 p = toPixels(c.transform.apply(band[j]));
            v[j] = {p.x, p.y, 0, 0, {k.r, k.g, k.b, k.a}};
        }
        add(0, v, 4, kQuadIndices, 6);
    }
}

void GlRenderer::text(const DrawCommand& c) {
    if (c.text.empty() || c.fontSize <= 0) return;
    const engine::TextLayout& layout = text_.layout(c.text, c.font, c.fontSize, c.size.width);
    const int pixels = engine::textPixelSize(c, sy_);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        CanvasText::LinePicture p = text_.linePicture(layout.lines[i].text, c.font, pixels);
        // A skipped line still counts in i, so the lines after it keep their places.
        if (!p.texture) continue;
        Vertex v[4];
        int k = 0;
        for (const auto& corner : engine::textLineCorners(c, layout, i, p.height, pixels)) {
            Vec2 q = toPixels(c.transform.apply(corner.local));
            v[k++] = {q.x, q.y, corner.u, corner.v, {c.color.r, c.color.g, c.color.b, c.color.a}};
        }
        add(p.texture, v, 4, kQuadIndices, 6);
    }
}

void GlRenderer::applyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& r = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    // A clip at y 100, 200 high, on a 960 high canvas starts at 660 for GL. Negative sizes would
    // be a GL error.
    glScissor(r.x, height_ - (r.y + r.h), std::max(0, r.w), std::max(0, r.h));  // GL counts from the bottom
}

// Rounds outwards so partly covered pixels stay visible: 10.4 to 20.2 gives x 10 and width 11.
void GlRenderer::pushClip(const engine::Rect& world) {
    flush();
    Vec2 a = toPixels({world.minX(), world.maxY()}), b = toPixels({world.maxX(), world.minY()});
    PixelRect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    r.w = static_cast<int>(std::ceil(b.x)) - r.x;
    r.h = static_cast<int>(std::ceil(b.y)) - r.y;
    // A nested clip can only shrink the outer one: x 80, width 50 inside 0 to 100 leaves width 20.
    // Clips that do not meet get size 0, and add then draws nothing.
    if (!clips_.empty()) {
        const PixelRect& o = clips_.back();
        int x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        int x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
        r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(r);
    applyClip();
}

// The flush must precede the pop so that waiting shapes are still cut by the inner clip. A pop
// without a push is ignored.
void GlRenderer::popClip() {
    if (clips_.empty()) return;
    flush();
    clips_.pop_back();
    applyClip();
}

void GlRenderer::draw(const engine::DrawList& list, engine::Size design, int width, int height) {
    if (!ready()) return;
    width_ = width;
    height_ = height;
    sx_ = design.width > 0 ? static_cast<float>(width) / design.width : 1;
    sy_ = design.height > 0 ? static_cast<float>(height) / design.height : 1;
    designHeight_ = design.height;
    pictures_.prepare(list);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor, so it must be off for the whole canvas to be cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the canvas stays opaque: 0.5 drawn over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(samplerUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    for (int a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    clips_.clear();
    batchTexture_ = 0;
    engine::replay(list, *this);
    // Nothing follows the last batch to push it out, and it must go while its scissor is still
    // set.
    flush();
    clips_.clear();
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace web
