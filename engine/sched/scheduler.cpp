/*
 * Keeps timers in one list, keyed by node and name, and marks them dead instead of erasing them,
 * because callbacks may add or remove timers while update walks the list. The sweep at the end of
 * update does the erasing. Targets are raw pointers, so a node's timers must be dead before it is
 * destroyed.
 */
#include "engine/sched/scheduler.h"

#include <algorithm>

#include "engine/node/node.h"

namespace engine {

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    for (auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Node* target, Callback cb, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    if (!target) return;
    // A live key keeps its callback, repeat count, delay and elapsed time.
    if (Timer* existing = find(target, key)) {
        existing->interval = interval;
        return;
    }
    auto t = std::make_unique<Timer>(Timer{target, key, std::move(cb), interval, repeat, delay});
    t->delayDone = delay <= 0;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = find(target, key)) t->dead = true;
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

size_t Scheduler::timerCount(const Node* target) const {
    return std::count_if(timers_.begin(), timers_.end(),
                         [&](auto& t) { return !t->dead && t->target == target; });
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Timers added by callbacks wait for the next frame.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        // This pointer stays valid when a callback grows the list, since each Timer has its own
        // allocation.
        Timer* t = timers_[i].get();
        if (t->dead || !t->target->isActive()) continue;
        Ptr<Node> keep(t->target);  // the callback may remove its own node
        auto fire = [&](float passed) {
            Callback cb = t->callback;  // the timer may be replaced while it runs
            cb(passed);
            ++t->fired;
            if (t->repeat != kRepeatForever && t->fired > t->repeat) t->dead = true;
        };
        if (t->interval <= 0 && t->delayDone) {
            fire(dt);
            continue;
        }
        t->elapsed += dt;
        if (!t->delayDone) {
            if (t->elapsed < t->delay) continue;
            // The remainder counts towards the next interval: delay 0.5 with a step of 0.6 leaves
            // 0.1.
            t->elapsed -= t->delay;
            t->delayDone = true;
            fire(t->interval > 0 ? t->interval : static_cast<float>(t->delay));
            if (t->interval <= 0) continue;
        }
        // Interval 0.1 with 0.25 elapsed fires twice and keeps 0.05. The conditions are tested
        // again each round because the callback may unschedule the timer, deactivate the node or
        // set the interval to 0.
        while (!t->dead && t->interval > 0 && t->elapsed >= t->interval && t->target->isActive()) {
            t->elapsed -= t->interval;
            fire(t->interval);
        }
    }
    updating_ = false;
    std::erase_if(timers_, [](auto& t) { return t->dead; });
}

void Scheduler::clear() {
    // Emptying the list here would pull it from under update's loop.
    if (updating_) {
        for (auto& t : timers_) t->dead = true;
    } else {
        timers_.clear();
    }
}

}  // namespace engine
