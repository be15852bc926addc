/*
 * Scrolls by moving an inner container behind a clipped view. Offsets run from a negative minimum
 * to 0 on each axis; for y the minimum shows the top and 0 the bottom. Drags and percentage
 * scrolls both pass through clamp, which keeps the content's edges from coming inside the view. A
 * new size or direction returns to the top left.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {
constexpr float kBarWidth = 6, kBarMargin = 2, kBarMinLength = 20;
const Color4B kBarColor{128, 128, 128, 160};
}  // namespace

Ptr<ScrollView> ScrollView::create() {
    return makeNode<ScrollView>();
}

bool ScrollView::init() {
    Panel::init();
    container_ = Node::create();
    container_->setAnchorPoint({0, 0});
    addChild(container_);
    setClipping(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainerSize(Size size) {
    // The requested size is kept apart because the container is enlarged to at least the view. A
    // request of 300 in a view of 400 gives 400; if the view shrinks to 200, the container goes
    // back to 300.
    wanted_ = size;
    Size view = getContentSize();
    container_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    resetOffset();
}

void ScrollView::setContentSize(Size size) {
    Panel::setContentSize(size);
    // container_ is null until init creates it, so a size set earlier reaches the panel alone.
    if (container_) setContainerSize(wanted_);
}

void ScrollView::setDirection(ScrollDirection direction) {
    direction_ = direction;
    resetOffset();
}

// View minus content: a view 200 high over content 500 high gives -300. The cap at 0 also keeps
// the lower bound from exceeding the upper one in std::clamp.
Vec2 ScrollView::minOffset() const {
    Size view = getContentSize(), inner = container_->getContentSize();
    return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::clamp(Vec2 offset) const {
    Vec2 low = minOffset();
    // A fixed axis keeps the top-left alignment.
    float x = scrollsX() ? std::clamp(offset.x, low.x, 0.f) : 0.f;
    float y = scrollsY() ? std::clamp(offset.y, low.y, 0.f) : low.y;
    return {x, y};
}

void ScrollView::resetOffset() {
    // A running scroll would otherwise carry on to a target computed for the old size or
    // direction.
    container_->stopAllActions();
    container_->setPosition(clamp({0, minOffset().y}));
}

void ScrollView::setScrollOffset(Vec2 offset) {
    container_->setPosition(clamp(offset));
}

Vec2 ScrollView::percentOffset(float percent) const {
    float q = std::clamp(percent, 0.f, 100.f) / 100.f;
    Vec2 low = minOffset(), now = getScrollOffset();
    // Percentages count from the left and the top, so y is reversed: with low.y at -300, 25
    // percent gives -225. An axis that does not scroll keeps its current value.
    return clamp({scrollsX() ? low.x * q : now.x, scrollsY() ? low.y * (1 - q) : now.y});
}

void ScrollView::jumpToPercent(float percent) {
    container_->stopAllActions();
    setScrollOffset(percentOffset(percent));
}

void ScrollView::scrollToPercent(float percent, float seconds) {
    if (seconds <= 0) return jumpToPercent(percent);
    container_->stopAllActions();
    container_->runAction(moveTo(seconds, percentOffset(percent)));
}

void ScrollView::relayBegan(const Touch& touch) {
    relaying_ = true;
    dragging_ = false;
    // Measured in the view's space rather than the container's, because the container moves under
    // the finger during the drag.
    startPoint_ = convertToNodeSpace(touch.location);
    startOffset_ = getScrollOffset();
}

bool ScrollView::relayMoved(const Touch& touch) {
    if (!relaying_) return false;
    Vec2 delta = convertToNodeSpace(touch.location) - startPoint_;
    if (!scrollsX()) delta.x = 0;
    if (!scrollsY()) delta.y = 0;
    if (!dragging_) {
        if (delta.length() <= kDragThreshold) return false;
        dragging_ = true;
        container_->stopAllActions();  // a drag interrupts an animated scroll
    }
    // Computed from the start of the touch, not added up move by move. The first scrolled move
    // therefore includes the distance under the threshold, and a finger that overshoots an edge
    // must come back to it before the content moves again.
    setScrollOffset(startOffset_ + delta);
    return true;
}

void ScrollView::relayEnded() {
    relaying_ = false;
    dragging_ = false;
}

void ScrollView::touchFinished(const Touch& touch) {
    // Saved before relayEnded clears dragging_, so dragged_ still tells whether the finished touch
    // was a drag.
    dragged_ = dragging_;
    relayEnded();
}

void ScrollView::drawOverChildren(DrawList& list, const Affine& world) const {
    if (!scrollBar_) return;
    Size view = getContentSize(), inner = container_->getContentSize();
    Vec2 low = minOffset(), offset = getScrollOffset();
    auto bar = [&](float x, float y, float w, float h) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Quad;
        cmd.transform = world * Affine{1, 0, 0, 1, x, y};
        cmd.size = {w, h};
        cmd.color = kBarColor;
        cmd.node = this;
        list.add(std::move(cmd));
    };
    if (scrollsY() && low.y < 0) {
        // The bar is to the view as the view is to the content: 200 over 500 gives 80, with a
        // minimum so that long content keeps a visible bar. low.y < 0 also rules out a zero
        // divisor in the next step.
        float length = std::max(kBarMinLength, view.height * view.height / inner.height);
        float travelled = (offset.y - low.y) / -low.y;  // 0 at the top, 1 at the bottom
        bar(view.width - kBarWidth - kBarMargin, (view.height - length) * (1 - travelled), kBarWidth, length);
    }
    if (scrollsX() && low.x < 0) {
        float length = std::max(kBarMinLength, view.width * view.width / inner.width);
        float travelled = offset.x / low.x;  // 0 at the left, 1 at the right
        // The free track is the view width less the bar: with a view of 200 and a bar of 80,
        // halfway puts it at x = 60.
        bar((view.width - length) * travelled, kBarMargin, length, kBarWidth);
    }
}

}  // namespace engine
