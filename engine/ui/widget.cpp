#include "engine/ui/widget.h"

#include <utility>

#include "engine/stage/stage.h"
#include "engine/ui/drag_surface.h"

namespace engine {

Ptr<Widget> Widget::create() {
    return makeNode<Widget>();
}

bool Widget::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Widget::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    if (on) {
        registerListener();
    } else {
        if (listener_) Stage::instance().events().removeListener(listener_);
        dropTouch();
    }
}

void Widget::setEnabled(bool on) {
    enabled_ = on;
    if (!on) dropTouch();
}

void Widget::setBright(bool on) {
    bright_ = on;
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_) listener_->setSwallowTouches(on);
}

void Widget::onExit() {
    dropTouch();  // a widget taken off the stage mid-touch comes back unpressed
    Node::onExit();
}

void Widget::onEnter() {
    Node::onEnter();
    // Clean-up drops the listener; a widget that comes back registers it again.
    registerListener();
}

void Widget::registerListener() {
    if (!touchEnabled_ || !isRunning()) return;
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->onTouchBegan = [this](Touch* t) { return began(t); };
        listener_->onTouchMoved = [this](Touch* t) { moved(t); };
        listener_->onTouchEnded = [this](Touch* t) { ended(t, false); };
        listener_->onTouchCancelled = [this](Touch* t) { ended(t, true); };
    }
    listener_->setSwallowTouches(swallow_);
    if (!listener_->isRegistered()) Stage::instance().events().addListener(listener_, this);
}

bool Widget::hitsPoint(Vec2 world) const {
    return hitTest(world) && withinClipping(world);
}

bool Widget::acceptsTouchAt(Vec2 world) const {
    if (!touchEnabled_ || !enabled_ || !isShown()) return false;
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<const Widget*>(n);
        if (w && !w->enabled_) return false;
    }
    return hitsPoint(world);
}

DragSurface* Widget::relayTarget(Vec2 world) {
    return DragSurface::enclosing(this, world);
}

bool Widget::began(Touch* t) {
    if (!acceptsTouchAt(t->location)) return false;
    Ptr<Widget> self(this);  // a listener may drop the last other owner
    tracking_ = true;
    handedOver_ = false;
    relay_ = relayTarget(t->location);
    relayKeep_ = relay_ ? relay_->surfaceNode() : nullptr;
    if (relay_) relay_->relayBegan(*t);
    touchStarted(*t);
    pressed_ = true;
    report(TouchPhase::Began);
    return true;
}

void Widget::moved(Touch* t) {
    if (!tracking_) return;
    Ptr<Widget> self(this);
    if (relay_ && relay_->relayMoved(*t)) {
        // The drag belongs to the surface now: this widget's press is over.
        if (!handedOver_) {
            handedOver_ = true;
            pressed_ = false;
            report(TouchPhase::Cancelled);
        }
        return;
    }
    touchMovedOn(*t);
    pressed_ = hitsPoint(t->location);
    report(TouchPhase::Moved);
}

void Widget::ended(Touch* t, bool cancelled) {
    if (!tracking_) return;
    Ptr<Widget> self(this);
    tracking_ = false;
    endRelay();
    if (handedOver_) return;
    touchFinished(*t);
    // Hidden or disabled while held: the release no longer counts as a tap.
    bool inside = !cancelled && acceptsTouchAt(t->location);
    pressed_ = false;
    if (!inside) return report(TouchPhase::Cancelled);
    report(TouchPhase::Ended);
    if (!isRunning()) return;  // the Ended handler took the widget off the stage
    if (click_ && !clickSuppressed()) {
        auto call = click_;  // the listener may replace itself
        call(this);
    }
}

void Widget::dropTouch() {
    tracking_ = false;
    handedOver_ = false;
    endRelay();
    pressed_ = false;
}

void Widget::endRelay() {
    DragSurface* relay = std::exchange(relay_, nullptr);
    Ptr<Node> keep = std::move(relayKeep_);  // the surface lives through its own end
    if (relay) relay->relayEnded();
}

void Widget::report(TouchPhase phase) {
    if (!touch_) return;
    auto call = touch_;
    call(this, phase);
}

}  // namespace engine
