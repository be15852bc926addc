/*
 * Shows the scrolling level map and starts the chosen level. The highest unlocked level, read once
 * in init(), decides which buttons can be played, which carry a score and where the road first
 * stands. The choice travels to StarLevelGame through the settings store, not through an argument,
 * and the results come back the same way when the map is built again.
 */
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
// No level scores more than clearing the whole board in one group.
const int kMostLevelScore = moveScore(kBoardSize * kBoardSize);
}  // namespace

bool StarLevel::init() {
    if (!Layer::init()) return false;
    setName("StarLevel");
    visible_ = engine::Stage::instance().getVisibleSize();
    // Held to 1 … kLevelCount, so a fresh or damaged store still leaves level 1 open.
    maxLevel_ = app::readStoredInt(kMaxLevelKey, 1, kLevelCount, 1);
    // initUI() must run first: it creates the container and the buttons on which initgrade() hangs
    // the scores, and the scroller below moves that same container.
    initUI();
    initgrade();

    // The highest unlocked level comes into view whole; glides run only between the first screen and
    // the last two windows of the road.
    auto road = app::RoadScroller::Rules::spanning(9, visible_);
    road.glideFactor = 1.0f;
    road.glideRate = 2.0f;
    road.glideSeconds = 2.0f;
    app::startRoad(this, container_, scroller_, std::min(maxLevel_, kLevelCount), visible_, road);

    engine::Stage::instance().events().addBackKeyListener(this, [this] { keyBack(); });
    return true;
}

void StarLevel::initUI() {
    container_ = app::addRoadContainer(this);
    const bool other = engine::SettingsStore::instance().getBool("player_selected");
    const app::RoadLevelsLook look{.pages = kPages,
                                   .lowerBackground = "star/level/level_bg1.jpg",
                                   .upperBackground = "star/level/level_bg2.jpg",
                                   .topBackground = "star/level/level_top.jpg",  // the road's end
                                   .pictureScale = kStarScale,
                                   .button = "star/level/button1.png",
                                   .buttonPressed = "star/level/button1_1.png",
                                   .digits = kLevelDigits,
                                   .numberScale = kStarScale,
                                   .glow = "star/level/sprite1.png",
                                   .lock = "star/level/lock.png",
                                   .marker = other ? "star/level/wuman.png" : "star/level/man.png"};
    // The first handler receives the number of the level tapped; the second takes no level,
    // because a locked button only opens the tips.
    app::addRoadLevels(
        container_, look, kLevelCount, maxLevel_, visible_, [this](int chosen) { enterGame(chosen); },
        [this] { openTips(); });
}

void StarLevel::initgrade() {
    app::forEachPassedRoadLevel(container_, kLevelCount, maxLevel_, [](int n, engine::Node& button) {
        const engine::Size b = button.getContentSize();
        // The key must match the one StarLevelGame writes on a win, for example "level_7_grade". A
        // level with no stored score shows 0, and the upper bound keeps a damaged value from being
        // shown as a score that no board can give.
        const int score = app::readStoredInt("level_" + std::to_string(n) + "_grade", 0, kMostLevelScore, 0);
        if (auto* label = app::addDigits(&button, std::to_string(score), kLevelDigits,
                                         {b.width / 2, b.height / 4 + 10}, 0.5f))
            label->setName("level_grade_" + std::to_string(n));
    });
}

// The level must be stored before the scene is created, since StarLevelGame::init() reads this key
// to pick its board.
void StarLevel::enterGame(int chosen) {
    auto& store = engine::SettingsStore::instance();
    store.setInt(kPresentLevelKey, chosen);
    store.flush();
    engine::Stage::instance().replaceScene(StarLevelGame::createScene());
}

// Writes 1 where the star hall writes 0, before the dialog is created, so the stored value names
// the screen that opened it.
void StarLevel::openTips() {
    auto& store = engine::SettingsStore::instance();
    store.setInt(kTipsKey, 1);
    store.flush();
    if (auto tips = StarPassLevelLayer::create()) addChild(tips, 5, kTipsTag);
}

void StarLevel::keyBack() {
    // The tips dialog closes itself on its button, so what is on the screen decides.
    if (getChildByTag(kTipsTag)) {
        // Removing by tag closes only the dialog; the map keeps its scroll position, and the next
        // press leaves for the star hall.
        removeChildByTag(kTipsTag);
        return;
    }
    engine::Stage::instance().replaceScene(StarHallScene::createScene());
}

}  // namespace star
