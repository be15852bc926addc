#pragma once
// The node tree: every visible thing is a node; a parent owns its children.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class DrawList;

class Node : public Ref {
  public:
    static Ptr<Node> create();  // an empty node
    Node();
    ~Node() override;
    virtual bool init() { return true; }                 // building step of the factories
    virtual const char* kind() const { return "node"; }  // kind name for tree dumps

    // Identity.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Geometry, in the parent's coordinates.
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getAnchorPoint() const { return anchor_; }  // (0,0) bottom left .. (1,1) top right
    virtual void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Size getContentSize() const { return size_; }  // unscaled size
    virtual void setContentSize(Size s) { size_ = s; }
    float getScale() const { return scaleX_; }  // x scale (same as y when uniform)
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getRotation() const { return rotation_; }  // degrees, clockwise
    void setRotation(float degrees) { rotation_ = degrees; }
    int getLocalZOrder() const { return z_; }  // drawing order among siblings
    void setLocalZOrder(int z);                // re-sorts the parent's children

    // Drawing state; opacity and colour apply to this node only, never to children.
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v);  // showing a hidden node on the stage counts as its arrival
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    Color3B getColor() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }

    // Tree. Children are ordered by z-order, then by insertion.
    Node* getParent() const { return parent_; }
    const std::vector<Ptr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    void addChild(Node* child);                                            // z 0, keeps its tag and name
    void addChild(Node* child, int z);                                     // at a z-order
    void addChild(Node* child, int z, int tag);                            // and a tag
    void addChild(Node* child, int z, const std::string& name);            // and a name
    Node* getChildByName(const std::string& name) const;                   // direct children only
    Node* getChildByTag(int tag) const;                                    // direct children only
    void removeChild(Node* child, bool cleanup = true);                    // cleanup stops what runs on it
    void removeChildByTag(int tag, bool cleanup = true);                   // the first with that tag
    void removeChildByName(const std::string& name, bool cleanup = true);  // the first with that name
    void removeAllChildren(bool cleanup = true);                           // every child
    void removeFromParent(bool cleanup = true);                            // nothing without a parent
    bool isRunning() const { return running_; }                            // part of the running scene

    // Life cycle on the stage; overrides call the base.
    virtual void onEnter();  // joined the running scene
    virtual void onExit();   // left it
    virtual void cleanup();  // stops actions, timers and listeners here and below

    // Coordinates.
    Affine nodeToParentTransform() const;  // local to parent coordinates
    Affine nodeToWorldTransform() const;   // local to world coordinates
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    Rect getBoundingBox() const;  // in the parent's coordinates
    bool isShown() const;         // visible together with every ancestor

    // Actions.
    Action* runAction(Action* action);         // starts it on this node; returns it
    void stopAllActions();                     // every action on this node
    void stopAction(Action* action);           // one of them
    void stopActionByTag(int tag);             // the first with that tag
    Action* getActionByTag(int tag) const;     // or null
    size_t getNumberOfRunningActions() const;  // running on this node

    // Timers. A key already scheduled only has its interval updated.
    using TimerCallback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFE;
    void schedule(TimerCallback cb, float interval, const std::string& key);  // repeats until unscheduled
    // Repeat and delay as in Scheduler::schedule.
    void schedule(TimerCallback cb, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(TimerCallback cb, float delay, const std::string& key);  // fires once after delay
    void unschedule(const std::string& key);                                   // that timer only
    void unscheduleAllCallbacks();                   // every timer of this node, update's too
    bool isScheduled(const std::string& key) const;  // the timer is live
    void scheduleUpdate();                           // update(dt) every frame
    void unscheduleUpdate();                         // no more update calls
    virtual void update(float dt) {}                 // per-frame hook after scheduleUpdate

    // Pausing freezes this node's own timers, actions and listeners.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    bool isActive() const { return running_ && !paused_; }  // timers, actions and listeners live
    // Stage time at which this node last joined the running scene or was shown again; a screen takes
    // new touches only once it and its ancestors have been there for the stage's settle time.
    double arrivedAt() const { return arrivedAt_; }
    bool hasSettled() const;  // this node and every ancestor arrived at least the settle time ago
    void arriveAgain();       // counts as arriving now: new touches on it wait the settle time again

    // Drawing: visit emits this subtree's commands in drawing order.
    virtual void visit(DrawList& list, const Affine& parentWorld) const;
    virtual void draw(DrawList& list, const Affine& world) const {}  // this node's own commands
    virtual std::string describePicture() const { return ""; }       // for dumps
    virtual std::string describeText() const { return ""; }          // for dumps
    virtual bool hasText() const { return false; }                   // dumps show its text
    virtual bool clipsChildren() const { return false; }  // children outside its rectangle are cut off
    bool withinClipping(Vec2 world) const;  // the point is inside every clipping ancestor's rectangle

  protected:
    // Hit test of the widgets: the point in world coordinates falls inside (0,0,size) of this node.
    bool hitTest(Vec2 world) const;

  private:
    void insertChild(Node* child, int z);
    void sortChildren();
    void detachChild(size_t index, bool cleanup);

    std::string name_;
    int tag_ = -1;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    int z_ = 0;
    unsigned arrival_ = 0;
    double arrivedAt_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;
    bool running_ = false;
    bool paused_ = false;
    friend class Stage;
};

}  // namespace engine
