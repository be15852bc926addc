#pragma once
// Runs the actions of every node; an action started on a node that is not active waits.

#include <vector>

#include "engine/action/action.h"

namespace engine {

class ActionManager {
  public:
    void add(Action* action, Node* target);               // starts the action on the target
    void remove(Action* action);                          // stops it
    void removeAll(Node* target);                         // stops every action of the node
    void removeByTag(Node* target, int tag);              // the first with that tag
    Action* getByTag(const Node* target, int tag) const;  // the first running one with that tag, or null
    size_t count(const Node* target) const;               // running actions of the node
    void update(float dt);                                // steps every action of an active node
    void clear();                                         // forgets every action (stage reset)

  private:
    struct Entry {
        Ptr<Action> action;
        Node* target;
        bool dead = false;
    };
    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace engine
