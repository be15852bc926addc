#pragma once
// Filled and outlined shapes drawn in the node's own coordinates, in the order they were added.

#include <vector>

#include "engine/node/node.h"

namespace engine {

class DrawNode : public Node {
  public:
    static Ptr<DrawNode> create();                            // empty, anchored at (0, 0)
    const char* kind() const override { return "drawNode"; }  // kind name for tree dumps

    // A polygon of points filled with fill and bordered by borderWidth units of borderColor (0 = none).
    void drawPolygon(const std::vector<Vec2>& points, Color4B fill, float borderWidth = 0,
                     Color4B borderColor = {});
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4B color);  // a filled rectangle between corners
    void drawRect(Vec2 origin, Vec2 destination, Color4B color, float lineWidth = 1);  // its outline only
    void clear();                                                                      // forgets every shape

    // One shape as recorded.
    struct Shape {
        std::vector<Vec2> points;  // local, in order
        Color4B fill, border;      // colours
        float borderWidth = 0;     // 0 = no border
    };
    const std::vector<Shape>& shapes() const { return shapes_; }  // in drawing order

    void draw(DrawList& list, const Affine& world) const override;  // one polygon per shape

  private:
    std::vector<Shape> shapes_;
};

}  // namespace engine
