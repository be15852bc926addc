/*
 * Records shapes as polygons and replays them as draw commands. Both rectangle methods reduce to
 * drawPolygon, and the shapes stay until clear() is called. Tinting happens in draw, so a later
 * change of the node's colour or opacity also affects shapes already recorded.
 */
#include "engine/node/draw_node.h"

#include "engine/render/draw_list.h"

namespace engine {
namespace {

// The node's own colour and opacity scale each shape's colour.
Color4B tinted(Color4B c, Color3B tint, uint8_t opacity) {
    // Multiplies as int and rounds to nearest, so a tint of 255 leaves the channel unchanged and
    // 128 by 128 gives 64.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    return {mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, opacity)};
}

// Goes round the outline, not across it: (0, 0) and (10, 5) give (0, 0), (10, 0), (10, 5), (0, 5).
std::vector<Vec2> corners(Vec2 o, Vec2 d) {
    return {o, {d.x, o.y}, d, {o.x, d.y}};
}

}  // namespace

Ptr<DrawNode> DrawNode::create() {
    return makeNode<DrawNode>();
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, Color4B fill, float borderWidth,
                           Color4B borderColor) {
    // Fewer than three points enclose no area, so nothing is recorded.
    if (points.size() < 3) return;
    shapes_.push_back({points, fill, borderColor, borderWidth});
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4B color) {
    drawPolygon(corners(origin, destination), color);
}

void DrawNode::drawRect(Vec2 origin, Vec2 destination, Color4B color, float lineWidth) {
    // The fill is fully transparent, which leaves only the border visible.
    drawPolygon(corners(origin, destination), Color4B(0, 0, 0, 0), lineWidth, color);
}

void DrawNode::clear() {
    shapes_.clear();
}

void DrawNode::draw(DrawList& list, const Affine& world) const {
    for (const Shape& s : shapes_) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Polygon;
        cmd.transform = world;
        cmd.points = s.points;
        cmd.color = tinted(s.fill, getColor(), getOpacity());
        cmd.borderWidth = s.borderWidth;
        cmd.borderColor = tinted(s.border, getColor(), getOpacity());
        cmd.node = this;
        list.add(std::move(cmd));
    }
}

}  // namespace engine
