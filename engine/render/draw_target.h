#pragma once
// What every back end shares when it draws a draw list: the walk over the commands, and the
// geometry that is the same whatever the output (a picture's texture coordinates, a polygon's fan
// and its border bands, the placing of a text's lines).

#include <array>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_layout.h"

namespace engine {

// A back end's drawing steps; replay() calls them in the list's order.
class DrawTarget {
  public:
    virtual ~DrawTarget() = default;
    virtual void quad(const DrawCommand& c) = 0;     // a picture or a solid rectangle
    virtual void polygon(const DrawCommand& c) = 0;  // a filled polygon and its border
    virtual void text(const DrawCommand& c) = 0;     // a text run in its box
    virtual void pushClip(const Rect& world) = 0;    // later commands inside world (nested: intersected)
    virtual void popClip() = 0;                      // ends the latest pushClip
};

void replay(const DrawList& list, DrawTarget& target);  // every command, in order

// Texture coordinates of a quad's picture of w x h pixels, v from the top: the command's source
// rectangle, or the whole picture.
struct QuadUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
QuadUv quadUv(const DrawCommand& c, int w, int h);

// A quad's corners in its local units, counter-clockwise from the bottom left, with their texture
// coordinates (the picture's top row is at local y = height).
struct QuadCorner {
    Vec2 local;
    float u = 0, v = 0;
};
std::array<QuadCorner, 4> quadCorners(Size size, const QuadUv& uv);

// The colour of a polygon's point i: its own colour tinted by the command's, or the command's.
Color4B polygonPointColor(const DrawCommand& c, size_t i);
// Whether a polygon's fill shows at all (some colour is not fully transparent).
bool polygonFilled(const DrawCommand& c);

// Triangles of a polygon of n points as a fan from its first point (indices into the points).
std::vector<int> fanIndices(size_t n);

// The border of a polygon command: one band per edge, borderWidth wide, overlapping at the corners,
// as four local corners each; none when it has no visible border.
std::vector<std::array<Vec2, 4>> borderBands(const DrawCommand& c);

// The pixel size a text command's lines are rendered at: its font size at the output's vertical scale
// (outputScaleY pixels a design unit) and at the command's own vertical scale. The pictures are then
// stretched to their lines' design widths.
int textPixelSize(const DrawCommand& c, float outputScaleY);

// The quad of line i of a text command's layout, in the command's local units, as quadCorners gives
// them: aligned in the box (a side of 0 takes the layout's extent), its top i line heights below the
// box's top, as wide as the line and as high as its picture (pictureHeight pixels at pixelSize).
std::array<QuadCorner, 4> textLineCorners(const DrawCommand& c, const TextLayout& layout, size_t i,
                                          int pictureHeight, int pixelSize);

}  // namespace engine
