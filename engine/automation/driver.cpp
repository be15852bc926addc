/*
 * Plays a user on the running stage: looks nodes up by name or path, turns them into world points,
 * and sends touches and the back key while moving time on frame by frame. A gesture that begins a
 * touch first waits until the stage would no longer hold a touch at that point. Time passes only
 * through advanceFrames, so its frame hook sees the frames of waits and gestures alike. Bad
 * arguments and absent nodes come back as a failed DriverResult before any touch is sent. The dump
 * functions read the same tree and the settings without changing them.
 */
#include "engine/automation/driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/base/clock.h"
#include "engine/event/listeners.h"
#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"

namespace engine {
namespace {

// Empty segments are dropped, so "/a//b/" gives a and b, and "/" gives no parts at all.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// Pre-order search below `from` (excluded) for segment `index` and, from each hit, the rest of the
// path; the first complete match wins.
Node* matchBelow(Node* from, const std::vector<std::string>& parts, size_t index) {
    for (auto& child : from->getChildren()) {
        Node* c = child.get();
        if (c->getName() == parts[index]) {
            if (index + 1 == parts.size()) return c;
            // Segments need not be parent and direct child: "a/b" finds a b at any depth below an
            // a.
            if (Node* hit = matchBelow(c, parts, index + 1)) return hit;
        }
        // Also reached when c matched but the rest of the path did not: for "a/b", a second a
        // nested inside this one may still hold the b.
        if (Node* hit = matchBelow(c, parts, index)) return hit;
    }
    return nullptr;
}

std::string describeRect(const Rect& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%g, %g, %g x %g)", r.minX(), r.minY(), r.size.width,
                  r.size.height);
    return buffer;
}

}  // namespace

Node* Driver::find(const std::string& nameOrPath) const {
    return find(Stage::instance().getRunningScene(), nameOrPath);
}

Node* Driver::find(Node* root, const std::string& nameOrPath) {
    if (!root || nameOrPath.empty()) return nullptr;
    auto parts = splitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    // matchBelow leaves out the node it starts from, so the root can only be found here, by its
    // single name; a longer path starts below it.
    if (parts.size() == 1 && root->getName() == parts[0]) return root;
    if (Node* hit = matchBelow(root, parts, 0)) return hit;
    // A name that itself holds a slash.
    if (parts.size() > 1) return matchBelow(root, {nameOrPath}, 0);
    return nullptr;
}

Rect Driver::worldRect(const Node* node) {
    Size s = node->getContentSize();
    return node->nodeToWorldTransform().applyRect(Rect(0, 0, s.width, s.height));
}

DriverResult Driver::rectOf(const std::string& nameOrPath, Rect& out) const {
    Node* n = find(nameOrPath);
    if (!n) return DriverResult::failure("no node \"" + nameOrPath + "\"");
    out = worldRect(n);
    return DriverResult::success(describeRect(out));
}

DriverResult Driver::shownNodeCentre(const std::string& nameOrPath, Vec2& out) const {
    Node* n = find(nameOrPath);
    if (!n) return DriverResult::failure("no node \"" + nameOrPath + "\"");
    if (!n->isShown()) return DriverResult::failure("node \"" + nameOrPath + "\" is not shown");
    Rect r = worldRect(n);
    // Written as a negated test so that a NaN size fails too, not only a zero or negative one.
    if (!(r.size.width > 0 && r.size.height > 0))
        return DriverResult::failure("node \"" + nameOrPath + "\" has no touch area " + describeRect(r));
    out = {r.midX(), r.midY()};
    return DriverResult::success();
}

// Steps frames until a touch at p would be delivered at once, but no longer than the stage's
// settle time plus one spare frame, so a point that stays held cannot loop forever. The 1e-4
// absorbs rounding in the division: 3.00001 frames counts as 3, not 4.
void Driver::settleAt(Vec2 p) {
    auto& stage = Stage::instance();
    int limit = static_cast<int>(std::ceil(stage.touchSettleSeconds() / kFrame - 1e-4)) + 1;
    for (int i = 0; i < limit && stage.events().touchWouldBeHeld(p); ++i) advanceFrames(1);
}

DriverResult Driver::tap(Vec2 p) {
    settleAt(p);
    auto& stage = Stage::instance();
    stage.touchBegan(p);
    stage.touchEnded(p);
    return DriverResult::success();
}

DriverResult Driver::doubleTap(Vec2 p, double gap) {
    if (gap < 0) return DriverResult::failure("negative double tap gap");
    tap(p);
    advance(gap);
    // The second touch skips settleAt, which could add frames and stretch the gap the caller asked
    // for.
    auto& stage = Stage::instance();
    stage.touchBegan(p);
    stage.touchEnded(p);
    return DriverResult::success();
}

DriverResult Driver::doubleTap(const std::string& nameOrPath, double gap) {
    Vec2 centre;
    if (auto r = settledCentre(nameOrPath, centre); !r) return r;
    return doubleTap(centre, gap);
}

// Finds the node's centre twice, before and after settling, and leaves the later one in out. The
// second lookup goes by name again, so no node pointer is kept across the frames in between.
DriverResult Driver::settledCentre(const std::string& nameOrPath, Vec2& out) {
    if (auto r = shownNodeCentre(nameOrPath, out); !r) return r;
    settleAt(out);
    // The node may have moved (or gone) while the screen settled.
    return shownNodeCentre(nameOrPath, out);
}

DriverResult Driver::tap(const std::string& nameOrPath) {
    Vec2 centre;
    if (auto r = settledCentre(nameOrPath, centre); !r) return r;
    return tap(centre);
}

// Leaves the touch down; move and release refuse to run unless one is active.
DriverResult Driver::press(Vec2 p) {
    settleAt(p);
    Stage::instance().touchBegan(p);
    return DriverResult::success();
}

DriverResult Driver::move(Vec2 p) {
    if (!Stage::instance().events().touchActive()) return DriverResult::failure("move without a press");
    Stage::instance().touchMoved(p);
    return DriverResult::success();
}

DriverResult Driver::release(Vec2 p) {
    if (!Stage::instance().events().touchActive()) return DriverResult::failure("release without a press");
    Stage::instance().touchEnded(p);
    return DriverResult::success();
}

DriverResult Driver::swipe(Vec2 from, Vec2 to, double seconds) {
    if (seconds < 0) return DriverResult::failure("negative swipe time");
    // At least one frame, so even a swipe of 0 seconds sends a move. A time of 2.5 frames becomes
    // 3, with moves at 1/3, 2/3 and the full distance.
    int frames = std::max(1, static_cast<int>(std::ceil(seconds / kFrame - 1e-4)));
    settleAt(from);
    auto& stage = Stage::instance();
    stage.touchBegan(from);
    for (int i = 1; i <= frames; ++i) {
        advanceFrames(1);
        float t = static_cast<float>(i) / static_cast<float>(frames);
        stage.touchMoved(from + (to - from) * t);
    }
    stage.touchEnded(to);
    return DriverResult::success();
}

// Spends one frame before each point after the first, so the number of points sets the duration. A
// single point begins and ends in the same frame, like a tap.
DriverResult Driver::drag(const std::vector<Vec2>& points) {
    if (points.empty()) return DriverResult::failure("drag without points");
    settleAt(points.front());
    auto& stage = Stage::instance();
    stage.touchBegan(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        advanceFrames(1);
        stage.touchMoved(points[i]);
    }
    stage.touchEnded(points.back());
    return DriverResult::success();
}

DriverResult Driver::hold(Vec2 p, double seconds) {
    if (seconds < 0) return DriverResult::failure("negative hold time");
    settleAt(p);
    auto& stage = Stage::instance();
    stage.touchBegan(p);
    advance(seconds);
    stage.touchEnded(p);
    return DriverResult::success();
}

DriverResult Driver::hold(const std::string& nameOrPath, double seconds) {
    Vec2 centre;
    if (auto r = settledCentre(nameOrPath, centre); !r) return r;
    return hold(centre, seconds);
}

DriverResult Driver::back() {
    auto& stage = Stage::instance();
    stage.keyPressed(kKeyBack);
    stage.keyReleased(kKeyBack);
    return DriverResult::success();
}

// Rounds up to whole frames: 1.2 frames of time steps 2. The clock can therefore run slightly past
// the time asked for.
void Driver::advance(double seconds) {
    if (seconds <= 0) return;
    advanceFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-4)));
}

void Driver::advanceFrames(int frames) {
    auto& stage = Stage::instance();
    for (int i = 0; i < frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        if (stage.isAnimating()) {
            stage.step(kFrame);
        } else {
            // The stage is not stepped while it is not animating, but the clock still moves, so
            // waits and holds take their full time.
            Clock::advanceSeconds(kFrame);
        }
        // Real time spent on this frame, not the fixed kFrame; the hook runs after it is taken and
        // is not counted.
        lastStep_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (frameHook_) frameHook_();
    }
}

DriverResult Driver::waitUntil(const std::function<bool()>& condition, double timeout,
                               const std::string& what) {
    int limit = timeout > 0 ? static_cast<int>(std::ceil(timeout / kFrame - 1e-4)) : 0;
    // The condition is checked before the first frame and after each one: a timeout of 2 frames
    // gives three checks, and a timeout of 0 gives one with no time passing.
    for (int frame = 0;; ++frame) {
        if (condition()) return DriverResult::success();
        if (frame >= limit) break;
        advanceFrames(1);
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", timeout);
    return DriverResult::failure("timed out after " + std::string(buffer) + " s waiting for " + what);
}

DriverResult Driver::waitFor(const std::string& nameOrPath, double timeout) {
    return waitUntil(
        [&] {
            // Looked up anew at each check, so a node created or replaced during the wait is
            // found.
            Node* n = find(nameOrPath);
            return n && n->isShown();
        },
        timeout, "\"" + nameOrPath + "\"");
}

nlohmann::json Driver::dumpTree() const {
    Node* scene = Stage::instance().getRunningScene();
    return scene ? dumpNode(scene) : nlohmann::json();
}

nlohmann::json Driver::dumpNode(const Node* node) {
    nlohmann::json j;
    j["name"] = node->getName();
    j["kind"] = node->kind();
    j["tag"] = node->getTag();
    j["x"] = node->getPositionX();
    j["y"] = node->getPositionY();
    Rect r = worldRect(node);
    // The rectangle is in world coordinates, while x and y above are the node's own position
    // values.
    j["rect"] = {r.minX(), r.minY(), r.size.width, r.size.height};
    j["visible"] = node->isVisible();
    j["shown"] = node->isShown();
    j["opacity"] = node->getOpacity();
    if (std::string picture = node->describePicture(); !picture.empty()) j["picture"] = picture;
    // A text node keeps its "text" key even when the text is empty, whereas an empty picture
    // leaves its key out.
    if (node->hasText()) j["text"] = node->describeText();
    auto children = nlohmann::json::array();
    for (auto& c : node->getChildren()) children.push_back(dumpNode(c.get()));
    j["children"] = std::move(children);
    return j;
}

nlohmann::json Driver::dumpSettings() {
    // Starts as an object so that an empty store dumps as {} and not as null.
    auto j = nlohmann::json::object();
    for (auto& [key, text] : SettingsStore::instance().all()) j[key] = text;
    return j;
}

// A screen goes by the first of the scene's direct children that has a name; if none has one, the
// kind of the first child stands in.
std::string Driver::screenName() {
    const Scene* scene = Stage::instance().getRunningScene();
    if (!scene) return "(no scene)";
    for (const auto& child : scene->getChildren())
        if (!child->getName().empty()) return child->getName();
    return scene->getChildren().empty() ? "(empty scene)" : scene->getChildren().front()->kind();
}

}  // namespace engine
