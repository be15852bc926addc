#pragma once
// Event listeners. A listener is bound to a node (front-most node first) or has a fixed priority
// (negative before every node-bound listener, positive after).

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Node;

// One finger (the mouse on desktop), in design units.
struct Touch {
    Vec2 location;          // now
    Vec2 startLocation;     // where it began
    Vec2 previousLocation;  // at the previous move
    int id = 0;             // always 0: one touch at a time
    // Accessors of the same; the delta is the last move.
    Vec2 getLocation() const { return location; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

// Base of the listeners; the dispatcher registers them.
class EventListener : public Ref {
  public:
    enum class Type { Touch, Keyboard, Custom };  // the events it takes
    virtual Type type() const = 0;
    void setEnabled(bool on) { enabled_ = on; }        // a disabled listener gets nothing
    bool isEnabled() const { return enabled_; }        // default true
    Node* node() const { return node_; }               // bound node, or null for a fixed priority
    int fixedPriority() const { return priority_; }    // 0 when bound to a node
    bool isRegistered() const { return registered_; }  // added and not removed since

  private:
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int priority_ = 0;
    friend class EventDispatcher;
};

// One-by-one touches: only a listener whose began callback returns true gets that touch's moves and end.
class TouchListener : public EventListener {
  public:
    // Without callbacks.
    static Ptr<TouchListener> create() { return Ptr<TouchListener>(new TouchListener()); }
    Type type() const override { return Type::Touch; }
    std::function<bool(Touch*)> onTouchBegan;           // true claims the touch
    std::function<void(Touch*)> onTouchMoved;           // claimed touches only
    std::function<void(Touch*)> onTouchEnded;           // the finger lifted
    std::function<void(Touch*)> onTouchCancelled;       // the touch was taken away
    void setSwallowTouches(bool on) { swallow_ = on; }  // a claimed touch is hidden from those behind
    bool isSwallowTouches() const { return swallow_; }  // default false

  private:
    bool swallow_ = false;
};

// Device keys by key code; the back key is kKeyBack.
constexpr int kKeyBack = 6;
// The direction pad (arrow keys on a desktop keyboard).
constexpr int kKeyDpadUp = 19;
constexpr int kKeyDpadDown = 20;
constexpr int kKeyDpadLeft = 21;
constexpr int kKeyDpadRight = 22;
constexpr int kKeySpace = 62;  // the falling blocks' hard drop on a desktop keyboard
class KeyboardListener : public EventListener {
  public:
    // Without callbacks.
    static Ptr<KeyboardListener> create() { return Ptr<KeyboardListener>(new KeyboardListener()); }
    Type type() const override { return Type::Keyboard; }
    std::function<void(int keyCode)> onKeyPressed;   // key down
    std::function<void(int keyCode)> onKeyReleased;  // key up
};

// Events by name, carrying an optional pointer.
class CustomListener : public EventListener {
  public:
    // Listens for events called name.
    static Ptr<CustomListener> create(const std::string& name, std::function<void(void* data)> fn) {
        auto l = Ptr<CustomListener>(new CustomListener());
        l->name = name;
        l->onEvent = std::move(fn);
        return l;
    }
    Type type() const override { return Type::Custom; }
    std::string name;                         // the event it listens for
    std::function<void(void* data)> onEvent;  // gets the data passed with the event
};

}  // namespace engine
