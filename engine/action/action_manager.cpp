/*
 * Keeps one flat list of running actions and steps those whose node is active. Stopping an action
 * only marks its entry dead, and update erases dead entries after its loop, so callbacks can add
 * or stop actions while it runs. Entries own their actions but hold nodes by plain pointer, so a
 * node's actions must be removed before it goes away.
 */
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/node/node.h"

namespace engine {

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    // One action object drives one node: an action already running elsewhere runs as a fresh copy.
    Ptr<Action> run = action->getTarget() ? action->clone() : Ptr<Action>(action);
    entries_.push_back({run, target});
    run->startWithTarget(target);
}

void ActionManager::remove(Action* action) {
    for (auto& e : entries_) {
        // Matches the object itself, so a copy made by add is not found through the original
        // pointer.
        if (!e.dead && e.action.get() == action) {
            e.dead = true;
            e.action->stop();
        }
    }
}

void ActionManager::removeAll(Node* target) {
    // Indexes stay valid if stop() leads to an add that moves the vector, and the local pointer
    // keeps the action alive during the call.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].dead && entries_[i].target == target) {
            entries_[i].dead = true;
            Ptr<Action> a = entries_[i].action;
            a->stop();
        }
    }
}

void ActionManager::removeByTag(Node* target, int tag) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto& e = entries_[i];
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            e.dead = true;
            Ptr<Action> a = e.action;
            a->stop();
            return;
        }
    }
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::count(const Node* target) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](auto& e) { return !e.dead && e.target == target; });
}

void ActionManager::update(float dt) {
    updating_ = true;
    const size_t n = entries_.size();  // actions started meanwhile wait for the next step
    for (size_t i = 0; i < n; ++i) {
        // Dead is tested first, because a dead entry's node may no longer exist.
        if (entries_[i].dead || !entries_[i].target->isActive()) continue;
        Ptr<Action> action = entries_[i].action;
        // Holds the node through the step, which may remove it from its parent, as removeSelf
        // does.
        Ptr<Node> keep(entries_[i].target);
        action->step(dt);
        // The step may already have marked this entry dead, so the flag is read again.
        if (!entries_[i].dead && action->isDone()) {
            entries_[i].dead = true;
            action->stop();
        }
    }
    updating_ = false;
    std::erase_if(entries_, [](auto& e) { return e.dead; });
}

void ActionManager::clear() {
    for (auto& e : entries_) e.dead = true;
    // While update is indexing the list, entries are only marked; update erases them when its loop
    // ends.
    if (!updating_) entries_.clear();
}

}  // namespace engine
