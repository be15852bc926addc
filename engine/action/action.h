#pragma once
// Actions change a node over time. Interval actions map progress t in [0, 1] to the node's state and
// always end exactly on their target value; instant actions run once, in the step they are reached.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    // Binds the action to its node and rewinds it.
    virtual void startWithTarget(Node* target) { target_ = target, elapsed_ = 0, done_ = false; }
    virtual void stop() { target_ = nullptr; }       // the action leaves its node
    virtual void step(float dt);                     // advances by dt seconds of action time
    virtual void update(float t) {}                  // applies progress t in [0, 1]
    virtual bool isDone() const { return done_; }    // finished; the manager then drops it
    virtual Ptr<Action> clone() const = 0;           // a fresh, unstarted copy
    virtual Ptr<Action> reverse() const;             // the opposite action, or null when there is none
    float getDuration() const { return duration_; }  // 0 for instant actions
    Node* getTarget() const { return target_; }      // the node it runs on; null once stopped
    // Tag for lookup through the node; -1 = none.
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;
    float duration_ = 0;
    double elapsed_ = 0;
    bool done_ = false;
    int tag_ = -1;
};

// Moves to an absolute position or by an offset.
Ptr<Action> moveTo(float duration, Vec2 position);
Ptr<Action> moveBy(float duration, Vec2 delta);
// Scales to or by a factor (uniform, or per axis).
Ptr<Action> scaleTo(float duration, float scale);
Ptr<Action> scaleTo(float duration, float sx, float sy);
Ptr<Action> scaleBy(float duration, float scale);
// Rotates to or by degrees.
Ptr<Action> rotateTo(float duration, float degrees);
Ptr<Action> rotateBy(float duration, float degrees);
// Fades the node's own opacity.
Ptr<Action> fadeIn(float duration);
Ptr<Action> fadeOut(float duration);
Ptr<Action> fadeTo(float duration, uint8_t opacity);
// Toggles visibility `times` times over duration; restores the visibility it found.
Ptr<Action> blink(float duration, int times);
// Waits.
Ptr<Action> delay(float duration);
// Runs actions one after another; the next starts in the step the previous one ends.
Ptr<Action> sequence(std::vector<Ptr<Action>> actions);
// Runs actions together; lasts as long as the longest.
Ptr<Action> spawn(std::vector<Ptr<Action>> actions);
// Runs an action `times` times, or forever.
Ptr<Action> repeat(Ptr<Action> action, unsigned times);
Ptr<Action> repeatForever(Ptr<Action> action);
// Calls a function once, with or without the node.
Ptr<Action> callFunc(std::function<void()> fn);
Ptr<Action> callFuncN(std::function<void(Node*)> fn);
// Shows or hides the node.
Ptr<Action> show();
Ptr<Action> hide();
// Removes the node from its parent (with clean-up by default).
Ptr<Action> removeSelf(bool cleanup = true);
// Plays pictures on a sprite, `delayPerFrame` each, `loops` times; optionally back to the first picture.
Ptr<Action> animate(std::vector<std::string> frames, float delayPerFrame, unsigned loops = 1,
                    bool restoreOriginalFrame = false);
// Eases another action's progress.
Ptr<Action> easeIn(Ptr<Action> action, float rate);
Ptr<Action> easeOut(Ptr<Action> action, float rate);
Ptr<Action> easeInOut(Ptr<Action> action, float rate);
Ptr<Action> easeSineOut(Ptr<Action> action);
// Cubic Bézier move: control points and end point absolute (to) or relative to the start (by).
struct BezierPath {
    Vec2 control1, control2, end;  // the two control points and the end point
};
Ptr<Action> bezierTo(float duration, BezierPath path);
Ptr<Action> bezierBy(float duration, BezierPath path);

}  // namespace engine
