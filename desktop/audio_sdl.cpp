/*
 * Plays music and effects through SDL_mixer, loading each file on first use and caching it by
 * path. Effects are held to a byte budget, while music stays cached until it is released or the
 * object goes. Each played effect gets an id, and channelIds_ maps mixer channels back to ids so
 * that one effect can be stopped. Without an audio device open_ stays false and the playback calls
 * do nothing.
 */
#include "desktop/audio_sdl.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/files/files.h"

namespace desktop {
namespace {
constexpr int kChannels = 16;
}

SdlAudio::SdlAudio() {
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("audio: no device, playing silently: %s", Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    // One slot per mixer channel; 0 means no effect is recorded there.
    channelIds_.assign(kChannels, 0);
}

SdlAudio::~SdlAudio() {
    // Playback halts before the data it reads is freed, and the device closes only after that.
    if (open_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    for (auto& [path, m] : musics_)
        if (m) Mix_FreeMusic(m);
    for (auto& [path, e] : chunks_)
        if (e.chunk) Mix_FreeChunk(e.chunk);
    if (open_) Mix_CloseAudio();
    Mix_Quit();
}

Mix_Music* SdlAudio::music(const std::string& path) {
    if (!open_) return nullptr;
    auto it = musics_.find(path);
    if (it != musics_.end()) return it->second;
    std::string file = engine::Files::instance().fullPath(path);
    Mix_Music* m = file.empty() ? nullptr : Mix_LoadMUS(file.c_str());
    if (!m) engine::log("audio: cannot load music %s", path.c_str());
    // A failed load is cached as null too, so a missing file is searched for and logged once, not
    // at every play.
    return musics_[path] = m;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    if (!open_) return nullptr;
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        std::string file = engine::Files::instance().fullPath(path);
        Mix_Chunk* c = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
        if (!c) engine::log("audio: cannot load effect %s", path.c_str());
        it = chunks_.emplace(path, Effect{c, 0}).first;
        if (c) effectBytes_ += c->alen;
    }
    // A growing counter serves as the time of use; the path is passed on so that trimming can't
    // free the chunk about to be returned.
    it->second.lastUsed = ++uses_;
    trimEffects(path);
    return it->second.chunk;
}

// Frees the least recently used idle effects until the total fits. With stamps 3, 7 and 9 and the
// first still playing, 7 goes first. The total may stay over budget when nothing can be freed.
void SdlAudio::trimEffects(const std::string& keep) {
    while (effectBytes_ > kEffectBudget) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            const Effect& e = it->second;
            // Failed loads hold no bytes, so dropping them would gain nothing.
            if (!e.chunk || it->first == keep) continue;
            bool playing = false;
            // Mix_GetChunk can still name the last chunk of a finished channel, hence the
            // Mix_Playing test beside it. Freeing a chunk in use would cut its sound off.
            for (int ch = 0; ch < static_cast<int>(channelIds_.size()) && !playing; ++ch)
                playing = Mix_Playing(ch) && Mix_GetChunk(ch) == e.chunk;
            if (!playing && (oldest == chunks_.end() || e.lastUsed < oldest->second.lastUsed)) oldest = it;
        }
        if (oldest == chunks_.end()) return;  // all the rest is playing
        effectBytes_ -= oldest->second.chunk->alen;
        Mix_FreeChunk(oldest->second.chunk);
        chunks_.erase(oldest);
    }
}

void SdlAudio::playBackgroundMusic(const std::string& path, bool loop) {
    if (!open_) return;
    Mix_HaltMusic();
    current_ = music(path);
    musicPath_ = path;
    // Mix_PlayMusic counts plays, so 1 plays once; Mix_PlayChannel below counts repeats, so there
    // 0 plays once.
    if (current_) Mix_PlayMusic(current_, loop ? -1 : 1);
}

void SdlAudio::stopBackgroundMusic(bool releaseData) {
    if (!open_) return;
    Mix_HaltMusic();
    if (releaseData && current_) {
        Mix_FreeMusic(current_);
        // The cache entry goes with the data; left behind, it would hand out a freed pointer and
        // be freed again in the destructor.
        musics_.erase(musicPath_);
    }
    current_ = nullptr;
    musicPath_.clear();
}

void SdlAudio::pauseBackgroundMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    if (open_) Mix_ResumeMusic();
}

bool SdlAudio::isBackgroundMusicPlaying() {
    // Mix_PlayingMusic stays true while music is paused, so the pause is tested separately.
    return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

// The mixer has no pitch control; effects play at their own pitch.
unsigned SdlAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // The id is taken before loading, so a call that plays nothing still returns a nonmatching id
    // that stopEffect() can be given harmlessly.
    unsigned id = nextId_++;
    Mix_Chunk* c = chunk(path);
    if (!c) return id;
    // Channel -1 asks for any free one; when all are busy the call fails and the effect is
    // dropped.
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelIds_.size())) return id;
    channelIds_[channel] = id;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)));
    float p = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, pan 0 gives 255 on
    // both.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.f, 1 - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.f, 1 + p))));
    return id;
}

void SdlAudio::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudio::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void SdlAudio::stopEffect(unsigned id) {
    if (!open_ || id == 0) return;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
        if (channelIds_[ch] != id) continue;
        // The channel may since have finished and been given to another effect: ids tell them apart.
        if (Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
        channelIds_[ch] = 0;
    }
}

void SdlAudio::preloadEffect(const std::string& path) {
    // Counts as a use, so preloading can push older idle effects out of the budget.
    chunk(path);
}

void SdlAudio::preloadBackgroundMusic(const std::string& path) {
    music(path);
}

}  // namespace desktop
