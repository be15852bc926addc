#pragma once
// The stage runs one scene at a time and advances the engine by step(dt): scene changes, then
// actions, per-frame updates and timers. Input arrives here in design units.

#include <functional>
#include <memory>
#include <string>

#include "engine/action/action_manager.h"
#include "engine/base/geometry.h"
#include "engine/event/event_dispatcher.h"
#include "engine/render/draw_list.h"
#include "engine/sched/scheduler.h"

namespace engine {

class Scene;

// The host's callbacks into the game library.
class AppDelegate {
  public:
    virtual ~AppDelegate() = default;
    virtual bool onLaunch() = 0;    // once, before the first frame
    virtual void onBackground() {}  // the app lost the screen
    virtual void onForeground() {}  // the app got it back
};

// Bit depths the host asks for its drawing surface.
struct ContextAttributes {
    int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
};

// An input event as it reaches the stage.
enum class InputKind { TouchBegan, TouchMoved, TouchEnded, KeyPressed, KeyReleased };
// Sees each input event before the stage handles it (the runner's session recorder).
using InputObserver = std::function<void(InputKind kind, Vec2 point, int keyCode)>;

// How replaceScene hands over: a cut, a fade through a colour, or tiles.
enum class TransitionKind { None, FadeColor, TilesFromBottomLeft };

class Stage {
  public:
    static Stage& instance();  // the one stage
    void reset();              // drops every scene, timer, action and listener (tests)

    // Scenes.
    void runWithScene(Scene* scene);  // the first scene
    void replaceScene(Scene* scene);  // takes effect at the start of the next step
    // The same with a transition of duration seconds.
    void replaceScene(Scene* scene, TransitionKind kind, float duration, Color3B color = {0, 0, 0});
    Scene* getRunningScene() const;                           // the incoming scene while a transition runs
    bool inTransition() const { return transition_.active; }  // a transition is running

    // Time.
    void step(float dt);                // advances everything by dt seconds
    void pause() { paused_ = true; }    // freezes timers and actions, not input or drawing
    void resume() { paused_ = false; }  // undoes pause
    bool isPaused() const { return paused_; }
    void setTimeScale(float s) { timeScale_ = s; }     // multiplies every dt
    float getTimeScale() const { return timeScale_; }  // default 1
    double totalTime() const { return totalTime_; }    // seconds stepped since reset
    unsigned frameCount() const { return frames_; }    // steps since reset

    // Frame loop, as the host's runner sees it.
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayStats() const { return stats_; }
    void setContextAttributes(ContextAttributes a) { attributes_ = a; }
    ContextAttributes getContextAttributes() const { return attributes_; }

    // View: a design area stretched to the window without keeping the aspect ratio.
    bool hasView() const { return !viewName_.empty(); }             // createView was called
    void createView(const std::string& name) { viewName_ = name; }  // names the window the runner opens
    const std::string& viewName() const { return viewName_; }
    // The coordinate space the game lays out in.
    void setDesignResolution(float width, float height) { design_ = {width, height}; }
    Size getDesignResolution() const { return design_; }
    // The whole design area is visible: these all describe it.
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return design_; }
    Rect getVisibleRect() const { return {0, 0, design_.width, design_.height}; }
    // The window, in pixels.
    void setFrameSize(float widthPixels, float heightPixels) { frame_ = {widthPixels, heightPixels}; }
    Size getFrameSize() const { return frame_; }
    Vec2 windowToDesign(float px, float py) const;  // window pixels, origin top left

    // A touch that begins on a screen, dialog or panel that arrived less than this long ago is
    // dropped, so the second tap of a double tap stays on the screen it was meant for.
    static constexpr double kDefaultTouchSettleSeconds = 0.15;
    void setTouchSettleSeconds(double s) { touchSettle_ = s; }
    double touchSettleSeconds() const { return touchSettle_; }

    // Input, in design units; ignored while a transition runs.
    void touchBegan(Vec2 p);
    void touchMoved(Vec2 p);
    void touchEnded(Vec2 p);
    void keyPressed(int keyCode);  // device keys, e.g. kKeyBack
    void keyReleased(int keyCode);
    void setInputObserver(InputObserver observer) { observer_ = std::move(observer); }  // null: none

    // Drawing: the running scene's commands in drawing order.
    void buildDrawList(DrawList& list) const;

    // The stage's services.
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }

  private:
    void applyPendingScene();
    void finishTransition();

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    Ptr<Scene> running_;
    Ptr<Scene> pending_;
    struct Transition {
        bool active = false;
        TransitionKind kind = TransitionKind::None;
        float duration = 0, elapsed = 0;
        Color3B color;
        Ptr<Scene> outgoing;
    } transition_, pendingTransition_;
    bool paused_ = false, animating_ = true, stats_ = false;
    float timeScale_ = 1;
    double interval_ = 1.0 / 60, totalTime_ = 0;
    double touchSettle_ = kDefaultTouchSettleSeconds;
    unsigned frames_ = 0;
    ContextAttributes attributes_;
    std::string viewName_;
    Size design_{540, 960}, frame_{540, 960};
    InputObserver observer_;
};

}  // namespace engine
