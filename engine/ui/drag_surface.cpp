/*
 * Finds the container that may take over a touch and turns the relayed touch into callbacks.
 * relayBegan has to come before relayMoved, which reports nothing until the movement passes the
 * threshold, so a plain tap reaches no callback.
 */
#include "engine/ui/drag_surface.h"

namespace engine {

DragSurface* DragSurface::enclosing(const Node* node, Vec2 world) {
    for (Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        DragSurface* surface = dynamic_cast<DragSurface*>(n);
        if (!surface) {
            // A hand-over is a child of the node it drags, not an ancestor of the touched node, so
            // the children of each ancestor are searched too.
            for (const auto& child : n->getChildren())
                if ((surface = dynamic_cast<DragHandover*>(child.get()))) break;
        }
        if (surface) return surface->takesTouchAt(world) ? surface : nullptr;
    }
    return nullptr;
}

DragHandover* DragHandover::attach(Node* dragged, ScrollDirection axes, Callbacks callbacks) {
    if (!dragged) return nullptr;
    auto handover = makeNode<DragHandover>();
    handover->axes_ = axes;
    handover->callbacks_ = std::move(callbacks);
    dragged->addChild(handover);
    return handover;
}

bool DragHandover::takesTouchAt(Vec2) const {
    const Node* dragged = getParent();
    return dragged && dragged->isShown();
}

void DragHandover::relayBegan(const Touch& touch) {
    relaying_ = true;
    dragging_ = false;
    start_ = last_ = touch;
}

bool DragHandover::relayMoved(const Touch& touch) {
    if (!relaying_) return false;
    if (!dragging_) {
        Vec2 delta = touch.location - start_.location;
        if (axes_ == ScrollDirection::Vertical) delta.x = 0;
        if (axes_ == ScrollDirection::Horizontal) delta.y = 0;
        // Movement off the permitted axis has been zeroed: with Vertical, a move of (30, 8)
        // measures 8 and remains a press.
        if (delta.length() <= kDragThreshold) return false;
        dragging_ = true;
        Ptr<Node> keep(this);  // a callback may remove the dragged node
        if (callbacks_.began) callbacks_.began(start_);
    }
    last_ = touch;
    Ptr<Node> keep(this);
    if (callbacks_.moved) callbacks_.moved(touch);
    return true;
}

void DragHandover::relayEnded() {
    // The flags are cleared before the callback runs, so isDragging() is already false inside
    // ended.
    const bool dragged = dragging_;
    relaying_ = dragging_ = false;
    Ptr<Node> keep(this);
    if (dragged && callbacks_.ended) callbacks_.ended(last_);
}

}  // namespace engine
