#pragma once
// Drives the running stage as a player would, on simulated time: finds nodes by name, taps, swipes,
// holds, presses the back key, advances time in frames, waits for conditions and dumps the node tree
// and the settings as JSON. Used by tests and by the runner's script and driver modes.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/geometry.h"

namespace engine {

class Node;

// Outcome of a driver call; failures carry the reason.
struct DriverResult {
    bool ok = true;       // the call did what was asked
    std::string message;  // why it failed, or a note
    // A pass, with an optional note.
    static DriverResult success(std::string message = "") { return {true, std::move(message)}; }
    // A failure and its reason.
    static DriverResult failure(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }  // passed
};

class Driver {
  public:
    static constexpr float kFrame = 1.f / 60;  // one simulated frame

    // Called after every frame the driver steps (the runner draws and pumps its window there).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    // Finding. A name matches the first node in depth-first pre-order from the running scene; a path
    // "a/b/c" matches each segment as a descendant of the previous match. Null when nothing matches.
    Node* find(const std::string& nameOrPath) const;               // from the running scene
    static Node* find(Node* root, const std::string& nameOrPath);  // the same below root
    static Rect worldRect(const Node* node);                       // the node's (0, 0, size) in design units
    // The world rectangle of a named node; fails when missing.
    DriverResult rectOf(const std::string& nameOrPath, Rect& out) const;

    // Touch input in design units. A screen takes new touches only once it has settled (see
    // Stage::touchSettleSeconds), so every press below first steps frames until a touch at its point
    // would be taken, at most the settle time; apart from that they do not advance time, except
    // swipe, hold and doubleTap.
    DriverResult tap(Vec2 point);  // press and release at a point
    // On the centre; fails when missing, not shown or without a touch area (zero width or height).
    DriverResult tap(const std::string& nameOrPath);
    DriverResult press(Vec2 point);    // the finger goes down
    DriverResult move(Vec2 point);     // fails without a press
    DriverResult release(Vec2 point);  // fails without a press
    // Press at `from`, one move per frame along the line over `seconds`, release at `to`.
    DriverResult swipe(Vec2 from, Vec2 to, double seconds = 0.25);
    // Press on the first point, one frame and one move per later point, release on the last: a stroke
    // through exact points (a path through cells). Fails without points.
    DriverResult drag(const std::vector<Vec2>& points);
    DriverResult hold(Vec2 point, double seconds);                     // press, advance time, release
    DriverResult hold(const std::string& nameOrPath, double seconds);  // on the centre, as tap
    DriverResult back();  // the device back key, pressed and released
    // A player's quick double tap: a tap as above, `gap` seconds of frames, then a second tap on the
    // same point at once, without waiting for whatever the first one opened to settle.
    DriverResult doubleTap(Vec2 point, double gap = kDoubleTapGap);
    DriverResult doubleTap(const std::string& nameOrPath, double gap = kDoubleTapGap);
    static constexpr double kDoubleTapGap = 0.1;
    // Steps frames until a touch beginning at point would be taken (at most the settle time and a frame).
    void settleAt(Vec2 point);

    // Time. Frames are stepped while the frame loop runs; while it is stopped (app in the background)
    // only the clock moves on.
    void advance(double seconds);                         // whole frames, rounded up
    void advanceFrames(int frames);                       // exactly that many frames
    double lastStepSeconds() const { return lastStep_; }  // wall time of the latest frame's step
    // Steps frame by frame until the condition holds, checking before the first frame.
    DriverResult waitUntil(const std::function<bool()>& condition, double timeoutSeconds,
                           const std::string& what = "condition");
    DriverResult waitFor(const std::string& nameOrPath, double timeoutSeconds);  // present and shown

    // Dumps. Each node: name, kind, tag, x, y (position in parent), rect [x, y, w, h] in design units,
    // visible (own flag), shown (with ancestors), opacity, picture or text where the kind has one,
    // children.
    nlohmann::json dumpTree() const;                   // the running scene; null without one
    static nlohmann::json dumpNode(const Node* node);  // one node and its subtree
    static nlohmann::json dumpSettings();              // every settings key with its stored text
    // What the running screen is called: its first named node below the scene, else the first
    // node's kind.
    static std::string screenName();

  private:
    DriverResult shownNodeCentre(const std::string& nameOrPath, Vec2& out) const;
    DriverResult settledCentre(const std::string& nameOrPath, Vec2& out);  // after settleAt there

    std::function<void()> frameHook_;
    double lastStep_ = 0;
};

}  // namespace engine
