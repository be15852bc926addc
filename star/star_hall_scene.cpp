/*
 * Builds the entry screen of the star mode and sends the player to a new run, the saved run or the
 * level map by replacing the running scene. Everything is laid out once in init(), which first
 * settles stored values that later screens read: the prop counts for StarPropBar and the highest
 * unlocked level for StarLevel. What the buttons show and do is fixed from the settings at that
 * moment. The two ways into the endless game differ only in the Entry value handed to
 * StarGameLayer.
 */
#include "star/star_hall_scene.h"

#include <algorithm>
#include <string>

#include "app/counters.h"
#include "app/hall_link.h"
#include "app/screen_kit.h"
#include "engine/action/action.h"
#include "engine/audio/audio_engine.h"
#include "engine/event/listeners.h"
#include "engine/node/label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "star/globals.h"
#include "star/level_boards.h"
#include "star/star.h"
#include "star/star_dialogs.h"
#include "star/star_game_layer.h"
#include "star/star_level.h"

namespace star {

namespace {
constexpr const char* kEffects[] = {
    "star/music/bonus_time.mp3", "star/music/defeat.mp3",       "star/music/grade_win.mp3",
    "star/music/great.mp3",      "star/music/over_win.mp3",     "star/music/pop_star.mp3",
    "star/music/ready_go.mp3",   "star/music/unbelievable.mp3",
};
}  // namespace

bool StarHallScene::init() {
    if (!Scene::init()) return false;
    setName("StarHallScene");
    // Loading the effects here spares the first play in a later scene the wait for the file.
    for (const char* effect : kEffects) engine::audio().preloadEffect(effect);
    auto& store = engine::SettingsStore::instance();
    // The flag turns true once the starting props are granted, so true means the grant is already
    // done. A player who has used up all three of a prop therefore keeps zero on the next visit.
    if (!store.getBool("is_new_player")) {
        for (const char* key : {"boom_property", "one_exch_property", "all_exch_property"})
            store.setInt(key, 3);
        store.setBool("is_new_player", true);
    }
    // The value is held to 1 … kLevelCount and written back, so the key holds a valid level from
    // here on. The single flush below covers this write and the grant above.
    const int maxLevel = app::readStoredInt(kMaxLevelKey, 1, kLevelCount, 1);
    store.setInt(kMaxLevelKey, maxLevel);
    store.flush();

    const engine::Size v = engine::Stage::instance().getVisibleSize();
    const float w = v.width, h = v.height;
    app::addSprite(this, "star/starUI/bg2.jpg", {w / 2, h / 2}, kStarScale);
    app::addSprite(this, "star/starUI/logo.png", {w / 2, h - 140}, kStarScale);
    const float lampX[3] = {w / 2 - 120, w / 2 - 40, w / 2 + 40};
    for (int i = 0; i < 3; ++i) {
        auto* lamp = app::addSprite(this, "star/starUI/deng.png", {lampX[i], h / 2 + 260}, kStarScale);
        if (!lamp) continue;
        lamp->setName("lamp_" + std::to_string(i + 1));
        // The first delay grows with the lamp and is part of the loop, so the cycles last 3.5, 4
        // and 4.5 seconds and the lamps keep drifting out of step.
        lamp->runAction(
            engine::repeatForever(engine::sequence({engine::delay(0.5f * (i + 1)), engine::fadeOut(0.5f),
                                                    engine::delay(2.0f), engine::fadeIn(0.5f)})));
    }

    app::addButton(this, "star_start", "star/starUI/but1.png", "star/starUI/but1_1.png", {w / 2, h / 2 + 140},
                   kStarScale, [this] { startGame(); });

    // Read once and captured by value below, so the button's action and the badge agree for as
    // long as this scene lives.
    const bool saved = store.getBool(kArchiveKey);
    app::addButton(this, "star_continue", "star/starUI/but2.png", "star/starUI/but2_2.png",
                   {w / 2, h / 2 + 10}, kStarScale, [this, saved] {
                       if (saved)
                           continueGame();
                       else
                           openTips();
                   });
    if (saved)
        if (auto* badge =
                app::addSprite(this, "star/starUI/cundan.png", {w / 2 + 180, h / 2 + 50}, kStarScale, 1))
            badge->setName("star_saved");

    auto* levels = app::addButton(this, "star_levels", "star/starUI/but3.png", "star/starUI/but3_3.png",
                                  {w / 2, h / 2 - 140}, kStarScale, [this] { chuangGuan(); });
    const engine::Size b = levels->getContentSize();
    const std::pair<const char*, std::string> texts[3] = {{"levels_max", std::to_string(maxLevel)},
                                                          {"levels_slash", "/"},
                                                          {"levels_count", std::to_string(kLevelCount)}};
    // The labels are children of the button, so their places count from its own corner: on a
    // button 300 wide they stand at x 100, 130 and 170.
    const float dx[3] = {-50, -20, 20};
    for (int i = 0; i < 3; ++i) {
        auto label = engine::TextLabel::create(texts[i].second, "fonts/Marker Felt.ttf", 20);
        label->setColor({13, 148, 255});
        label->setPosition(b.width / 2 + dx[i], b.height / 4 + 5);
        label->setName(texts[i].first);
        levels->addChild(label);
    }

    engine::Stage::instance().events().addBackKeyListener(this, [this] {
        if (getChildByTag(kTipsTag)) {  // the open tips dialog closes first
            removeChildByTag(kTipsTag);
            return;
        }
        engine::Stage::instance().replaceScene(app::hallScene());
    });
    return true;
}

// The key is written before the dialog is created; StarLevel writes 1 for the same dialog, which
// tells the two callers apart. The tag is how the back key finds the dialog.
void StarHallScene::openTips() {
    auto& store = engine::SettingsStore::instance();
    store.setInt(kTipsKey, 0);
    store.flush();
    if (auto tips = StarPassLevelLayer::create()) addChild(tips, 5, kTipsTag);
}

void StarHallScene::startGame() {
    // A new run drops the saved game and starts from level 1.
    engine::Stage::instance().replaceScene(StarGameLayer::createScene(StarGameLayer::Entry::NewRun));
}

void StarHallScene::continueGame() {
    engine::Stage::instance().replaceScene(StarGameLayer::createScene(StarGameLayer::Entry::Continue));
}

void StarHallScene::chuangGuan() {
    engine::Stage::instance().replaceScene(StarLevel::createScene());
}

}  // namespace star
