/*
 * Lays out a vertical road of levels and makes it draggable. One function places the levels, and
 * the buttons, their decorations and the opening glide all start from it, so they stay aligned.
 * Buttons are found again by their generated names, so the levels must be built before passed ones
 * are marked or the road is started. Finger steps move the container directly and add glides,
 * while a timer on the map holds it within its limits.
 */
#include "app/level_road.h"

#include <algorithm>
#include <string>

#include "engine/action/action.h"
#include "engine/node/char_map_label.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/drag_surface.h"

namespace app {

engine::Vec2 roadLevelPoint(int level, engine::Size visible) {
    const float y = 80 + 120.0f * (level - 1);
    const float right = visible.width / 2 + 30, left = visible.width / 4 + 30;
    if (level <= 2) return {right, y};
    // From level 3 on, integer division groups the levels in fours: 3 to 6 give 0 and stand left,
    // 7 to 10 give 1 and stand right, 11 to 14 are left again.
    return {(level - 3) / 4 % 2 == 1 ? right : left, y};
}

float roadIntoView(float buttonY, float visibleHeight, float buttonHeight) {
    // The button's half height plus 12 takes over from 50 once the button is taller than 76: a
    // height of 100 gives 62. With 960 visible, level 3's button at 310 then moves by -248, and
    // level 9's at 1030 by 480 - 1030 = -550.
    const float low = std::max(50.f, buttonHeight / 2 + 12);
    return buttonY < visibleHeight ? low - buttonY : visibleHeight / 2 - buttonY;
}

void bringRoadLevelIntoView(engine::Node* container, int level, engine::Size visible,
                            const engine::Node* button) {
    const float y = roadLevelPoint(level, visible).y - kRoadButtonDrop;
    const float height = button ? button->getContentSize().height * button->getScale() : 0;
    // The distance is worked out for a container standing at y 0, so call this before the road has
    // been moved. The action carries no kGlideTag, so keepWithinEnds does not stop it.
    container->runAction(engine::moveBy(1.0f, {0, roadIntoView(y, visible.height, height)}));
}

std::string roadLevelName(int level) {
    return "level_" + std::to_string(level);
}

engine::Node* addRoadContainer(engine::Node* map) {
    auto container = engine::Layer::create();
    container->setName("level_container");
    map->addChild(container);
    return container;
}

void addRoadLevels(engine::Node* container, const RoadLevelsLook& look, int count, int maxLevel,
                   engine::Size visible, const std::function<void(int level)>& open,
                   const std::function<void()>& locked) {
    constexpr engine::Color3B kLockedTint{200, 200, 200};
    const engine::Size win = engine::Stage::instance().getWinSize();
    for (int p = 0; p < look.pages; ++p) {
        // Each page spans two windows: at a window height of 960, page 1 has its centres at 2400
        // and 3360.
        addSprite(container, look.lowerBackground, {win.width / 2, win.height / 2 + 2 * p * win.height},
                  look.pictureScale);
        addSprite(container, p + 1 < look.pages ? look.upperBackground : look.topBackground,
                  {win.width / 2, win.height / 2 + (2 * p + 1) * win.height}, look.pictureScale);
    }
    // maxLevel can lie past the end of the road: with 20 levels and maxLevel 21 the marker stays
    // on level 20. With maxLevel below 1 no level is marked and all are locked.
    const int marked = std::min(maxLevel, count);
    for (int level = 1; level <= count; ++level) {
        const engine::Vec2 at = roadLevelPoint(level, visible);
        const engine::Vec2 buttonAt{at.x, at.y - kRoadButtonDrop};
        const bool shut = level > maxLevel;
        if (level == marked)
            if (auto* glow = addSprite(container, look.glow, buttonAt, 1.1f)) glow->setName("level_sprite");
        // The callbacks are copied because the button outlives this call. Whether the level is
        // shut is fixed here too, so opening it later takes a rebuilt road.
        auto* button = addButton(container, roadLevelName(level), look.button, look.buttonPressed, buttonAt,
                                 look.pictureScale, [open, locked, level, shut] {
                                     if (shut)
                                         locked();
                                     else
                                         open(level);
                                 });
        if (button) button->setTag(level);
        if (auto* number = addDigits(container, std::to_string(level), look.digits, at, look.numberScale))
            number->setName("level_num_" + std::to_string(level));
        if (shut) {  // greyed, with a lock, so the player sees which levels wait
            if (button) button->setColor(kLockedTint);
            if (auto* lock = addSprite(container, look.lock, {at.x + 38, at.y - 52}, 0.5f, 2))
                lock->setName("level_lock_" + std::to_string(level));
        }
        if (level == marked)
            if (auto* man = addSprite(container, look.marker, {at.x + look.markerSide, buttonAt.y}, 0.6f, 4))
                man->setName("level_man");
    }
}

void forEachPassedRoadLevel(engine::Node* container, int count, int maxLevel,
                            const std::function<void(int level, engine::Node& button)>& mark) {
    // The highest open level is still to be played and gets no mark: maxLevel 5 marks 1 to 4.
    // Levels without a button of the expected name are skipped.
    for (int level = 1; level < maxLevel && level <= count; ++level)
        if (engine::Node* button = container->getChildByName(roadLevelName(level))) mark(level, *button);
}

void startRoad(engine::Node* map, engine::Node* container, RoadScroller& scroller, int level,
               engine::Size visible, const RoadScroller::Rules& rules) {
    // If the level has no button the lookup gives null, and the move falls back to the low place
    // of 50.
    bringRoadLevelIntoView(container, level, visible, container->getChildByName(roadLevelName(level)));
    scroller.attach(map, container, rules);
}

RoadScroller::Rules RoadScroller::Rules::spanning(int windows, engine::Size visible) {
    // The container sinks as the player climbs, hence the negative limits: 4 windows of 960 with
    // 960 visible let a glide run from -2880 up to, but not including, -960.
    const float window = engine::Stage::instance().getWinSize().height;
    Rules r;
    r.glideLowY = -static_cast<float>(windows - 1) * window;
    r.glideHighY = -visible.height;
    r.minY = -static_cast<float>(windows) * window;
    r.maxY = 0;
    return r;
}

void RoadScroller::attach(engine::Node* listenerNode, engine::Node* container, const Rules& rules) {
    container_ = container;
    rules_ = rules;
    auto touches = engine::TouchListener::create();
    // The callbacks hold a plain pointer to the scroller, so it must live as long as the map and
    // the container, as a member of the map does.
    touches->onTouchBegan = [this](engine::Touch* t) { return began(*t); };
    touches->onTouchMoved = [this](engine::Touch* t) { moved(*t); };
    touches->onTouchEnded = [this](engine::Touch* t) { ended(*t); };
    engine::Stage::instance().events().addListener(touches, listenerNode);
    // A glide goes on after the finger's last move, when moved no longer clamps, so the ends are
    // checked on a timer as well.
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
    // Glides add up, since each move starts another beside those still running: with the default
    // rules a step of 10 shifts the container 10 now and 15 more over two seconds.
    engine::Action* glide = container_->runAction(
        engine::easeOut(engine::moveBy(rules_.glideSeconds, {0, rules_.glideFactor * dy}), rules_.glideRate));
    if (glide) glide->setTag(kGlideTag);
    const float y = container_->getPositionY();
    // Judged after the step but before the clamp: near the ends the container still follows the
    // finger, without gliding on.
    if (glide && (y < rules_.glideLowY || y >= rules_.glideHighY)) container_->stopAction(glide);
    container_->setPositionY(std::clamp(container_->getPositionY(), rules_.minY, rules_.maxY));
}

void RoadScroller::keepWithinEnds() {
    if (!container_) return;
    const float y = container_->getPositionY(), kept = std::clamp(y, rules_.minY, rules_.maxY);
    if (kept == y) return;
    container_->setPositionY(kept);
    // Several glides can share the tag, so the stop is repeated until none is found; the number of
    // running actions bounds the loop. Left running, they would keep pushing against the end and
    // delay a drag back.
    for (size_t n = container_->getNumberOfRunningActions(); n > 0 && container_->getActionByTag(kGlideTag);
         --n)
        container_->stopActionByTag(kGlideTag);
    container_->stopActionByTag(kGlideTag);
}

void RoadScroller::ended(const engine::Touch& touch) {
    if (!container_) return;
    // Applies just the distance since the last recorded point and starts no new glide; glides from
    // earlier moves run on.
    const float y = container_->getPositionY() + touch.location.y - lastPoint_.y;
    lastPoint_ = touch.location;
    container_->setPositionY(std::clamp(y, rules_.minY, rules_.maxY));
}

}  // namespace app
