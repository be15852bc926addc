/*
 * Puts one check of the stored "music_on" flag in front of the audio engine, so callers can ask
 * for sound without looking at the setting themselves.
 */
#include "app/brisko_audio.h"

#include "engine/audio/audio_engine.h"
#include "engine/store/settings_store.h"

namespace app {

BriskoAudio* BriskoAudio::getInstance() {
    // Initialised once, on the first call, and not deleted, so the pointer stays valid even while
    // other statics are destroyed at exit.
    static BriskoAudio* instance = new BriskoAudio();
    return instance;
}

bool BriskoAudio::soundOn() {
    // A store without the key counts as sound on.
    return engine::SettingsStore::instance().getBool("music_on", true);
}

void BriskoAudio::playBackgroundMusic(std::string path, bool loop) {
    if (soundOn()) engine::audio().playBackgroundMusic(path, loop);
}

void BriskoAudio::playEffect(std::string path) {
    if (soundOn()) engine::audio().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void BriskoAudio::pauseBackgroundMusic() {
    if (soundOn()) engine::audio().pauseBackgroundMusic();
}

void BriskoAudio::resumeBackgroundMusic() {
    if (soundOn()) engine::audio().resumeBackgroundMusic();
}

void BriskoAudio::stopBackgroundMusic() {
    // Ungated, so a track can still be stopped after the flag has become false.
    engine::audio().stopBackgroundMusic(false);
}

void BriskoAudio::pauseAllEffects() {
    if (soundOn()) engine::audio().pauseAllEffects();
}

void BriskoAudio::resumeAllEffects() {
    if (soundOn()) engine::audio().resumeAllEffects();
}

void BriskoAudio::stopAllEffects() {
    if (soundOn()) engine::audio().stopAllEffects();
}

}  // namespace app
