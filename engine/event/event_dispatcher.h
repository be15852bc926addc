#pragma once
// Delivers touches, keys and custom events to listeners. Listeners added or removed while an event is
// being delivered are safe: additions take part from the next event on, removals at once.

#include <string>
#include <vector>

#include "engine/event/listeners.h"

namespace engine {

class EventDispatcher {
  public:
    void addListener(EventListener* listener, Node* node);    // bound to a node's drawing order
    void addListener(EventListener* listener, int priority);  // fixed priority, not 0
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);  // every listener bound to the node
    void removeAll();
    size_t listenerCount() const;

    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point);
    void touchEnded(Vec2 point);
    void touchCancelled(Vec2 point);
    bool touchActive() const { return touchDown_; }
    void keyPressed(int keyCode);
    void keyReleased(int keyCode);
    void dispatchCustom(const std::string& name, void* data = nullptr);

  private:
    std::vector<Ptr<EventListener>> ordered(EventListener::Type type) const;
    static bool eligible(const EventListener* l);
    void deliverTouch(int phase, Vec2 point);

    std::vector<Ptr<EventListener>> listeners_;
    std::vector<Ptr<TouchListener>> claimed_;  // listeners that claimed the current touch, in claim order
    Touch touch_;
    bool touchDown_ = false;
};

}  // namespace engine
