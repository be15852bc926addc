/*
 * Builds the actions that change a node over time: timed property changes, callbacks, and
 * containers that run other actions. The factory functions at the end wrap these hidden classes in
 * Ptr<Action>. A runner calls startWithTarget(), which captures the node's state, then step() with
 * frame times; step() turns elapsed time into progress from 0 to 1 and hands it to update().
 * Containers drive their children through update() and stop(), not step(), so a child must give
 * the right result from progress alone. A callback may remove the node in mid-run, so containers
 * test target_ again after running a child.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/action.h"
#include "engine/node/node.h"
#include "engine/node/sprite.h"

namespace engine {

// Progress is clamped at 1, and done_ is set only after update(1) has run, so the final state is
// applied before the action counts as done. A duration of zero or less completes on the first
// step, which also avoids dividing by zero.
void Action::step(float dt) {
    elapsed_ += dt;
    float t = duration_ <= 0 ? 1.f : static_cast<float>(std::min(1.0, elapsed_ / duration_));
    update(t);
    if (t >= 1.f) done_ = true;
}

// Null means "cannot be reversed". Containers pass it upward, so one such child makes the whole
// composite irreversible.
Ptr<Action> Action::reverse() const {
    return nullptr;
}

namespace {

// Time differences below this are rounding, not time: a child ending within it has ended.
constexpr double kTimeEpsilon = 1e-6;

// Returns b itself at the end, because a + (b - a) can miss b by a rounding error and leave a node
// just off its target.
float lerp(float a, float b, float t) {
    return t >= 1 ? b : a + (b - a) * t;
}
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

template <class T>
Ptr<Action> make(T* a) {
    return Ptr<Action>(a);
}

// A move to drives the node to its target. A move by adds its own progress to wherever the node is, so
// other moves and direct position changes meanwhile add up with it instead of being overwritten.
class MoveAction : public Action {
  public:
    // For a relative move value_ is an offset, otherwise it is the destination.
    MoveAction(float d, Vec2 v, bool relative) : value_(v), relative_(relative) { duration_ = d; }
    void startWithTarget(Node* n) override {
        Action::startWithTarget(n);
        // The start is read here and not in the constructor, so an action waiting in a sequence
        // begins from wherever the earlier ones left the node.
        from_ = n->getPosition();
        to_ = relative_ ? from_ + value_ : value_;
        previous_ = from_;
    }
    void update(float t) override {
        if (!relative_) return target_->setPosition(lerp(from_, to_, t));
        // What moved the node since the last step shifts this move's start.
        from_ = from_ + (target_->getPosition() - previous_);
        // previous_ must hold exactly what this move last set, or the next step would take its own
        // progress for outside movement. Example: a move by (100, 0) from (0, 0) sets (50, 0) at t
        // = 0.5. If something else then shifts the node to (50, 10), from_ becomes (0, 10) and t =
        // 0.75 gives (75, 10).
        previous_ = t >= 1 ? from_ + value_ : from_ + value_ * t;
        target_->setPosition(previous_);
    }
    Ptr<Action> clone() const override { return make(new MoveAction(duration_, value_, relative_)); }
    // An offset can be negated, but an absolute move doesn't know where it will start, so it has
    // no reverse.
    Ptr<Action> reverse() const override {
        return relative_ ? make(new MoveAction(duration_, value_ * -1.f, true)) : nullptr;
    }

  private:
    Vec2 value_, from_, to_, previous_;
    bool relative_;
};

// Relative factors multiply the scale found at start: a node at 2 scaled by 1.5 ends at 3. Unlike
// a relative move, each step writes an absolute value, so scale changes made by others meanwhile
// are overwritten.
class ScaleAction : public Action {
  public:
    ScaleAction(float d, float sx, float sy, bool relative) : sx_(sx), sy_(sy), relative_(relative) {
        duration_ = d;
    }
    void startWithTarget(Node* n) override {
        Action::startWithTarget(n);
        fromX_ = n->getScaleX(), fromY_ = n->getScaleY();
        toX_ = relative_ ? fromX_ * sx_ : sx_;
        toY_ = relative_ ? fromY_ * sy_ : sy_;
    }
    void update(float t) override { target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t)); }
    Ptr<Action> clone() const override { return make(new ScaleAction(duration_, sx_, sy_, relative_)); }
    // The reverse of a factor is its reciprocal: scaling by 0.5 is undone by scaling by 2.
    Ptr<Action> reverse() const override {
        return relative_ ? make(new ScaleAction(duration_, 1 / sx_, 1 / sy_, true)) : nullptr;
    }

  private:
    float sx_, sy_, fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
    bool relative_;
};

// Angles are interpolated as plain numbers with no wrap at a full turn, so going from 350 to 10
// turns back through 180 rather than taking the short way.
class RotateAction : public Action {
  public:
    RotateAction(float d, float deg, bool relative) : deg_(deg), relative_(relative) { duration_ = d; }
    void startWithTarget(Node* n) override {
        Action::startWithTarget(n);
        from_ = n->getRotation();
        to_ = relative_ ? from_ + deg_ : deg_;
    }
    void update(float t) override { target_->setRotation(lerp(from_, to_, t)); }
    Ptr<Action> clone() const override { return make(new RotateAction(duration_, deg_, relative_)); }
    Ptr<Action> reverse() const override {
        return relative_ ? make(new RotateAction(duration_, -deg_, true)) : nullptr;
    }

  private:
    float deg_, from_ = 0, to_ = 0;
    bool relative_;
};

// Fades from the opacity the node has at start, so a fade in on a half-visible node continues from
// there and doesn't jump to 0. The kind has no effect on the fade itself; it only tells reverse()
// what the opposite is.
class FadeAction : public Action {
  public:
    FadeAction(float d, uint8_t to, int kind) : to_(to), kind_(kind) {
        duration_ = d;
    }  // kind: 0 to, 1 in, 2 out
    void startWithTarget(Node* n) override {
        Action::startWithTarget(n);
        from_ = n->getOpacity();
    }
    void update(float t) override {
        // The interpolation runs in float and is rounded, not truncated: 255 to 0 at t = 0.5 gives
        // 127.5, stored as 128.
        target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(float(from_), float(to_), t))));
    }
    Ptr<Action> clone() const override { return make(new FadeAction(duration_, to_, kind_)); }
    Ptr<Action> reverse() const override {
        if (kind_ == 1) return make(new FadeAction(duration_, 0, 2));
        if (kind_ == 2) return make(new FadeAction(duration_, 255, 1));
        return nullptr;
    }

  private:
    uint8_t to_, from_ = 255;
    int kind_;
};

class BlinkAction : public Action {
  public:
    // At least one blink, since update() divides by times_.
    BlinkAction(float d, int times) : times_(std::max(1, times)) { duration_ = d; }
    void startWithTarget(Node* n) override {
        Action::startWithTarget(n);
        original_ = n->isVisible();
    }
    void update(float t) override {
        if (t >= 1) {
            target_->setVisible(original_);
            return;
        }
        // Each blink takes an equal slice of the progress, hidden in its first half and visible in
        // its second. With two blinks a slice is 0.5: t = 0.1 is hidden, t = 0.3 visible, and t =
        // 0.6 hidden again.
        float slice = 1.f / times_;
        float m = std::fmod(t, slice);
        target_->setVisible(m > slice / 2);
    }
    // Puts back the visibility found at start, so a blink cut short in its hidden half doesn't
    // leave the node invisible.
    void stop() override {
        if (target_) target_->setVisible(original_);
        Action::stop();
    }
    Ptr<Action> clone() const override { return make(new BlinkAction(duration_, times_)); }
    Ptr<Action> reverse() const override { return clone(); }

  private:
    int times_;
    bool original_ = true;
};

// Contributes nothing but its duration, which in a sequence moves the start of the later children
// back.
class DelayAction : public Action {
  public:
    explicit DelayAction(float d) { duration_ = d; }
    Ptr<Action> clone() const override { return make(new DelayAction(duration_)); }
    Ptr<Action> reverse() const override { return clone(); }
};

// Runs children back to back on absolute progress, so time left over by one child goes to the next.
class SequenceAction : public Action {
  public:
    explicit SequenceAction(std::vector<Ptr<Action>> list) : list_(std::move(list)) {
        for (auto& a : list_) duration_ += a->getDuration();
    }
    // Children aren't started here. Each starts when its turn comes, so it captures the node as
    // the previous children left it. Resetting the states lets an enclosing repeat run the
    // sequence again.
    void startWithTarget(Node* n) override {
        Action::startWithTarget(n);
        state_.assign(list_.size(), 0);
    }
    // Stepped on its own clock, so no rounding through a progress fraction can miss a child's end.
    void step(float dt) override {
        elapsed_ += dt;
        bool finished = elapsed_ + kTimeEpsilon >= duration_;
        advanceTo(finished ? duration_ : elapsed_, finished);
        if (finished) done_ = true;
    }
    // The route taken when another container drives this sequence: progress is turned back into
    // seconds, and full progress forces every child to its end.
    void update(float t) override { advanceTo(t >= 1 ? duration_ : double(t) * duration_, t >= 1); }
    // Only the running child needs stopping: finished ones were stopped in advanceTo() and waiting
    // ones were never started. The size test covers a sequence stopped before it was started, when
    // state_ is still empty.
    void stop() override {
        for (size_t i = 0; i < list_.size(); ++i)
            if (i < state_.size() && state_[i] == 1) list_[i]->stop();
        Action::stop();
    }
    Ptr<Action> clone() const override {
        std::vector<Ptr<Action>> copy;
        for (auto& a : list_) copy.push_back(a->clone());
        return make(new SequenceAction(std::move(copy)));
    }
    // Reverses each child and the order they run in, so the last change is undone first.
    Ptr<Action> reverse() const override {
        std::vector<Ptr<Action>> rev;
        for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
            Ptr<Action> r = (*it)->reverse();
            if (!r) return nullptr;
            rev.push_back(r);
        }
        return make(new SequenceAction(std::move(rev)));
    }

  private:
    // Walks the children with start as the sum of the durations before each one. Example: for
    // children of 1 s, 0 s and 2 s at now = 1.5, the first is completed, the second runs, and the
    // third gets (1.5 - 1) / 2 = 0.25. A long frame can thus pass several children, and each still
    // gets its start, its update(1) and its stop, in order.
    void advanceTo(double now, bool finished) {
        double start = 0;
        for (size_t i = 0; i < list_.size(); ++i) {
            Action* a = list_[i].get();
            double end = start + a->getDuration();
            bool reached = now + kTimeEpsilon >= start;
            // A child with no duration runs as soon as its start is reached. A timed child waits
            // until the clock is really past its start, which keeps the progress computed below
            // above zero. When the sequence is finished neither test may hold a child back.
            if (!reached || (now <= start && a->getDuration() > 0 && !finished)) break;
            if (!target_) return;  // an earlier child removed the node
            if (state_[i] == 0) {
                a->startWithTarget(target_);
                state_[i] = 1;
            }
            if (state_[i] == 1) {
                if (now + kTimeEpsilon >= end || finished) {
                    // The child's exact end state is applied before it is stopped and before the
                    // next child starts and reads the node.
                    a->update(1);
                    a->stop();
                    state_[i] = 2;
                } else {
                    a->update(static_cast<float>((now - start) / a->getDuration()));
                    break;
                }
            }
            start = end;
        }
    }
    std::vector<Ptr<Action>> list_;
    std::vector<int> state_;  // 0 waiting, 1 running, 2 finished
};

// Runs its children side by side. It lasts as long as the longest child, and the shorter ones are
// finished and stopped on the way.
class SpawnAction : public Action {
  public:
    explicit SpawnAction(std::vector<Ptr<Action>> list) : list_(std::move(list)) {
        for (auto& a : list_) duration_ = std::max(duration_, a->getDuration());
    }
    void startWithTarget(Node* n) override {
        Action::startWithTarget(n);
        finished_.assign(list_.size(), false);
        for (auto& a : list_) a->startWithTarget(n);
    }
    void update(float t) override {
        for (size_t i = 0; i < list_.size(); ++i) {
            if (finished_[i] || !target_) continue;
            Action* a = list_[i].get();
            // Rescales shared progress to the child's own length. With children of 1 s and 4 s, t
            // = 0.25 is one second in: the first gets 1 and ends, the second gets 0.25.
            float local = a->getDuration() <= 0 ? 1.f : std::min(1.f, t * duration_ / a->getDuration());
            // At the end each remaining child is forced to 1, whatever rounding the division left.
            if (t >= 1) local = 1;
            a->update(local);
            if (local >= 1) {
                // A finished child gets no further updates, so it doesn't keep writing its end
                // value over later changes to the node.
                a->stop();
                finished_[i] = true;
            }
        }
    }
    // Stops just the children that update() hasn't already stopped. Before the first start
    // finished_ is empty and no child is touched.
    void stop() override {
        for (size_t i = 0; i < list_.size(); ++i)
            if (i < finished_.size() && !finished_[i]) list_[i]->stop();
        Action::stop();
    }
    Ptr<Action> clone() const override {
        std::vector<Ptr<Action>> copy;
        for (auto& a : list_) copy.push_back(a->clone());
        return make(new SpawnAction(std::move(copy)));
    }
    Ptr<Action> reverse() const override {
        std::vector<Ptr<Action>> rev;
        for (auto& a : list_) {
            Ptr<Action> r = a->reverse();
            if (!r) return nullptr;
            rev.push_back(r);
        }
        return make(new SpawnAction(std::move(rev)));
    }

  private:
    std::vector<Ptr<Action>> list_;
    std::vector<bool> finished_;
};

// Runs one inner action again and again, restarting the same object for each cycle. A counted
// repeat works out how many cycles should be complete by now; an endless one keeps the time within
// the current cycle in innerElapsed_.
class RepeatAction : public Action {
  public:
    RepeatAction(Ptr<Action> inner, unsigned times, bool forever)
        : inner_(std::move(inner)), times_(std::max(1u, times)), forever_(forever) {
        // An endless repeat has no length to report, so it carries 0. step() therefore handles it
        // apart from the counted case.
        duration_ = forever_ ? 0 : inner_->getDuration() * times_;
    }
    void startWithTarget(Node* n) override {
        Action::startWithTarget(n);
        cycle_ = 0;
        innerElapsed_ = 0;
        inner_->startWithTarget(n);
    }
    void step(float dt) override {
        if (!forever_) {
            // Cycles counted on the repeat's own clock, as for sequences.
            elapsed_ += dt;
            bool finished = elapsed_ + kTimeEpsilon >= duration_;
            double d = inner_->getDuration();
            // Elapsed time as a number of cycles: with an inner action of 0.5 s, 1.25 s is 2.5,
            // meaning two full cycles and the third half done. An inner action without duration
            // gets all its cycles in one step.
            advanceTo(finished || d <= 0 ? double(times_) : (elapsed_ + kTimeEpsilon) / d);
            if (finished) done_ = true;
            return;
        }
        // Forever: run the inner action on its own time, restarting it with the time left over.
        double d = inner_->getDuration();
        innerElapsed_ += dt;
        // One cycle per step for an inner action without duration; the loop below would never end,
        // as subtracting 0 makes no headway.
        if (d <= 0) {
            inner_->update(1);
            inner_->stop();
            if (target_) inner_->startWithTarget(target_);
            return;
        }
        // Subtracting d instead of resetting to 0 keeps the cycles in time with the clock. With d
        // = 0.5 and 1.2 s gathered, two cycles complete and the remaining 0.2 s puts the next one
        // at 0.4.
        while (innerElapsed_ >= d && target_) {
            inner_->update(1);
            inner_->stop();
            innerElapsed_ -= d;
            if (!target_) return;
            inner_->startWithTarget(target_);
        }
        if (target_) inner_->update(static_cast<float>(innerElapsed_ / d));
    }
    void update(float t) override { advanceTo(t >= 1 ? double(times_) : double(t) * times_); }
    // Runs the inner action up to `total` cycles (fractional: part of the next one).
    void advanceTo(double total) {
        total = std::min(total, double(times_));
        // Catches up one whole cycle at a time, so none is skipped on a long frame. The inner
        // action is started again only if another cycle is due and the node is still there.
        while (cycle_ + 1 <= total && cycle_ < times_ && target_) {
            inner_->update(1);
            inner_->stop();
            ++cycle_;
            if (cycle_ < times_ && target_) inner_->startWithTarget(target_);
        }
        // Holds progress at 0 if total falls behind the cycles already completed, since a
        // completed cycle isn't undone.
        if (cycle_ < times_ && target_) inner_->update(static_cast<float>(std::max(0.0, total - cycle_)));
    }
    // An endless repeat doesn't finish by itself; it runs until something stops it.
    bool isDone() const override { return !forever_ && Action::isDone(); }
    void stop() override {
        inner_->stop();
        Action::stop();
    }
    Ptr<Action> clone() const override { return make(new RepeatAction(inner_->clone(), times_, forever_)); }
    Ptr<Action> reverse() const override {
        Ptr<Action> r = inner_->reverse();
        return r ? make(new RepeatAction(r, times_, forever_)) : nullptr;
    }

  private:
    Ptr<Action> inner_;
    unsigned times_;
    bool forever_;
    unsigned cycle_ = 0;
    double innerElapsed_ = 0;
};

// Calls a function once per start. It sets no duration, so step() reaches full progress at once
// and a sequence runs it the moment its turn comes.
class InstantAction : public Action {
  public:
    explicit InstantAction(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void update(float t) override {
        if (!ran_ && target_) {
            // Marked before the call, so an update arriving from inside the function can't call it
            // a second time.
            ran_ = true;
            // The function may remove the node from its parent, as removeSelf does. This reference
            // keeps the node alive until the function returns.
            Ptr<Node> keep(target_);
            fn_(target_);
        }
    }
    void startWithTarget(Node* n) override {
        Action::startWithTarget(n);
        // Rearms the call, so a repeat fires it in every cycle.
        ran_ = false;
    }
    Ptr<Action> clone() const override { return make(new InstantAction(fn_)); }
    Ptr<Action> reverse() const override { return clone(); }

  private:
    std::function<void(Node*)> fn_;
    bool ran_ = false;
};

class AnimateAction : public Action {
  public:
    AnimateAction(std::vector<std::string> frames, float perFrame, unsigned loops, bool restore)
        : frames_(std::move(frames)), perFrame_(perFrame), loops_(std::max(1u, loops)), restore_(restore) {
        // Four frames at 0.1 s shown twice last 0.8 s.
        duration_ = perFrame_ * frames_.size() * loops_;
    }
    void startWithTarget(Node* n) override {
        Action::startWithTarget(n);
        // On a node that isn't a Sprite this gives null: the action then changes no picture but
        // still takes its full time.
        sprite_ = dynamic_cast<Sprite*>(n);
        original_ = sprite_ ? sprite_->getPicture() : "";
        // No frame has this index, so the first update sets a picture even when it is frame 0.
        shown_ = -1;
    }
    void update(float t) override {
        if (!sprite_ || frames_.empty()) return;
        size_t total = frames_.size() * loops_;
        // Progress picks a frame counted across all loops, and the remainder finds it in the list.
        // With four frames and two loops, t = 0.7 gives 5, which is frame 1 of the second loop.
        // The cap at total - 1 keeps the index inside the last loop.
        size_t index = t >= 1 ? total - 1 : std::min(total - 1, size_t(double(t) * total));
        int frame = static_cast<int>(index % frames_.size());
        if (frame != shown_) {
            sprite_->setPicture(frames_[frame]);
            shown_ = frame;
        }
        // The original picture returns only at full progress; an animation stopped earlier leaves
        // its current frame showing.
        if (t >= 1 && restore_) sprite_->setPicture(original_);
    }
    void stop() override {
        sprite_ = nullptr;
        Action::stop();
    }
    Ptr<Action> clone() const override {
        return make(new AnimateAction(frames_, perFrame_, loops_, restore_));
    }
    Ptr<Action> reverse() const override {
        std::vector<std::string> rev(frames_.rbegin(), frames_.rend());
        return make(new AnimateAction(rev, perFrame_, loops_, restore_));
    }

  private:
    std::vector<std::string> frames_;
    float perFrame_;
    unsigned loops_;
    bool restore_;
    Sprite* sprite_ = nullptr;
    std::string original_;
    int shown_ = -1;
};

// Bends the progress of an inner action without changing its duration. The inner action sees
// update() alone, so its own clock isn't used.
class EaseAction : public Action {
  public:
    enum Kind { In, Out, InOut, SineOut };
    EaseAction(Ptr<Action> inner, Kind kind, float rate)
        : inner_(std::move(inner)), kind_(kind), rate_(rate) {
        duration_ = inner_->getDuration();
    }
    void startWithTarget(Node* n) override {
        Action::startWithTarget(n);
        inner_->startWithTarget(n);
    }
    void update(float t) override {
        // The end bypasses the curve, so the inner action receives exactly 1 and can finish
        // properly.
        if (target_) inner_->update(t >= 1 ? 1.f : ease(t));
    }
    void stop() override {
        inner_->stop();
        Action::stop();
    }
    Ptr<Action> clone() const override { return make(new EaseAction(inner_->clone(), kind_, rate_)); }
    Ptr<Action> reverse() const override {
        Ptr<Action> r = inner_->reverse();
        if (!r) return nullptr;
        // Played backwards, a slow start becomes a slow end, so In and Out change places; the
        // other kinds stay as they are.
        Kind k = kind_ == In ? Out : kind_ == Out ? In : kind_;
        return make(new EaseAction(r, k, rate_));
    }

  private:
    float ease(float t) const {
        // With rate 2, In maps 0.5 to 0.25 and Out maps 0.25 to 0.5. InOut joins two mirrored
        // halves that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875. SineOut ignores the rate
        // and maps 0.5 to about 0.71.
        switch (kind_) {
            case In:
                return std::pow(t, rate_);
            case Out:
                return std::pow(t, 1 / rate_);
            case InOut:
                t *= 2;
                return t < 1 ? 0.5f * std::pow(t, rate_) : 1.f - 0.5f * std::pow(2 - t, rate_);
            case SineOut:
                return std::sin(t * std::numbers::pi_v<float> / 2);
        }
        return t;
    }
    Ptr<Action> inner_;
    Kind kind_;
    float rate_;
};

// Moves along a cubic curve. Each step sets the position outright, so unlike a relative move it
// overrides other movement of the node.
class BezierAction : public Action {
  public:
    BezierAction(float d, BezierPath path, bool relative) : path_(path), relative_(relative) {
        duration_ = d;
    }
    void startWithTarget(Node* n) override {
        Action::startWithTarget(n);
        start_ = n->getPosition();
        // Relative paths are offsets from the starting position; absolute ones are used as given,
        // by adding a zero vector.
        Vec2 base = relative_ ? start_ : Vec2{};
        c1_ = path_.control1 + base, c2_ = path_.control2 + base, end_ = path_.end + base;
    }
    void update(float t) override {
        if (t >= 1) {
            target_->setPosition(end_);
            return;
        }
        float u = 1 - t;
        // The four weights add up to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so the controls
        // pull on the curve without it having to pass through them.
        Vec2 p = start_ * (u * u * u) + c1_ * (3 * t * u * u) + c2_ * (3 * t * t * u) + end_ * (t * t * t);
        target_->setPosition(p);
    }
    Ptr<Action> clone() const override { return make(new BezierAction(duration_, path_, relative_)); }
    // Offsets are measured anew from the old end. Controls (0, 50) and (100, 50) with end (100, 0)
    // become controls (0, 50) and (-100, 50) with end (-100, 0).
    Ptr<Action> reverse() const override {
        if (!relative_) return nullptr;
        // Back along the same curve: from the end, through the controls in reverse order, to the start.
        BezierPath r{path_.control2 - path_.end, path_.control1 - path_.end, path_.end * -1.f};
        return make(new BezierAction(duration_, r, true));
    }

  private:
    BezierPath path_;
    bool relative_;
    Vec2 start_, c1_, c2_, end_;
};

}  // namespace

Ptr<Action> moveTo(float d, Vec2 p) {
    return make(new MoveAction(d, p, false));
}
Ptr<Action> moveBy(float d, Vec2 v) {
    return make(new MoveAction(d, v, true));
}
Ptr<Action> scaleTo(float d, float s) {
    return make(new ScaleAction(d, s, s, false));
}
Ptr<Action> scaleTo(float d, float sx, float sy) {
    return make(new ScaleAction(d, sx, sy, false));
}
Ptr<Action> scaleBy(float d, float s) {
    return make(new ScaleAction(d, s, s, true));
}
Ptr<Action> rotateTo(float d, float deg) {
    return make(new RotateAction(d, deg, false));
}
Ptr<Action> rotateBy(float d, float deg) {
    return make(new RotateAction(d, deg, true));
}
Ptr<Action> fadeIn(float d) {
    return make(new FadeAction(d, 255, 1));
}
Ptr<Action> fadeOut(float d) {
    return make(new FadeAction(d, 0, 2));
}
Ptr<Action> fadeTo(float d, uint8_t o) {
    return make(new FadeAction(d, o, 0));
}
Ptr<Action> blink(float d, int times) {
    return make(new BlinkAction(d, times));
}
Ptr<Action> delay(float d) {
    return make(new DelayAction(d));
}
Ptr<Action> sequence(std::vector<Ptr<Action>> list) {
    // Null entries are dropped because the constructor reads every child's duration. A caller can
    // thus pass an optional step as null.
    std::erase(list, nullptr);
    return make(new SequenceAction(std::move(list)));
}
Ptr<Action> spawn(std::vector<Ptr<Action>> list) {
    std::erase(list, nullptr);
    return make(new SpawnAction(std::move(list)));
}
Ptr<Action> repeat(Ptr<Action> a, unsigned times) {
    // Null in gives null out, so the result of a failed reverse() can be passed straight in. The
    // easing factories do the same.
    return a ? make(new RepeatAction(a, times, false)) : nullptr;
}
Ptr<Action> repeatForever(Ptr<Action> a) {
    return a ? make(new RepeatAction(a, 1, true)) : nullptr;
}
Ptr<Action> callFunc(std::function<void()> fn) {
    return make(new InstantAction([fn = std::move(fn)](Node*) {
        // Calling an empty std::function throws, so an empty callback becomes an action that does
        // nothing.
        if (fn) fn();
    }));
}
Ptr<Action> callFuncN(std::function<void(Node*)> fn) {
    return make(new InstantAction([fn = std::move(fn)](Node* n) {
        if (fn) fn(n);
    }));
}
Ptr<Action> show() {
    return make(new InstantAction([](Node* n) { n->setVisible(true); }));
}
Ptr<Action> hide() {
    return make(new InstantAction([](Node* n) { n->setVisible(false); }));
}
Ptr<Action> removeSelf(bool cleanup) {
    return make(new InstantAction([cleanup](Node* n) { n->removeFromParent(cleanup); }));
}
Ptr<Action> animate(std::vector<std::string> frames, float perFrame, unsigned loops, bool restore) {
    return make(new AnimateAction(std::move(frames), perFrame, loops, restore));
}
Ptr<Action> easeIn(Ptr<Action> a, float rate) {
    return a ? make(new EaseAction(a, EaseAction::In, rate)) : nullptr;
}
Ptr<Action> easeOut(Ptr<Action> a, float rate) {
    return a ? make(new EaseAction(a, EaseAction::Out, rate)) : nullptr;
}
Ptr<Action> easeInOut(Ptr<Action> a, float rate) {
    return a ? make(new EaseAction(a, EaseAction::InOut, rate)) : nullptr;
}
Ptr<Action> easeSineOut(Ptr<Action> a) {
    return a ? make(new EaseAction(a, EaseAction::SineOut, 1)) : nullptr;
}
Ptr<Action> bezierTo(float d, BezierPath p) {
    return make(new BezierAction(d, p, false));
}
Ptr<Action> bezierBy(float d, BezierPath p) {
    return make(new BezierAction(d, p, true));
}

}  // namespace engine
