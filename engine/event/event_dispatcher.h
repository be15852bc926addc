#pragma once
// Delivers touches, keys and custom events to listeners. Listeners added or removed while an event is
// being delivered are safe: additions take part from the next event on, removals at once.

#include <functional>
#include <string>
#include <vector>

#include "engine/event/listeners.h"

namespace engine {

class EventDispatcher {
  public:
    void addListener(EventListener* listener, Node* node);    // bound to a node's drawing order
    void addListener(EventListener* listener, int priority);  // fixed priority, not 0
    // A keyboard listener bound to node that calls action when the back key is released.
    void addBackKeyListener(Node* node, std::function<void()> action);
    void removeListener(EventListener* listener);  // at once, even mid-delivery
    void removeListenersForNode(Node* node);       // every listener bound to the node
    void removeAll();                              // every listener (stage reset)
    size_t listenerCount() const;                  // registered listeners

    // One touch at a time: a began while one is down cancels it first.
    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point);                     // to the listeners that claimed it
    void touchEnded(Vec2 point);                     // to the claimers, then it is over
    void touchCancelled(Vec2 point);                 // the same, as a cancel
    bool touchActive() const { return touchDown_; }  // a touch is down
    // A touch beginning at point now would be dropped: a listener's node there has not settled yet.
    bool touchWouldBeHeld(Vec2 point) const;
    void keyPressed(int keyCode);   // to every keyboard listener
    void keyReleased(int keyCode);  // the same, key up
    // To the custom listeners of that name.
    void dispatchCustom(const std::string& name, void* data = nullptr);

  private:
    std::vector<Ptr<EventListener>> ordered(EventListener::Type type) const;
    static bool eligible(const EventListener* l);
    // The listener's node is shown around point and arrived too recently to take a new touch.
    static bool holdsTouchBack(const EventListener* l, Vec2 point);
    void deliverTouch(int phase, Vec2 point);

    std::vector<Ptr<EventListener>> listeners_;
    std::vector<Ptr<TouchListener>> claimed_;  // listeners that claimed the current touch, in claim order
    Touch touch_;
    bool touchDown_ = false;
};

}  // namespace engine
