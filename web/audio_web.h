#pragma once
// The audio engine on the page's WebAudio: sounds are fetched from the served asset tree by their
// resolved path and decoded into a byte-budgeted cache; the page's script (web/host.js) keeps the
// playing sources.

#include <string>

#include "engine/audio/audio_engine.h"

namespace web {

class WebAudio : public engine::AudioEngine {
  public:
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void stopEffect(unsigned id) override;
    void preloadEffect(const std::string& path) override;
    void preloadBackgroundMusic(const std::string& path) override;
};

// The address a sound is served at, relative to the page: its resolved path in the asset tree, or ""
// when the tree has no such sound.
std::string soundAddress(const std::string& path);

}  // namespace web
