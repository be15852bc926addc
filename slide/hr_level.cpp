/*
 * Builds a scrolling road of level buttons for the stored board size, adds best times to the
 * passed ones and reacts to presses and the back key. An unlocked button stores its level and
 * replaces the scene with the puzzle; a locked one puts a tip layer on top. The back state decides
 * whether the back key closes that tip or leaves for the hall. Size and unlock level are read once
 * at start, so the buttons reflect the settings as they were then.
 */
#include "slide/hr_level.h"

#include <algorithm>
#include <string>

#include "app/level_road.h"
#include "engine/action/action.h"
#include "engine/event/listeners.h"
#include "engine/node/char_map_label.h"
#include "engine/node/label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "slide/hall_scene_hrd.h"
#include "slide/hr_game_scene.h"
#include "slide/hr_screen_kit.h"
#include "slide/level_file.h"
#include "slide/records.h"

namespace slide {

namespace {

constexpr int kPages = 7;  // each page: two backgrounds, one window high each
constexpr float kPictureScale = 0.75f;
constexpr float kNumberScale = 1.1f;  // a level's number, readable on a phone
constexpr float kTimeScale = 0.8f;    // a best time, in the button's own scale

}  // namespace

bool HRLevel::init() {
    if (!Scene::init()) return false;
    setName("HRLevel");
    visible_ = engine::Stage::instance().getVisibleSize();
    n_ = storedBoardSize();
    // Needs n_ first, because each size has its own unlock key. The result runs from 1 to 101, 101
    // standing for no level left to unlock.
    maxLevel_ = slide::highestUnlocked(storedUnlocked(n_));
    initUI();
    // Runs after initUI, since it writes on the buttons placed in container_ there.
    minUsedTime();

    // The highest unlocked level comes into view (with every level solved, level 100); the glide runs
    // only between the first and the last window of the road.
    auto road = app::RoadScroller::Rules::spanning(13, visible_);
    road.glideFactor = 1.5f;
    road.glideRate = 1.0f;
    // The start level is capped because maxLevel_ can be 101 while the road ends at button 100.
    app::startRoad(this, container_, scroller_, std::min(maxLevel_, kLevelCount), visible_, road);
    auto keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](int code) { keyReleased(code); };
    engine::Stage::instance().events().addListener(keys, this);
    state_ = BackState::Map;
    return true;
}

void HRLevel::initUI() {
    container_ = app::addRoadContainer(this);
    const app::RoadLevelsLook look{.pages = kPages,
                                   .lowerBackground = "level/level_bg1.jpg",
                                   .upperBackground = "level/level_bg2.jpg",
                                   .topBackground = "level/level_bg2.jpg",
                                   .pictureScale = kPictureScale,
                                   .button = "level/button1.png",
                                   .buttonPressed = "level/button1_1.png",
                                   .digits = kLevelDigits,
                                   .numberScale = kNumberScale,
                                   .glow = "level/sprite1.png",
                                   .lock = "level/lock.png",
                                   .marker = "level/man.png"};
    app::addRoadLevels(
        container_, look, kLevelCount, maxLevel_, visible_, [this](int level) { enterGame(level); },
        [this] { openTip(); });
}

void HRLevel::minUsedTime() {
    app::forEachPassedRoadLevel(container_, kLevelCount, maxLevel_, [this](int level, engine::Node& button) {
        const int best = bestRecord(storedSeconds(minTimeKey(n_, level)));
        // A passed level can lack a time, and its button then stays without a time row.
        if (best == 0) return;  // no record to show
        const engine::Size b = button.getContentSize();
        // A best of 135 seconds is split into 2, a colon and 15. The row is a child of the button,
        // so it scrolls with it and is placed in the button's own coordinates.
        addDigitRow(&button,
                    {{std::to_string(best / 60), "best_min"},
                     {":", "best_colon"},
                     {std::to_string(best % 60), "best_sec"}},
                    kLevelDigits, {b.width / 2, b.height / 4 + 6}, kTimeScale);
    });
}

void HRLevel::enterGame(int level) {
    auto& store = engine::SettingsStore::instance();
    // Stored before the scene is made, because HRGameScene::initBG learns the level only by
    // reading this key back.
    store.setInt(kPresentLevelKey, level);
    store.flush();
    HRGameScene::clear();  // a holder left from an earlier run is never reused
    engine::Stage::instance().replaceScene(HRGameScene::createScene());
}

void HRLevel::openTip() {
    // The tag is what lets keyReleased find and remove the tip without keeping a pointer to it.
    addChild(HRPassLevelLayer::create(), 5, kTipTag);
    state_ = BackState::Tip;
}

void HRLevel::keyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    // With the tip state set, the key only closes the tip and stays on the map; the next press
    // then leaves for the hall.
    if (state_ == BackState::Tip) {
        removeChildByTag(kTipTag);
        removeChildByTag(kOldTipTag);
        state_ = BackState::Map;
    } else {
        engine::Stage::instance().replaceScene(HallSceneHrd::createScene());
    }
}

engine::Ptr<HRPassLevelLayer> HRPassLevelLayer::create() {
    return engine::makeNode<HRPassLevelLayer>();
}

bool HRPassLevelLayer::init() {
    if (!Layer::init()) return false;
    setName("HRPassLevelLayer");
    if (engine::Sprite* panel =
            addDialogPanel(this, "tips/tips_logo.png", "您需要完成前面关卡\n才能玩本关哦"))
        addButton(panel, "tips_yes", "tips/yes.png", "tips/yes1.png",
                  {panel->getContentSize().width / 2, kDialogButtonY}, 1, [this] { back(); });
    // Keeps touches from reaching the level buttons and the road under the tip.
    swallowAllTouches(this);
    return true;
}

void HRPassLevelLayer::back() {
    // May drop the last reference to this layer, so no member should be used after it.
    removeFromParent();
}

}  // namespace slide
