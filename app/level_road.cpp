/*
 * Places levels along a road, moves the road so that a level is in view, and lets the player drag
 * it. roadLevelPoint is the one source of positions, which bringRoadLevelIntoView turns into a
 * move through roadIntoView. RoadScroller gets touches by two paths, its own listener and the
 * handover from buttons, and feeds both to the same three methods. They share the last touch
 * point, and a per-frame check holds the container within its limits while glides run.
 */
#include "app/level_road.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/stage/stage.h"
#include "engine/ui/drag_surface.h"

namespace app {

engine::Vec2 roadLevelPoint(int level, engine::Size visible) {
    // Level 1 stands at 80, level 5 at 560.
    const float y = 80 + 120.0f * (level - 1);
    const float right = visible.width / 2 + 30, left = visible.width / 4 + 30;
    if (level <= 2) return {right, y};
    // Integer division groups the levels by four: 3 to 6 go left, 7 to 10 right, 11 to 14 left
    // again. Levels 1 and 2 were handled above.
    return {(level - 3) / 4 % 2 == 1 ? right : left, y};
}

float roadIntoView(float buttonY, float visibleHeight, float buttonHeight) {
    // A button 100 high raises the low place to 62; without a height it stays at 50.
    const float low = std::max(50.f, buttonHeight / 2 + 12);
    // With a visible height of 960, a button at 310 moves by 50 - 310 = -260, and one at 1270 by
    // 480 - 1270 = -790.
    return buttonY < visibleHeight ? low - buttonY : visibleHeight / 2 - buttonY;
}

void bringRoadLevelIntoView(engine::Node* container, int level, engine::Size visible,
                            const engine::Node* button) {
    const float y = roadLevelPoint(level, visible).y - kRoadButtonDrop;
    // The scaled height is the one seen on screen; 0 leaves the low place at its minimum.
    const float height = button ? button->getContentSize().height * button->getScale() : 0;
    container->runAction(engine::moveBy(1.0f, {0, roadIntoView(y, visible.height, height)}));
}

RoadScroller::Rules RoadScroller::Rules::spanning(int windows, engine::Size visible) {
    const float window = engine::Stage::instance().getWinSize().height;
    Rules r;
    // The road moves down to show higher levels, so the limits are negative. Three windows of 960
    // with the same visible height give glides between -1920 and -960 and a range of -2880 to 0.
    r.glideLowY = -static_cast<float>(windows - 1) * window;
    r.glideHighY = -visible.height;
    r.minY = -static_cast<float>(windows) * window;
    r.maxY = 0;
    return r;
}

void RoadScroller::attach(engine::Node* listenerNode, engine::Node* container, const Rules& rules) {
    // The callbacks below keep this scroller and the container by plain pointer, so both must live
    // as long as the listener, the timer and the handover.
    container_ = container;
    rules_ = rules;
    auto touches = engine::TouchListener::create();
    touches->onTouchBegan = [this](engine::Touch* t) { return began(*t); };
    touches->onTouchMoved = [this](engine::Touch* t) { moved(*t); };
    touches->onTouchEnded = [this](engine::Touch* t) { ended(*t); };
    engine::Stage::instance().events().addListener(touches, listenerNode);
    listenerNode->schedule([this](float) { keepWithinEnds(); }, 0, "roadEnds");
    engine::DragHandover::attach(
        container, engine::ScrollDirection::Vertical,
        {[this](const engine::Touch& t) { began(t); }, [this](const engine::Touch& t) { moved(t); },
         [this](const engine::Touch& t) { ended(t); }});
}

bool RoadScroller::began(const engine::Touch& touch) {
    lastPoint_ = touch.location;
    return true;
}

void RoadScroller::moved(const engine::Touch& touch) {
    if (!container_) return;
    const float dy = touch.location.y - lastPoint_.y;
    lastPoint_ = touch.location;
    container_->setPositionY(container_->getPositionY() + dy);
    // The glide comes on top of the direct move: a finger step of 10 moves the road 10 now and 15
    // more over two seconds by default. Earlier glides are not stopped, so quick steps add up.
    engine::Action* glide = container_->runAction(
        engine::easeOut(engine::moveBy(rules_.glideSeconds, {0, rules_.glideFactor * dy}), rules_.glideRate));
    if (glide) glide->setTag(kGlideTag);
    const float y = container_->getPositionY();
    // Tested on the position before the clamp below. The upper limit is exclusive for gliding, so
    // a road exactly at glideHighY does not glide.
    if (glide && (y < rules_.glideLowY || y >= rules_.glideHighY)) container_->stopAction(glide);
    container_->setPositionY(std::clamp(container_->getPositionY(), rules_.minY, rules_.maxY));
}

void RoadScroller::keepWithinEnds() {
    if (!container_) return;
    const float y = container_->getPositionY(), kept = std::clamp(y, rules_.minY, rules_.maxY);
    // clamp returns the value unchanged inside the range, so the exact float comparison holds.
    if (kept == y) return;
    container_->setPositionY(kept);
    // Several glides can share the tag. The count taken at the start bounds the loop, so it ends
    // even if a stopped glide is still found.
    for (size_t n = container_->getNumberOfRunningActions(); n > 0 && container_->getActionByTag(kGlideTag);
         --n)
        container_->stopActionByTag(kGlideTag);
    container_->stopActionByTag(kGlideTag);
}

void RoadScroller::ended(const engine::Touch& touch) {
    if (!container_) return;
    // Adds the movement since the last event, without a new glide.
    const float y = container_->getPositionY() + touch.location.y - lastPoint_.y;
    lastPoint_ = touch.location;
    container_->setPositionY(std::clamp(y, rules_.minY, rules_.maxY));
}

}  // namespace app
