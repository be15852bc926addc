#pragma once
// Base of the UI widgets: a node that can take touches. A touch-enabled widget owns one swallowing touch
// listener bound to itself; it claims a touch that begins inside its own rectangle while it, its
// ancestors and every clipping ancestor's rectangle allow it, then reports the touch's phases and a click.

#include <functional>

#include "engine/event/listeners.h"
#include "engine/node/node.h"

namespace engine {

class DragSurface;

// The phases a widget reports to its touch listener.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Widget : public Node {
  public:
    using ClickListener = std::function<void(Node* sender)>;                         // a tap released inside
    using TouchPhaseListener = std::function<void(Node* sender, TouchPhase phase)>;  // every phase

    static Ptr<Widget> create();  // a bare widget: a rectangle that can take touches
    bool init() override;         // anchor (0.5, 0.5), not touch-enabled
    const char* kind() const override { return "widget"; }  // kind name for tree dumps

    // Touch state. Claims need touch-enabled, enabled, shown, and every widget ancestor enabled.
    void setTouchEnabled(bool on);  // registers or drops the listener; dropping ends a held touch silently
    bool isTouchEnabled() const { return touchEnabled_; }  // the listener is registered (on the stage)
    void setEnabled(bool on);  // a disabled widget claims nothing; disabling ends a held touch silently
    bool isEnabled() const { return enabled_; }  // default true
    void setBright(bool on);                     // false: the widget shows its disabled look
    bool isBright() const { return bright_; }    // default true
    void setSwallowTouches(bool on);  // default true: a claimed touch is hidden from widgets behind
    bool isSwallowTouches() const { return swallow_; }  // default true
    bool isPressed() const { return pressed_; }         // a claimed touch is down inside the widget

    // Listeners; a new one replaces the old, null removes it.
    void setClickListener(ClickListener listener) { click_ = std::move(listener); }  // after Ended, on stage
    void setTouchListener(TouchPhaseListener listener) { touch_ = std::move(listener); }  // each phase

    // The world point lies in this widget's rectangle and in the rectangle of every clipping ancestor.
    bool hitsPoint(Vec2 world) const;
    // Whether a touch beginning at the world point would be claimed here.
    bool acceptsTouchAt(Vec2 world) const;
    // Children outside this widget's rectangle are cut off (and cannot be touched there).
    bool clipsChildren() const override { return false; }

    void onEnter() override;  // registers the listener again after a clean-up
    void onExit() override;   // forgets a touch held when the widget leaves the stage

  protected:
    // Hooks around a claimed touch, for kinds with their own touch behaviour.
    virtual void touchStarted(const Touch& touch) {}
    virtual void touchMovedOn(const Touch& touch) {}
    virtual void touchFinished(const Touch& touch) {}
    virtual bool clickSuppressed() const { return false; }  // the release reports Ended but no click
    virtual DragSurface* relayTarget(Vec2 world);           // where a touch claimed here is relayed

  private:
    void registerListener();
    bool began(Touch* touch);
    void moved(Touch* touch);
    void ended(Touch* touch, bool cancelled);
    void report(TouchPhase phase);
    void dropTouch();
    void endRelay();

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool swallow_ = true;
    bool pressed_ = false;
    bool tracking_ = false;    // this widget claimed the current touch
    bool handedOver_ = false;  // a drag surface took the current touch over

    DragSurface* relay_ = nullptr;  // the surface the current touch is relayed to
    Ptr<Node> relayKeep_;           // keeps it alive meanwhile
    Ptr<TouchListener> listener_;
    ClickListener click_;
    TouchPhaseListener touch_;
};

}  // namespace engine
