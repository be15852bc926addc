/*
 * Collects a frame's commands in call order, dropping quads and text that are fully transparent or
 * outside the visible area.
 */
#include "engine/render/draw_list.h"

namespace engine {

void DrawList::add(DrawCommand c) {
    // Clip commands must pass untested, since losing one would unbalance the push and pop pairs.
    if (c.kind == DrawCommand::Kind::Quad || c.kind == DrawCommand::Kind::Text) {
        if (c.color.a == 0) return;
        Rect world = c.transform.applyRect(Rect(0, 0, c.size.width, c.size.height));
        if (!world.intersects(visible_)) return;
    }
    commands_.push_back(std::move(c));
}

}  // namespace engine
