/*
 * Hands each command of a draw list to a back end in list order, and works out the coordinates,
 * colours and triangles needed to draw it. Apart from replay, the functions are pure: they read a
 * command and return numbers in its local units, leaving its transform to the caller. For text,
 * textPixelSize comes first, because textLineCorners needs that pixel size to turn a rendered
 * line's height back into design units.
 */
#include "engine/render/draw_target.h"

#include <algorithm>
#include <cmath>

namespace engine {

void replay(const DrawList& list, DrawTarget& target) {
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
            case DrawCommand::Kind::Quad:
                target.quad(c);
                break;
            case DrawCommand::Kind::Polygon:
                target.polygon(c);
                break;
            case DrawCommand::Kind::Text:
                target.text(c);
                break;
            case DrawCommand::Kind::ClipPush:
                target.pushClip(c.clip);
                break;
            case DrawCommand::Kind::ClipPop:
                target.popClip();
                break;
        }
    }
}

QuadUv quadUv(const DrawCommand& c, int w, int h) {
    QuadUv uv;
    // A source rectangle or picture with an empty side keeps the default 0 to 1 range, which also
    // avoids dividing by zero.
    if (c.source.size.width > 0 && c.source.size.height > 0 && w > 0 && h > 0) {
        uv.u0 = c.source.minX() / static_cast<float>(w);
        uv.u1 = c.source.maxX() / static_cast<float>(w);
        uv.v0 = c.source.minY() / static_cast<float>(h);
        uv.v1 = c.source.maxY() / static_cast<float>(h);
    }
    return uv;
}

std::array<QuadCorner, 4> quadCorners(Size size, const QuadUv& uv) {
    const float w = size.width, h = size.height;
    // Local y grows upwards while v grows downwards, so the bottom corners take v1 and the top
    // corners v0.
    return {{{{0, 0}, uv.u0, uv.v1}, {{w, 0}, uv.u1, uv.v1}, {{w, h}, uv.u1, uv.v0}, {{0, h}, uv.u0, uv.v0}}};
}

Color4B polygonPointColor(const DrawCommand& c, size_t i) {
    // A colour list that does not match the points one to one is ignored as a whole.
    if (c.pointColors.size() != c.points.size() || i >= c.pointColors.size()) return c.color;
    // Multiplies two channels as fractions of 255, rounded to nearest: 255 leaves the other
    // unchanged, and 128 with 128 gives 16511 / 255 = 64.
    auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    const Color4B& p = c.pointColors[i];
    return {m(p.r, c.color.r), m(p.g, c.color.g), m(p.b, c.color.b), m(p.a, c.color.a)};
}

bool polygonFilled(const DrawCommand& c) {
    return c.points.size() >= 3 && (c.pointColors.size() == c.points.size() || c.color.a > 0);
}

std::vector<int> fanIndices(size_t n) {
    std::vector<int> fan;
    // Five points give (0,1,2), (0,2,3), (0,3,4). Writing i + 1 < n rather than i < n - 1 keeps
    // the unsigned count from wrapping when n is 0.
    for (size_t i = 1; i + 1 < n; ++i)
        fan.insert(fan.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    return fan;
}

std::vector<std::array<Vec2, 4>> borderBands(const DrawCommand& c) {
    std::vector<std::array<Vec2, 4>> bands;
    const size_t n = c.points.size();
    if (c.borderWidth <= 0 || c.borderColor.a == 0 || n < 2) return bands;
    const float half = c.borderWidth / 2;
    // Two points make a single line; closing the loop would lay the same band down twice.
    const size_t edges = n == 2 ? 1 : n;
    for (size_t i = 0; i < edges; ++i) {
        Vec2 a = c.points[i], b = c.points[(i + 1) % n];
        Vec2 d = b - a;
        float len = d.length();
        // Repeated points have no direction, and dividing by their length would spoil the corners.
        if (len <= 0) continue;
        Vec2 normal{-d.y / len * half, d.x / len * half};
        Vec2 along = d / len * half;  // overlap at the corners
        // For an edge from (0,0) to (10,0) with width 2, the band runs from x = -1 to 11 and from
        // y = -1 to 1.
        bands.push_back({a - along + normal, b + along + normal, b + along - normal, a - along - normal});
    }
    return bands;
}

int textPixelSize(const DrawCommand& c, float outputScaleY) {
    // The length of the transformed y axis, so rotating the text does not change its pixel size.
    const float scale = outputScaleY * std::hypot(c.transform.c, c.transform.d);
    // At least 1, since textLineCorners divides by this value.
    return std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
}

std::array<QuadCorner, 4> textLineCorners(const DrawCommand& c, const TextLayout& layout, size_t i,
                                          int pictureHeight, int pixelSize) {
    const TextLine& line = layout.lines[i];
    const float boxWidth = c.size.width > 0 ? c.size.width : layout.extent.width;
    const float top = c.size.height > 0 ? c.size.height : layout.extent.height;
    // A picture 36 pixels high, rendered at pixel size 30 for font size 20, stands 24 units high.
    const float height = static_cast<float>(pictureHeight) * c.fontSize / static_cast<float>(pixelSize);
    float x = 0;
    // A line wider than the box gets a negative x here and sticks out equally on both sides.
    if (c.align == TextAlign::Center) x = (boxWidth - line.width) / 2;
    if (c.align == TextAlign::Right) x = boxWidth - line.width;
    const float y1 = top - layout.lineHeight * static_cast<float>(i), y0 = y1 - height;
    return {{{{x, y0}, 0, 1}, {{x + line.width, y0}, 1, 1}, {{x + line.width, y1}, 1, 0}, {{x, y1}, 0, 0}}};
}

}  // namespace engine
