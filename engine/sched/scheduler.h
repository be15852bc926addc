#pragma once
// Keyed timers of nodes. An interval timer fires once per interval that has elapsed, carrying the
// remainder, and passes the interval as its dt; interval 0 fires every frame with the frame's dt.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
  public:
    using Callback = std::function<void(float)>;            // gets the dt
    static constexpr unsigned kRepeatForever = 0xFFFFFFFE;  // repeat count without end

    // Fires repeat + 1 times (kRepeatForever: until unscheduled), the first after delay + interval
    // when delay is 0, else after delay. Scheduling a key the node already has updates its interval.
    void schedule(Node* target, Callback cb, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(Node* target, const std::string& key);               // it never fires again
    void unscheduleAll(Node* target);                                    // every timer of the node
    bool isScheduled(const Node* target, const std::string& key) const;  // the key is live
    size_t timerCount(const Node* target) const;                         // live timers of the node
    void update(float dt);  // runs every live timer whose target is active
    void clear();           // forgets every timer (stage reset)

  private:
    struct Timer {
        Node* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned repeat;
        float delay;
        double elapsed = 0;
        unsigned fired = 0;
        bool delayDone = false;
        bool dead = false;
    };
    Timer* find(const Node* target, const std::string& key) const;
    std::vector<std::unique_ptr<Timer>> timers_;
    bool updating_ = false;
};

}  // namespace engine
