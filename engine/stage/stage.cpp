/*
 * Queues scene changes and applies them at the start of step, then advances actions, timers and
 * any running transition, in that order. During a transition two scenes are held: the incoming one
 * is already the running scene, while the outgoing one waits for its exit until the time is up.
 * Input and drawing both check the same transition state, so touches and keys are withheld from
 * the dispatcher while the two scenes are blended.
 */
#include "engine/stage/stage.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/node/scene.h"

namespace engine {

Stage& Stage::instance() {
    // Never destroyed: nodes still alive at exit reach the stage from their destructors.
    static Stage* stage = new Stage();
    return *stage;
}

void Stage::reset() {
    // The local references keep both scenes alive through onExit and cleanup, when the stage has
    // already let go of them. The services are cleared afterwards, so whatever those calls or the
    // scenes' destructors still register is dropped too. The input observer stays installed.
    Ptr<Scene> old = running_;
    Ptr<Scene> out = transition_.outgoing;
    running_ = nullptr;
    pending_ = nullptr;
    transition_ = {};
    pendingTransition_ = {};
    for (Scene* s : {old.get(), out.get()}) {
        if (!s) continue;
        if (s->isRunning()) s->onExit();
        s->cleanup();
    }
    old = nullptr;
    out = nullptr;
    scheduler_.clear();
    actions_.clear();
    events_.removeAll();
    paused_ = false, animating_ = true, stats_ = false;
    timeScale_ = 1;
    interval_ = 1.0 / 60;
    totalTime_ = 0;
    touchSettle_ = kDefaultTouchSettleSeconds;
    frames_ = 0;
    design_ = {540, 960};
    frame_ = {540, 960};
    viewName_.clear();
    attributes_ = {};
}

void Stage::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) return replaceScene(scene);
    running_ = scene;
    running_->onEnter();
}

void Stage::replaceScene(Scene* scene) {
    replaceScene(scene, TransitionKind::None, 0);
}

void Stage::replaceScene(Scene* scene, TransitionKind kind, float duration, Color3B color) {
    if (!scene) return;
    // A second call before the next step overwrites the first, whose scene is then never entered.
    pending_ = scene;
    pendingTransition_ = {};
    pendingTransition_.kind = duration > 0 ? kind : TransitionKind::None;
    pendingTransition_.duration = duration;
    pendingTransition_.color = color;
}

Scene* Stage::getRunningScene() const {
    return running_.get();
}

void Stage::applyPendingScene() {
    if (!pending_) return;
    // A change arriving mid-transition ends it at once, so the older outgoing scene still gets its
    // exit before its slot is reused.
    if (transition_.active) finishTransition();
    Ptr<Scene> next = std::move(pending_);
    // Emptied before the callbacks below, so a replaceScene made from onExit or onEnter survives
    // for the next step.
    pending_ = nullptr;
    Ptr<Scene> old = running_;
    if (pendingTransition_.kind == TransitionKind::None || !old) {
        if (old) {
            old->onExit();
            old->cleanup();
        }
        running_ = next;
        running_->onEnter();
        return;
    }
    // With a transition the new scene enters now and the old one exits when it ends.
    transition_ = pendingTransition_;
    transition_.active = true;
    transition_.elapsed = 0;
    transition_.outgoing = old;
    running_ = next;
    running_->onEnter();
}

void Stage::finishTransition() {
    Ptr<Scene> out = transition_.outgoing;
    // Cleared before onExit, so that code called from there already sees no transition.
    transition_ = {};
    if (out) {
        out->onExit();
        out->cleanup();
    }
}

void Stage::step(float dt) {
    applyPendingScene();
    if (!paused_) {
        float scaled = dt * timeScale_;
        actions_.update(scaled);
        scheduler_.update(scaled);
    }
    if (transition_.active) {
        // Runs on the unscaled dt, even when paused. The step that starts a transition counts as
        // well: at 0.125 s per step, one of 0.25 s ends in its second step.
        transition_.elapsed += dt;
        if (transition_.elapsed >= transition_.duration) finishTransition();
    }
    Clock::advanceSeconds(dt);
    totalTime_ += dt;
    ++frames_;
}

Vec2 Stage::windowToDesign(float px, float py) const {
    float fx = frame_.width > 0 ? design_.width / frame_.width : 1;
    float fy = frame_.height > 0 ? design_.height / frame_.height : 1;
    // Flips y, as window pixels count down and design units up. With a 1080 × 1920 window over 540
    // × 960, pixel (270, 480) becomes (135, 720).
    return {px * fx, design_.height - py * fy};
}

void Stage::touchBegan(Vec2 p) {
    if (observer_) observer_(InputKind::TouchBegan, p, 0);
    if (!transition_.active) events_.touchBegan(p);
}
void Stage::touchMoved(Vec2 p) {
    if (observer_) observer_(InputKind::TouchMoved, p, 0);
    if (!transition_.active) events_.touchMoved(p);
}
void Stage::touchEnded(Vec2 p) {
    if (observer_) observer_(InputKind::TouchEnded, p, 0);
    // A touch begun before the transition still gets closed, but as a cancel.
    if (transition_.active) return events_.touchCancelled(p);
    events_.touchEnded(p);
}
void Stage::keyPressed(int code) {
    if (observer_) observer_(InputKind::KeyPressed, {}, code);
    if (!transition_.active) events_.keyPressed(code);
}
void Stage::keyReleased(int code) {
    if (observer_) observer_(InputKind::KeyReleased, {}, code);
    if (!transition_.active) events_.keyReleased(code);
}

void Stage::buildDrawList(DrawList& list) const {
    list.setVisibleArea(getVisibleRect());
    if (!transition_.active) {
        if (running_) running_->visit(list, Affine::identity());
        return;
    }
    float t = transition_.duration > 0 ? std::min(1.f, transition_.elapsed / transition_.duration) : 1.f;
    Scene* out = transition_.outgoing.get();
    Scene* in = running_.get();
    Size s = design_;
    if (transition_.kind == TransitionKind::FadeColor) {
        // The old scene fades into the colour, then the new one fades out of it.
        Scene* shown = t < 0.5f ? out : in;
        if (shown) shown->visit(list, Affine::identity());
        DrawCommand cover;
        cover.size = s;
        // Opacity climbs to full at t = 0.5 and falls again, hiding the swap of scenes; t = 0.25
        // and t = 0.75 both give 0.5.
        float a = t < 0.5f ? t * 2 : (1 - t) * 2;
        cover.color = Color4B(transition_.color, static_cast<uint8_t>(std::lround(255 * a)));
        list.add(std::move(cover));
        return;
    }
    // Tiles from the bottom left: the old scene stays on the tiles not yet reached by the diagonal.
    if (in) in->visit(list, Affine::identity());
    constexpr int cols = 6, rows = 10;
    float tw = s.width / cols, th = s.height / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Runs from 1/15 at the bottom left to 15/15 at the top right, so no old tile is left
            // at t = 1. At t = 0.5 the tiles with r + c up to 6 show the new scene.
            float reach = float(r + c + 1) / float(rows + cols - 1);
            if (reach <= t) continue;
            DrawCommand push;
            push.kind = DrawCommand::Kind::ClipPush;
            push.clip = Rect(c * tw, r * th, tw, th);
            list.add(std::move(push));
            // The whole old scene is emitted again for each remaining tile, and the clip trims it
            // to that tile.
            if (out) out->visit(list, Affine::identity());
            DrawCommand pop;
            pop.kind = DrawCommand::Kind::ClipPop;
            list.add(std::move(pop));
        }
    }
}

}  // namespace engine
