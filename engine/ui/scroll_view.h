#pragma once
// A panel whose children sit in a container larger than the view; dragging moves the container within
// its bounds. The view clips and takes touches by default. A widget inside relays its touch here: a drag
// of more than kDragThreshold along a scrolling axis takes the touch over and cancels the widget's press
// (it reports Cancelled at once and clicks no more), so taps still click and drags still scroll. Other
// touch targets inside (menus) take part through the relay calls of DragSurface. Nested views do not hand
// over.
// There is no inertia or bounce: the container follows the finger, clamped to its bounds.

#include "engine/ui/drag_surface.h"
#include "engine/ui/panel.h"

namespace engine {

class ScrollView : public Panel, public DragSurface {
  public:
    static Ptr<ScrollView> create();  // touch-enabled, clipping, vertical, scroll bar shown
    bool init() override;             // as create
    const char* kind() const override { return "scrollView"; }  // kind name for tree dumps

    Node* getContainer() const { return container_.get(); }  // holds the scrolled children
    void setContainerSize(Size size);  // grown to at least the view's size; shows the top left
    Size getContainerSize() const { return container_->getContentSize(); }  // after growing
    void setContentSize(Size size) override;                     // the view's size; shows the top left again
    void setDirection(ScrollDirection direction);                // the axes a drag moves along
    ScrollDirection getDirection() const { return direction_; }  // default Vertical
    void setScrollBarShown(bool on) { scrollBar_ = on; }         // a thin bar when the container overflows
    bool isScrollBarShown() const { return scrollBar_; }         // default true

    Vec2 getScrollOffset() const { return container_->getPosition(); }  // container position in the view
    void setScrollOffset(Vec2 offset);  // clamped to the bounds and the scrolling axes
    void jumpToPercent(float percent);  // 0 = top (left), 100 = bottom (right), along the scrolling axes
    void scrollToPercent(float percent, float seconds);  // the same, moving over time

    // The touch relay: a touch claimed inside the view passes through these calls.
    Node* surfaceNode() override { return this; }                                   // the view
    bool takesTouchAt(Vec2 world) const override { return acceptsTouchAt(world); }  // as the view would
    void relayBegan(const Touch& touch) override;  // a touch began on something inside
    bool relayMoved(
        const Touch& touch) override;  // true once the drag belongs to the view (it has scrolled it)
    void relayEnded() override;        // the touch is over (ended or cancelled)
    bool isDragging() const { return dragging_; }  // the current touch scrolls the view

  protected:
    void touchStarted(const Touch& touch) override { relayBegan(touch); }
    void touchMovedOn(const Touch& touch) override { relayMoved(touch); }
    void touchFinished(const Touch& touch) override;
    bool clickSuppressed() const override { return dragged_; }
    DragSurface* relayTarget(Vec2 world) override { return nullptr; }
    void drawOverChildren(DrawList& list, const Affine& world) const override;

  private:
    bool scrollsX() const { return direction_ != ScrollDirection::Vertical; }
    bool scrollsY() const { return direction_ != ScrollDirection::Horizontal; }
    Vec2 minOffset() const;  // the most negative offsets; the largest are (0, 0)
    Vec2 clamp(Vec2 offset) const;
    Vec2 percentOffset(float percent) const;
    void resetOffset();

    Ptr<Node> container_;
    Size wanted_;  // container size as asked for
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool scrollBar_ = true;
    bool relaying_ = false, dragging_ = false, dragged_ = false;
    Vec2 startPoint_, startOffset_;  // touch start (view space) and offset then
};

}  // namespace engine
