/*
 * Keeps the registered listeners and hands them touches, keys and named events. Each dispatch
 * takes a sorted snapshot from ordered() and asks eligible() again just before each callback, so a
 * handler may add, remove or disable listeners while it runs. One touch is tracked at a time:
 * touchBegan collects the listeners that accept it in claimed_, and later moves, the end or a
 * cancel go to those alone.
 */
#include "engine/event/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/node/scene.h"
#include "engine/stage/stage.h"

namespace engine {

void EventDispatcher::addListener(EventListener* l, Node* node) {
    if (!l || !node || l->registered_) return;
    l->node_ = node;
    l->priority_ = 0;
    l->registered_ = true;
    listeners_.push_back(Ptr<EventListener>(l));
}

void EventDispatcher::addBackKeyListener(Node* node, std::function<void()> action) {
    auto keys = KeyboardListener::create();
    keys->onKeyReleased = [action = std::move(action)](int code) {
        if (code == kKeyBack && action) action();
    };
    addListener(keys, node);
}

void EventDispatcher::addListener(EventListener* l, int priority) {
    if (!l || l->registered_) return;
    l->node_ = nullptr;
    // Zero is stored as 1, so a fixed listener given 0 ties with those of priority 1 and runs
    // after the node-bound ones.
    l->priority_ = priority == 0 ? 1 : priority;
    l->registered_ = true;
    listeners_.push_back(Ptr<EventListener>(l));
}

void EventDispatcher::removeListener(EventListener* l) {
    if (!l) return;
    // Cleared before the erase, which may drop the last reference. A running snapshot or claimed_
    // can still hold the listener, and eligible() then skips it.
    l->registered_ = false;
    std::erase_if(listeners_, [&](auto& p) { return p.get() == l; });
}

void EventDispatcher::removeListenersForNode(Node* node) {
    for (auto& l : listeners_)
        if (l->node_ == node) l->registered_ = false;
    std::erase_if(listeners_, [&](auto& p) { return p->node_ == node; });
    std::erase_if(claimed_, [&](auto& p) { return p->node_ == node; });
}

void EventDispatcher::removeAll() {
    for (auto& l : listeners_) l->registered_ = false;
    listeners_.clear();
    claimed_.clear();
}

size_t EventDispatcher::listenerCount() const {
    return listeners_.size();
}

bool EventDispatcher::eligible(const EventListener* l) {
    if (!l->isRegistered() || !l->isEnabled()) return false;
    return !l->node() || l->node()->isActive();
}

bool EventDispatcher::holdsTouchBack(const EventListener* l, Vec2 p) {
    const Node* n = l->node();
    if (!n || !n->isShown() || n->hasSettled()) return false;
    // A 100 by 50 node shifted to (200, 100) holds touches from (200, 100) to (300, 150), edges
    // included. A rotated node holds its whole axis-aligned bounds.
    Size s = n->getContentSize();
    // A node without an extent of its own may take touches anywhere.
    if (!(s.width > 0 && s.height > 0)) return true;
    return n->nodeToWorldTransform().applyRect(Rect(0, 0, s.width, s.height)).containsPoint(p);
}

// Asks the question without calling any handler, so listeners behind one that would swallow the
// touch count too.
bool EventDispatcher::touchWouldBeHeld(Vec2 p) const {
    for (auto& base : ordered(EventListener::Type::Touch)) {
        auto* l = static_cast<TouchListener*>(base.get());
        if (eligible(l) && l->onTouchBegan && holdsTouchBack(l, p)) return true;
    }
    return false;
}

// Fixed negative priorities, then node-bound listeners front-most first, then fixed positive ones.
std::vector<Ptr<EventListener>> EventDispatcher::ordered(EventListener::Type type) const {
    // Numbers the running scene's nodes in draw order. A parent with children at z -1 and 2 gives
    // 0 to the first child, 1 to itself and 2 to the other. The walk relies on children being
    // sorted by z.
    std::unordered_map<const Node*, int> drawIndex;
    if (Node* scene = Stage::instance().getRunningScene()) {
        int counter = 0;
        std::function<void(const Node*)> walk = [&](const Node* n) {
            // Children with negative z draw before their parent.
            const auto& kids = n->getChildren();
            size_t i = 0;
            for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i].get());
            drawIndex[n] = counter++;
            for (; i < kids.size(); ++i) walk(kids[i].get());
        };
        walk(scene);
    }
    std::vector<Ptr<EventListener>> out;
    for (auto& l : listeners_)
        if (l->type() == type) out.push_back(l);
    // Sorts by group, then within it: fixed -5 gives (0, -5), a node drawn seventh from zero (1,
    // -7), fixed 3 (2, 3). Nodes outside the scene rank with the rearmost one, and ties keep
    // registration order.
    auto rank = [&](const EventListener* l) {
        if (!l->node()) return std::pair<int, int>(l->fixedPriority() < 0 ? 0 : 2, l->fixedPriority());
        auto it = drawIndex.find(l->node());
        return std::pair<int, int>(1, it == drawIndex.end() ? 0 : -it->second);
    };
    std::stable_sort(out.begin(), out.end(), [&](auto& a, auto& b) { return rank(a.get()) < rank(b.get()); });
    return out;
}

void EventDispatcher::touchBegan(Vec2 p) {
    // A second press first cancels the touch in progress at its last location, while touch_ and
    // claimed_ still describe it.
    if (touchDown_) touchCancelled(touch_.location);
    touchDown_ = true;
    touch_ = Touch{p, p, p, 0};
    claimed_.clear();
    for (auto& base : ordered(EventListener::Type::Touch)) {
        auto* l = static_cast<TouchListener*>(base.get());
        if (!eligible(l) || !l->onTouchBegan) continue;
        // The touch belongs to the screen it began on: one that has only just arrived, and everything
        // behind it, gets none of it.
        if (holdsTouchBack(l, p)) break;
        Ptr<EventListener> keep = base;
        if (l->onTouchBegan(&touch_)) {
            claimed_.push_back(Ptr<TouchListener>(l));
            if (l->isSwallowTouches()) break;
        }
    }
}

// Phase 0 is a move, 1 the end, 2 a cancel. The state is reset and the claimants copied before any
// callback, so a handler can begin a new touch or clear the listeners without disturbing this
// loop.
void EventDispatcher::deliverTouch(int phase, Vec2 p) {
    if (!touchDown_) return;
    touch_.previousLocation = touch_.location;
    touch_.location = p;
    auto claimed = claimed_;
    if (phase != 0) {
        touchDown_ = false;
        claimed_.clear();
    }
    for (auto& l : claimed) {
        if (!eligible(l.get())) continue;
        auto& fn = phase == 0 ? l->onTouchMoved : phase == 1 ? l->onTouchEnded : l->onTouchCancelled;
        if (fn) {
            // Calls a copy, so a handler that replaces its own callback does not destroy the
            // function being run.
            auto call = fn;
            call(&touch_);
        }
    }
}

void EventDispatcher::touchMoved(Vec2 p) {
    deliverTouch(0, p);
}
void EventDispatcher::touchEnded(Vec2 p) {
    deliverTouch(1, p);
}
void EventDispatcher::touchCancelled(Vec2 p) {
    deliverTouch(2, p);
}

void EventDispatcher::keyPressed(int code) {
    // Keys are not swallowed: each eligible listener with a handler gets the code.
    for (auto& base : ordered(EventListener::Type::Keyboard)) {
        auto* l = static_cast<KeyboardListener*>(base.get());
        if (eligible(l) && l->onKeyPressed) {
            auto call = l->onKeyPressed;
            call(code);
        }
    }
}

void EventDispatcher::keyReleased(int code) {
    for (auto& base : ordered(EventListener::Type::Keyboard)) {
        auto* l = static_cast<KeyboardListener*>(base.get());
        if (eligible(l) && l->onKeyReleased) {
            auto call = l->onKeyReleased;
            call(code);
        }
    }
}

void EventDispatcher::dispatchCustom(const std::string& name, void* data) {
    for (auto& base : ordered(EventListener::Type::Custom)) {
        auto* l = static_cast<CustomListener*>(base.get());
        if (eligible(l) && l->name == name && l->onEvent) {
            auto call = l->onEvent;
            call(data);
        }
    }
}

}  // namespace engine
