#pragma once
// The audio engine on SDL2_mixer: one background track (MP3), effects (MP3 or WAV) as chunks on mixer
// channels. A missing or bad file, or no audio device at all, is silent.

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace desktop {

class SdlAudio : public engine::AudioEngine {
  public:
    SdlAudio();  // opens the device; silent when that fails
    ~SdlAudio() override;
    bool isOpen() const { return open_; }
    size_t effectBytes() const { return effectBytes_; }  // decoded effects held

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

    // Decoded effects are kept within this many bytes: past it, those not playing go, least recently
    // played first, and are decoded again when played again.
    static constexpr size_t kEffectBudget = size_t{1} << 20;

  private:
    struct Effect {
        Mix_Chunk* chunk = nullptr;  // null when unusable (kept, so it is tried once)
        uint64_t lastUsed = 0;
    };
    Mix_Music* music(const std::string& path);  // cached; null when unusable
    Mix_Chunk* chunk(const std::string& path);
    void trimEffects(const std::string& keep);  // to the budget, never a chunk a channel plays

    bool open_ = false;
    std::string musicPath_;  // the track in use
    Mix_Music* current_ = nullptr;
    std::map<std::string, Mix_Music*> musics_;
    std::map<std::string, Effect> chunks_;
    size_t effectBytes_ = 0;
    uint64_t uses_ = 0;
    std::vector<unsigned> channelIds_;  // effect id playing on each channel (0: none)
    unsigned nextId_ = 1;
};

}  // namespace desktop
