#include "slide/hr_level.h"

#include <algorithm>
#include <climits>
#include <string>

#include "app/counters.h"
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
constexpr float kMarkerSide = 88;     // the marker stands beside its level, clear of the next one
constexpr engine::Color3B kLockedTint{200, 200, 200};

std::string levelName(int level) {
    return "level_" + std::to_string(level);
}

}  // namespace

engine::Ptr<engine::Scene> HRLevel::createScene() {
    return engine::makeNode<HRLevel>();
}

bool HRLevel::init() {
    if (!Scene::init()) return false;
    setName("HRLevel");
    auto& store = engine::SettingsStore::instance();
    visible_ = engine::Stage::instance().getVisibleSize();
    n_ = app::readStoredInt(kWhichGameKey, kMinSize, kMaxSize, kMinSize);
    maxLevel_ = slide::highestUnlocked(store.getInt(maxLevelKey(n_)));
    initUI();
    minUsedTime();

    // Bring the highest unlocked level into view; with every level solved that is level 100.
    const int shown = std::min(maxLevel_, kLevelCount);
    app::bringRoadLevelIntoView(container_, shown, visible_, container_->getChildByName(levelName(shown)));

    // The glide runs only between the first and the last window of the road.
    auto road = app::RoadScroller::Rules::spanning(13, visible_);
    road.glideFactor = 1.5f;
    road.glideRate = 1.0f;
    scroller_.attach(this, container_, road);
    auto keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](int code) { keyReleased(code); };
    engine::Stage::instance().events().addListener(keys, this);
    state_ = BackState::Map;
    return true;
}

void HRLevel::initUI() {
    auto container = engine::Layer::create();
    container->setName("level_container");
    addChild(container);
    container_ = container;

    const engine::Size win = engine::Stage::instance().getWinSize();
    for (int p = 0; p < kPages; ++p) {
        addSprite(container_, "level/level_bg1.jpg", {win.width / 2, win.height / 2 + 2 * p * win.height},
                  kPictureScale);
        addSprite(container_, "level/level_bg2.jpg",
                  {win.width / 2, win.height / 2 + (2 * p + 1) * win.height}, kPictureScale);
    }

    const int marked = std::min(maxLevel_, kLevelCount);
    for (int level = 1; level <= kLevelCount; ++level) {
        engine::Vec2 at = app::roadLevelPoint(level, visible_);
        const bool locked = level > maxLevel_;
        const engine::Vec2 buttonAt{at.x, at.y - app::kRoadButtonDrop};
        if (level == marked)  // a glow behind the button
            addSprite(container_, "level/sprite1.png", buttonAt, 1.1f)->setName("level_sprite");
        auto* button = addButton(container_, levelName(level), "level/button1.png", "level/button1_1.png",
                                 buttonAt, kPictureScale, [this, level, locked] {
                                     if (locked)
                                         openTip();
                                     else
                                         enterGame(level);
                                 });
        button->setTag(level);
        if (auto* number = addDigits(container_, std::to_string(level), kLevelDigits, at, kNumberScale))
            number->setName("level_num_" + std::to_string(level));
        if (locked) {
            button->setColor(kLockedTint);
            if (auto* lock = addSprite(container_, "level/lock.png", {at.x + 38, at.y - 52}, 0.5f, 2))
                lock->setName("level_lock_" + std::to_string(level));
        }
        if (level == marked)
            addSprite(container_, "level/man.png", {at.x + kMarkerSide, buttonAt.y}, 0.6f, 4)
                ->setName("level_man");
    }
}

void HRLevel::minUsedTime() {
    for (int level = 1; level < maxLevel_ && level <= kLevelCount; ++level) {
        engine::Node* button = container_->getChildByName(levelName(level));
        if (!button) continue;
        const int best = app::readStoredInt(minTimeKey(n_, level), 0, INT_MAX, 0);
        if (best == 0) continue;  // no record to show
        engine::Size b = button->getContentSize();
        addDigitRow(button,
                    {{std::to_string(best / 60), "best_min"},
                     {":", "best_colon"},
                     {std::to_string(best % 60), "best_sec"}},
                    kLevelDigits, {b.width / 2, b.height / 4 + 6}, kTimeScale);
    }
}

void HRLevel::enterGame(int level) {
    auto& store = engine::SettingsStore::instance();
    store.setInt(kPresentLevelKey, level);
    store.flush();
    HRGameScene::clear();  // a holder left from an earlier run is never reused
    engine::Stage::instance().replaceScene(HRGameScene::createScene());
}

void HRLevel::openTip() {
    addChild(HRPassLevelLayer::create(), 5, kTipTag);
    state_ = BackState::Tip;
}

void HRLevel::keyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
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
    swallowAllTouches(this);
    return true;
}

void HRPassLevelLayer::back() {
    removeFromParent();
}

}  // namespace slide
