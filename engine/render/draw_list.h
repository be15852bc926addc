#pragma once
// What a frame draws: an ordered list of commands in design units, for a back end to render.

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class Node;

// Horizontal placement of text in its box.
enum class TextAlign { Left, Center, Right };

// One drawing step; which fields count depends on its kind.
struct DrawCommand {
    enum class Kind {
        Quad,      // a picture (or a solid rectangle when picture is empty) of `size` at the local origin
        Polygon,   // a filled polygon of `points`, optionally bordered
        Text,      // a text run laid out in a box of `size` at the local origin
        ClipPush,  // restrict later commands to the world rectangle `clip` (nested clips intersect)
        ClipPop,   // ends the latest ClipPush
    };
    Kind kind = Kind::Quad;
    Affine transform;                   // local to design units
    Color4B color;                      // tint; alpha is the opacity
    std::string picture;                // asset path (Quad)
    Rect source;                        // pixel rectangle of the picture; empty = the whole picture
    Size size;                          // local size of the quad or text box
    std::vector<Vec2> points;           // Polygon, local
    std::vector<Color4B> pointColors;   // Polygon: one colour per point (a gradient); empty = `color`
    Color4B borderColor;                // Polygon
    float borderWidth = 0;              // Polygon; 0 = no border
    std::string text;                   // Text, UTF-8, may hold "\n"
    std::string font;                   // font file asset path; empty = the system font
    float fontSize = 0;                 // Text, design units
    TextAlign align = TextAlign::Left;  // Text, inside the box
    Rect clip;                          // ClipPush, world
    const Node* node = nullptr;         // who emitted it
};

class DrawList {
  public:
    void clear() { commands_.clear(); }                         // before the next frame
    void setVisibleArea(const Rect& area) { visible_ = area; }  // quads wholly outside it are dropped
    const Rect& visibleArea() const { return visible_; }        // default the design area
    void add(DrawCommand command);  // culls quads and text outside the visible area
    const std::vector<DrawCommand>& commands() const { return commands_; }  // in drawing order
    size_t size() const { return commands_.size(); }                        // commands kept

  private:
    std::vector<DrawCommand> commands_;
    Rect visible_{0, 0, 540, 960};
};

}  // namespace engine
