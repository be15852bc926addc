#include "star/star_level.h"

#include <algorithm>
#include <string>

#include "app/counters.h"
#include "app/screen_kit.h"
#include "engine/action/action.h"
#include "engine/event/listeners.h"
#include "engine/node/char_map_label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "star/board.h"
#include "star/globals.h"
#include "star/level_boards.h"
#include "star/star.h"
#include "star/star_dialogs.h"
#include "star/star_hall_scene.h"
#include "star/star_level_game.h"

namespace star {

namespace {
constexpr int kPages = 5;  // each page: two backgrounds, one window high each
const app::DigitStrip kLevelDigits{"star/level/00-9.png", 27, 36};
constexpr float kMarkerSide = 88;  // the marker stands this far right of its level
constexpr engine::Color3B kLockedTint{200, 200, 200};
// No level scores more than clearing the whole board in one group.
const int kMostLevelScore = moveScore(kBoardSize * kBoardSize);

std::string levelName(int level) {
    return "level_" + std::to_string(level);
}
}  // namespace

engine::Ptr<engine::Scene> StarLevel::createScene() {
    return sceneHolding<StarLevel>();
}

bool StarLevel::init() {
    if (!Layer::init()) return false;
    setName("StarLevel");
    visible_ = engine::Stage::instance().getVisibleSize();
    maxLevel_ = app::readStoredInt(kMaxLevelKey, 1, kLevelCount, 1);
    initUI();
    initgrade();

    // The highest unlocked level comes into view whole.
    const int shown = std::min(maxLevel_, kLevelCount);
    app::bringRoadLevelIntoView(container_, shown, visible_, container_->getChildByName(levelName(shown)));

    // Glides run only between the first screen and the last two windows of the road.
    auto road = app::RoadScroller::Rules::spanning(9, visible_);
    road.glideFactor = 1.0f;
    road.glideRate = 2.0f;
    road.glideSeconds = 2.0f;
    scroller_.attach(this, container_, road);

    auto keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](int code) {
        if (code == engine::kKeyBack) keyBack();
    };
    engine::Stage::instance().events().addListener(keys, this);
    return true;
}

void StarLevel::initUI() {
    auto container = engine::Layer::create();
    container->setName("level_container");
    addChild(container);
    container_ = container;

    const engine::Size win = engine::Stage::instance().getWinSize();
    for (int p = 0; p < kPages; ++p) {
        app::addSprite(container_, "star/level/level_bg1.jpg",
                       {win.width / 2, win.height / 2 + 2 * p * win.height}, kStarScale);
        // The last window's road ends at the last level.
        app::addSprite(container_, p + 1 < kPages ? "star/level/level_bg2.jpg" : "star/level/level_top.jpg",
                       {win.width / 2, win.height / 2 + (2 * p + 1) * win.height}, kStarScale);
    }
    const bool other = engine::SettingsStore::instance().getBool("player_selected");
    const int marked = std::min(maxLevel_, kLevelCount);
    for (int n = 1; n <= kLevelCount; ++n) {
        const engine::Vec2 at = app::roadLevelPoint(n, visible_);
        const bool locked = n > maxLevel_;
        if (n == marked)  // a glow behind the level to play
            if (auto* glow = app::addSprite(container_, "star/level/sprite1.png",
                                            {at.x, at.y - app::kRoadButtonDrop}, 1.1f))
                glow->setName("level_sprite");
        auto* button =
            app::addButton(container_, levelName(n), "star/level/button1.png", "star/level/button1_1.png",
                           {at.x, at.y - app::kRoadButtonDrop}, kStarScale, [this, n, locked] {
                               if (locked)
                                   openTips();
                               else
                                   enterGame(n);
                           });
        button->setTag(n);
        if (locked) {  // greyed, with a lock, so the player sees which levels wait
            button->setColor(kLockedTint);
            if (auto* lock =
                    app::addSprite(container_, "star/level/lock.png", {at.x + 38, at.y - 52}, 0.5f, 2))
                lock->setName("level_lock_" + std::to_string(n));
        }
        if (auto* number = app::addDigits(container_, std::to_string(n), kLevelDigits, at, kStarScale))
            number->setName("level_num_" + std::to_string(n));
        if (n == marked) {
            // Beside its level, clear of the next one's number.
            if (auto* man = app::addSprite(container_, other ? "star/level/wuman.png" : "star/level/man.png",
                                           {at.x + kMarkerSide, at.y - app::kRoadButtonDrop}, 0.6f, 4))
                man->setName("level_man");
        }
    }
}

void StarLevel::initgrade() {
    for (int n = 1; n < maxLevel_ && n <= kLevelCount; ++n) {
        engine::Node* button = container_->getChildByName(levelName(n));
        if (!button) continue;
        const engine::Size b = button->getContentSize();
        const int score = app::readStoredInt("level_" + std::to_string(n) + "_grade", 0, kMostLevelScore, 0);
        if (auto* label = app::addDigits(button, std::to_string(score), kLevelDigits,
                                         {b.width / 2, b.height / 4 + 10}, 0.5f))
            label->setName("level_grade_" + std::to_string(n));
    }
}

void StarLevel::enterGame(int chosen) {
    auto& store = engine::SettingsStore::instance();
    store.setInt(kPresentLevelKey, chosen);
    store.flush();
    engine::Stage::instance().replaceScene(StarLevelGame::createScene());
}

void StarLevel::openTips() {
    auto& store = engine::SettingsStore::instance();
    store.setInt(kTipsKey, 1);
    store.flush();
    if (auto tips = StarPassLevelLayer::create()) addChild(tips, 5, kTipsTag);
}

void StarLevel::keyBack() {
    // The tips dialog closes itself on its button, so what is on the screen decides.
    if (getChildByTag(kTipsTag)) {
        removeChildByTag(kTipsTag);
        return;
    }
    engine::Stage::instance().replaceScene(StarHallScene::createScene());
}

}  // namespace star
