#pragma once
// Hand-over of drags from buttons and menu items to the container that moves them. A widget or menu
// item that claims a touch relays it to the nearest drag surface above it: while the finger stays
// within kDragThreshold the press goes on (a tap still clicks); a drag past it along the surface's axes
// belongs to the surface from then on, and the press is cancelled (no click).
//
// Two kinds of surface exist: the scroll view, and a DragHandover attached to any plain node that a
// screen moves itself. How a level map uses it:
//
//     // the map's own listener drags `container` (touches that begin between the buttons):
//     listener->onTouchBegan = [this](Touch* t) { return began(*t); }; ... moved, ended likewise
//     // touches that begin on a button inside `container` reach the same three functions once they
//     // become a drag:
//     DragHandover::attach(container, ScrollDirection::Vertical,
//                          {[this](const Touch& t) { began(t); }, [this](const Touch& t) { moved(t); },
//                           [this](const Touch& t) { ended(t); }});
//
// The map's began must accept a touch whose location is where the finger went down: the hand-over
// passes the start point first, so the movement under the threshold is not lost.

#include <functional>

#include "engine/event/listeners.h"
#include "engine/node/node.h"

namespace engine {

// The axes a drag moves along.
enum class ScrollDirection { Vertical, Horizontal, Both };

class DragSurface {
  public:
    static constexpr float kDragThreshold = 10;  // units a finger moves before a press becomes a drag

    virtual ~DragSurface() = default;
    // Nearest surface above node (its parent first) that takes the world point, or null. The nearest
    // one decides: surfaces further up do not get the touch.
    static DragSurface* enclosing(const Node* node, Vec2 world);

    virtual Node* surfaceNode() = 0;                  // kept alive while a touch is relayed
    virtual bool takesTouchAt(Vec2 world) const = 0;  // a touch there may become its drag
    virtual void relayBegan(const Touch& touch) = 0;  // a touch began on something inside
    virtual bool relayMoved(const Touch& touch) = 0;  // true once the drag belongs to the surface
    virtual void relayEnded() = 0;                    // the touch is over (ended or cancelled)
};

// A surface on a plain node: an invisible child of the dragged node that turns drags handed over by the
// buttons and items inside into the three callbacks (see the top of this file).
class DragHandover : public Node, public DragSurface {
  public:
    struct Callbacks {
        std::function<void(const Touch&)> began;  // once, with the touch's start point as its location
        std::function<void(const Touch&)> moved;  // every move from the one past the threshold on
        std::function<void(const Touch&)> ended;  // when the finger lifts, with its last point
    };
    // Adds a hand-over to dragged (null when dragged is null); it lives as long as the node.
    static DragHandover* attach(Node* dragged, ScrollDirection axes, Callbacks callbacks);
    const char* kind() const override { return "dragHandover"; }  // kind name for tree dumps

    Node* surfaceNode() override { return this; }  // itself
    bool takesTouchAt(Vec2 world) const override;  // while its node is shown
    void relayBegan(const Touch& touch) override;  // remembers the start
    bool relayMoved(const Touch& touch) override;  // past the threshold: the drag
    void relayEnded() override;                    // ends a drag it took
    bool isDragging() const { return dragging_; }  // the current touch is its drag

  private:
    ScrollDirection axes_ = ScrollDirection::Both;
    Callbacks callbacks_;
    bool relaying_ = false, dragging_ = false;
    Touch start_, last_;  // the touch as it began, and at its latest move
};

}  // namespace engine
