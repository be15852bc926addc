/*
 * Emits the background and, when clipping, encloses the panel's whole output between a clip push
 * and a clip pop. visit fixes the order: push, the inherited visit, drawOverChildren, pop.
 */
#include "engine/ui/panel.h"

#include "engine/render/draw_list.h"
#include "engine/render/picture_info.h"

namespace engine {

Ptr<Panel> Panel::create() {
    return makeNode<Panel>();
}

bool Panel::init() {
    Widget::init();
    setAnchorPoint({0, 0});
    return true;
}

void Panel::setBackgroundColor(Color3B color, uint8_t opacity) {
    hasFill_ = true;
    fill_ = Color4B(color, opacity);
}

void Panel::visit(DrawList& list, const Affine& parentWorld) const {
    // Leaving before the push keeps pushes and pops paired.
    if (!isVisible()) return;
    // Needed for the clip rectangle and the overlay; Node::visit below still gets parentWorld, the
    // same argument this override received.
    Affine world = parentWorld * nodeToParentTransform();
    Size size = getContentSize();
    if (clipping_) {
        DrawCommand push;
        push.kind = DrawCommand::Kind::ClipPush;
        push.clip = world.applyRect(Rect(0, 0, size.width, size.height));
        push.node = this;
        list.add(std::move(push));
    }
    Node::visit(list, parentWorld);
    drawOverChildren(list, world);
    if (clipping_) {
        DrawCommand pop;
        pop.kind = DrawCommand::Kind::ClipPop;
        pop.node = this;
        list.add(std::move(pop));
    }
}

void Panel::draw(DrawList& list, const Affine& world) const {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.transform = world;
    cmd.size = getContentSize();
    cmd.node = this;
    // A named picture takes precedence over the fill, even when it cannot be found.
    if (!background_.empty()) {
        if (pictureSize(background_).width <= 0) return;  // a missing picture draws nothing
        cmd.picture = background_;
        cmd.color = Color4B(getColor(), getOpacity());
    } else if (hasFill_) {
        cmd.color = fill_;
        // Scales the fill's own alpha by the widget's opacity: 128 at opacity 128 gives 64. fill_
        // itself stays unchanged.
        cmd.color.a = static_cast<uint8_t>(fill_.a * getOpacity() / 255);
    } else {
        return;
    }
    list.add(std::move(cmd));
}

}  // namespace engine
