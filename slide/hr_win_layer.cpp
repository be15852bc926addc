/*
 * Shows the result of a solve entirely from stored settings, so the latest and best times must be
 * written before this layer is created. While building the panel it moves the stored level on to
 * the following one. The next button therefore only has to open a new puzzle, while the again
 * button first restores the level just played. Each button clears the puzzle holder before
 * replacing the scene.
 */
#include "slide/hr_win_layer.h"

#include <cstdio>
#include <string>

#include "app/host_bridge.h"
#include "engine/audio/audio_engine.h"
#include "engine/node/char_map_label.h"
#include "engine/node/label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "slide/hr_game_scene.h"
#include "slide/hr_level.h"
#include "slide/hr_screen_kit.h"
#include "slide/level_file.h"
#include "slide/records.h"

namespace slide {

namespace {
constexpr float kTimeSlotWidth = 102;  // a time's room before its sign
}  // namespace

bool HRWinLayer::init() {
    if (!Layer::init()) return false;
    setName("HRWinLayer");
    visible_ = engine::Stage::instance().getVisibleSize();
    initBG();
    swallowAllTouches(this);
    return true;
}

void HRWinLayer::backToMap() {
    // Clearing matters because the holder outlives its scene: left in place, it would hand the
    // finished board to the next puzzle scene.
    HRGameScene::getInstance();
    HRGameScene::clear();
    engine::Stage::instance().replaceScene(HRLevel::createScene());
}

void HRWinLayer::initBG() {
    auto& store = engine::SettingsStore::instance();
    // Read before the key is advanced further down; the time keys and the again button depend on
    // this value.
    level_ = storedLevel();
    app::xGetInsert(level_);

    auto* shade = addSprite(this, "over/black.png", {visible_.width / 2, visible_.height / 2}, 0.75f);
    engine::Size k = shade->getContentSize();
    addSprite(shade, "over/light.png", {k.width / 2, k.height / 2 + 100});
    auto* panel = addSprite(shade, "over/tk_bg.png", {k.width / 2, k.height / 2});
    engine::Size p = panel->getContentSize();

    const int n = storedBoardSize();
    const int time = storedSeconds(levelTimeKey(n, level_));
    const int best = storedSeconds(minTimeKey(n, level_));
    // A slower solve than the record gets the plain logo and tune; a new or equal record the other.
    const bool slower = best < time;
    // recordTime never leaves the best above the latest time, so a new record arrives here as
    // equality: 40 against 40 gets logo1, while a time of 55 against a best of 40 gets logo2.
    addSprite(panel, slower ? "over/logo2.png" : "over/logo1.png", {p.width / 2, p.height})
        ->setName("over_logo");
    char sound[32];
    std::snprintf(sound, sizeof sound, "music/hrdao%d.mp3", slower ? 1 : 2);
    engine::audio().playEffect(sound);

    // Each time centred 65 units left of its sign; long ones shrink rather than run into it.
    const struct {
        int seconds;
        const char* name;
        float y;
    } rows[] = {{time, "over_time", p.height / 2 + 68}, {best, "over_best", p.height / 2 - 8}};
    for (const auto& row : rows) {
        if (auto* label =
                addDigits(panel, std::to_string(row.seconds), kTileDigits, {p.width / 2 + 70, row.y})) {
            label->setName(row.name);
            // The label is centred at +70 from the panel's middle, so a width of 102 reaches from
            // +19 to +121 and stops short of the sign's centre at +135.
            scaleToFit(label, 1, kTimeSlotWidth);
        }
        auto sign = engine::TextLabel::create("s", "", 35);
        sign->setPosition(p.width / 2 + 135, row.y + 3);
        sign->setName(std::string(row.name) + "_s");
        panel->addChild(sign);
    }

    // After the last level the next one is level 1 again, never a missing 101.
    store.setInt(kPresentLevelKey, nextLevel(level_));
    // From here on storedLevel gives the following level: 38 after playing 37, 1 after playing
    // 100. Leaving by the back button keeps that value too.
    store.flush();

    const float y = p.height / 4 - 30;
    addButton(panel, "over_back", "over/back.png", "over/back_1.png", {p.width / 2 - 120, y}, 1, backToMap);
    // Puts the played level back before createScene, which builds the play layer at once from the
    // stored key.
    addButton(panel, "over_again", "over/again.png", "over/again_1.png", {p.width / 2, y}, 1, [this] {
        auto& s = engine::SettingsStore::instance();
        s.setInt(kPresentLevelKey, level_);
        s.flush();
        HRGameScene::getInstance();
        HRGameScene::clear();
        engine::Stage::instance().replaceScene(HRGameScene::createScene());
    });
    // Needs no capture, as the key already holds the level to open.
    addButton(panel, "over_next", "over/next.png", "over/next_1.png", {p.width / 2 + 120, y}, 1, [] {
        HRGameScene::getInstance();
        HRGameScene::clear();
        engine::Stage::instance().replaceScene(HRGameScene::createScene());
    });
}

}  // namespace slide
