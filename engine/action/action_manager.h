#pragma once
// Runs the actions of every node; an action started on a node that is not active waits.

#include <vector>

#include "engine/action/action.h"

namespace engine {

class ActionManager {
  public:
    void add(Action* action, Node* target);  // starts the action on the target
    void remove(Action* action);             // stops it
    void removeAll(Node* target);
    void removeByTag(Node* target, int tag);  // the first with that tag
    Action* getByTag(const Node* target, int tag) const;
    size_t count(const Node* target) const;
    void update(float dt);  // steps every action of an active node
    void clear();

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
