#include "dots/flow_kit.h"

#include <cstdio>

#include "engine/audio/audio_engine.h"
#include "engine/event/listeners.h"
#include "engine/node/char_map_label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"

namespace dots {

std::string formatPath(const char* pattern, int value) {
    char path[96];
    std::snprintf(path, sizeof path, pattern, value);
    return path;
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 pos, float scale,
                          int z) {
    auto sprite = engine::Sprite::create(picture);
    sprite->setPosition(pos);
    sprite->setScale(scale);
    parent->addChild(sprite, z);
    return sprite;
}

engine::CharMapLabel* addNumber(engine::Node* parent, int value, engine::Vec2 pos, float scale, int z) {
    auto label = engine::CharMapLabel::create(std::to_string(value), "selectlevel/num.png", 26, 43, '0');
    if (!label) return nullptr;
    label->setPosition(pos);
    label->setScale(scale);
    parent->addChild(label, z);
    return label;
}

void playGated(const std::string& effect) {
    if (engine::SettingsStore::instance().getBool(kSoundOnKey, false)) engine::audio().playEffect(effect);
}

void playMenuSound() {
    playGated("music/menu.mp3");
}

void swallowAllTouches(engine::Node* node) {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    engine::Stage::instance().events().addListener(listener, node);
}

}  // namespace dots
