/*
 * Builds numbered asset paths, places level digits through the app kit and plays effects only
 * while the stored sound switch is on.
 */
#include "dots/flow_kit.h"

#include <cstdio>

#include "app/screen_kit.h"
#include "engine/audio/audio_engine.h"
#include "engine/node/char_map_label.h"
#include "engine/store/settings_store.h"

namespace dots {

std::string formatPath(const char* pattern, int value) {
    // snprintf cuts a longer path to 95 characters plus the terminator.
    char path[96];
    std::snprintf(path, sizeof path, pattern, value);
    return path;
}

engine::CharMapLabel* addNumber(engine::Node* parent, int value, engine::Vec2 pos, float scale, int z) {
    static const app::DigitStrip kLevelDigits{"selectlevel/num.png", 26, 43, '0'};
    return app::addDigits(parent, std::to_string(value), kLevelDigits, pos, scale, z);
}

void playGated(const std::string& effect) {
    // A missing key counts as off, so nothing plays until the switch has been stored.
    if (engine::SettingsStore::instance().getBool(kSoundOnKey, false)) engine::audio().playEffect(effect);
}

void playMenuSound() {
    playGated("music/menu.mp3");
}

}  // namespace dots
