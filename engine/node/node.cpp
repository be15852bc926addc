/*
 * Keeps children sorted by z-order and then arrival number, so drawing is a plain walk through the
 * list. Adding a child under a running node sends onEnter down the new subtree; removing one sends
 * onExit, then the optional cleanup, and cuts the parent link last. Timers, actions and listeners
 * live in the Stage's services under the node's address, so both cleanup and the destructor
 * unregister them there. World transforms are multiplied up the parent chain on demand, never
 * cached.
 */
#include "engine/node/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/action.h"
#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"

namespace engine {
namespace {
unsigned nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}
}  // namespace

Ptr<Node> Node::create() {
    return makeNode<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A node dropped without clean-up still must not leave timers, actions or listeners behind.
    Stage& stage = Stage::instance();
    stage.scheduler().unscheduleAll(this);
    stage.actions().removeAll(this);
    stage.events().removeListenersForNode(this);
    // A child may outlive this node if something else holds a Ptr to it, so its raw back pointer
    // must not dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

void Node::setLocalZOrder(int z) {
    // The arrival number is kept: a child moved from z 0 to 5 and back returns to its old place
    // among the z 0 siblings.
    z_ = z;
    if (parent_) parent_->sortChildren();
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
}

void Node::insertChild(Node* child, int z) {
    if (!child || child == this) return;
    // A second parent is refused silently, so a child has to be removed before it can be moved.
    if (child->parent_) return;  // a node has one parent
    child->z_ = z;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    // The new arrival number is the highest, so the child lands behind siblings of equal z: z 0
    // added to -1, 0, 2 goes in at index 2.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](Node* c, const Ptr<Node>& o) {
        return c->z_ != o->z_ ? c->z_ < o->z_ : c->arrival_ < o->arrival_;
    });
    children_.insert(pos, Ptr<Node>(child));
    // Runs after linking and storing, so an onEnter override can already reach its ancestors.
    if (running_) child->onEnter();
}

void Node::addChild(Node* child) {
    if (child) insertChild(child, child->z_);
}
void Node::addChild(Node* child, int z) {
    insertChild(child, z);
}
void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    child->tag_ = tag;
    insertChild(child, z);
}
void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    insertChild(child, z);
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::detachChild(size_t index, bool cleanup) {
    Ptr<Node> child = children_[index];  // alive until the end of the removal
    // Exit and cleanup run while parent_ is still set, so overrides can look upwards. Without
    // cleanup the timers and actions stay registered, which suits a node that will be added again.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the children: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return detachChild(i, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

// Testing for empty each round also removes children that an onExit adds on the way.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::onEnter() {
    running_ = true;
    arrivedAt_ = Stage::instance().totalTime();
    // Walks a copy because an onEnter may add or remove siblings. The test in the loop skips those
    // removed meanwhile and those insertChild has already entered.
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    auto kids = children_;
    for (auto& c : kids)
        if (c->running_) c->onExit();
}

void Node::cleanup() {
    Stage& stage = Stage::instance();
    stage.actions().removeAll(this);
    stage.scheduler().unscheduleAll(this);
    stage.events().removeListenersForNode(this);
    auto kids = children_;
    for (auto& c : kids) c->cleanup();
}

Affine Node::nodeToParentTransform() const {
    // Translate to position, rotate (clockwise degrees), scale, then shift by the anchor.
    float rad = -rotation_ * std::numbers::pi_v<float> / 180.f;
    // The negated angle makes rotation clockwise: at 90 degrees cs is 0 and sn is -1, so local
    // right (1, 0) maps to (0, -1), which is down.
    float cs = std::cos(rad), sn = std::sin(rad);
    if (rotation_ == 0) cs = 1, sn = 0;
    Affine t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    float ax = anchor_.x * size_.width, ay = anchor_.y * size_.height;
    // Puts the anchor exactly on the position. With position (100, 50), size 40 x 20, anchor (0.5,
    // 0.5) and scale 2, the origin lands at (60, 30) and the local centre (20, 10) at (100, 50).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Ancestors multiply from the left, so the innermost transform is applied first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

void Node::setVisible(bool v) {
    // Only a change from hidden to shown restarts the settle time; repeated setVisible(true) calls
    // do not.
    if (v && !visible_ && running_) arrivedAt_ = Stage::instance().totalTime();
    visible_ = v;
}

void Node::arriveAgain() {
    if (running_) arrivedAt_ = Stage::instance().totalTime();
}

bool Node::hasSettled() const {
    const Stage& stage = Stage::instance();
    // The small slack absorbs rounding. At time 10 with a settle time of 0.3, a node that arrived
    // at 9.7 passes and one from 9.8 does not.
    double since = stage.totalTime() - stage.touchSettleSeconds() + 1e-6;
    for (const Node* n = this; n; n = n->parent_)
        if (n->arrivedAt_ > since) return false;
    return true;
}

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

bool Node::hitTest(Vec2 world) const {
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, size_.width, size_.height).containsPoint(local);
}

bool Node::withinClipping(Vec2 world) const {
    // Starts at the parent, since a node's own clipping concerns its children.
    for (const Node* n = parent_; n; n = n->parent_)
        if (n->clipsChildren() && !n->hitTest(world)) return false;
    return true;
}

Action* Node::runAction(Action* action) {
    Stage::instance().actions().add(action, this);
    return action;
}
void Node::stopAllActions() {
    Stage::instance().actions().removeAll(this);
}
void Node::stopAction(Action* action) {
    Stage::instance().actions().remove(action);
}
void Node::stopActionByTag(int tag) {
    Stage::instance().actions().removeByTag(this, tag);
}
Action* Node::getActionByTag(int tag) const {
    return Stage::instance().actions().getByTag(this, tag);
}
size_t Node::getNumberOfRunningActions() const {
    return Stage::instance().actions().count(this);
}

void Node::schedule(TimerCallback cb, float interval, const std::string& key) {
    schedule(std::move(cb), interval, kRepeatForever, 0, key);
}
void Node::schedule(TimerCallback cb, float interval, unsigned repeat, float delay, const std::string& key) {
    Stage::instance().scheduler().schedule(this, std::move(cb), interval, repeat, delay, key);
}
void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key) {
    Stage::instance().scheduler().schedule(this, std::move(cb), 0, 0, delay, key);
}
void Node::unschedule(const std::string& key) {
    Stage::instance().scheduler().unschedule(this, key);
}
void Node::unscheduleAllCallbacks() {
    Stage::instance().scheduler().unscheduleAll(this);
}
bool Node::isScheduled(const std::string& key) const {
    return Stage::instance().scheduler().isScheduled(this, key);
}
void Node::scheduleUpdate() {
    // Uses an ordinary timer, so "__update" is a reserved key. The lambda holds a bare this, which
    // is why the destructor must unschedule it.
    schedule([this](float dt) { update(dt); }, 0, "__update");
}
void Node::unscheduleUpdate() {
    unschedule("__update");
}

void Node::pause() {
    paused_ = true;
}
void Node::resume() {
    paused_ = false;
}

void Node::visit(DrawList& list, const Affine& parentWorld) const {
    if (!visible_) return;
    Affine world = parentWorld * nodeToParentTransform();
    size_t i = 0;
    // Relies on the sorted order: with z -2, -1, 0, 3 the first two are drawn beneath this node
    // and the others over it. A hidden node has already returned, taking its subtree with it.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(list, world);
    draw(list, world);
    for (; i < children_.size(); ++i) children_[i]->visit(list, world);
}

}  // namespace engine
