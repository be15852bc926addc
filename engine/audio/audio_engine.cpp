/*
 * Keeps the one installed audio back end and implements the recorder used when no other is set.
 * Game code reaches the back end through audio(). In the recorder each operation first appends a
 * Call through record(), then updates the public state, so both the history and its outcome can be
 * read. No sound is played and no time passes, so nothing ends by itself.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

namespace engine {
namespace {
// A function-local static is built on first use, so audio() works even when called while other
// globals are still being initialised.
std::unique_ptr<AudioEngine>& backend() {
    static std::unique_ptr<AudioEngine> installed = std::make_unique<RecordingAudio>();
    return installed;
}
}  // namespace

AudioEngine& audio() {
    return *backend();
}

// The previous back end is destroyed here, so references taken earlier from audio() or
// recordingAudio() no longer hold.
void setAudioBackend(std::unique_ptr<AudioEngine> engine) {
    backend() = engine ? std::move(engine) : std::make_unique<RecordingAudio>();
}

RecordingAudio* recordingAudio() {
    return dynamic_cast<RecordingAudio*>(backend().get());
}

// Assigning a fresh object also resets nextId_, so effect ids start at 1 again and may match ids
// handed out before.
void RecordingAudio::clear() {
    *this = RecordingAudio();
}

int RecordingAudio::count(const std::string& op) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.op == op; }));
}

// Searches from the newest call back. The pointer leads into calls, so it is good only until
// another call is recorded or clear() runs.
const RecordingAudio::Call* RecordingAudio::last(const std::string& op) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->op == op) return &*it;
    return nullptr;
}

// The returned reference lets the caller fill in the other arguments; it must be used before the
// next record(), which may move the vector's storage.
RecordingAudio::Call& RecordingAudio::record(const std::string& op, const std::string& path) {
    calls.push_back(Call{op, path});
    return calls.back();
}

void RecordingAudio::playBackgroundMusic(const std::string& path, bool loop) {
    record("playBackgroundMusic", path).loop = loop;
    backgroundPath = path;
    backgroundLoop = loop;
    backgroundPlaying = true;
    backgroundPaused = false;
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
    // backgroundPath outlives the stop, so a later call on the track is still recorded with its
    // path.
    record("stopBackgroundMusic", backgroundPath);
    backgroundPlaying = false;
    backgroundPaused = false;
    if (releaseData) preloadedMusic.erase(backgroundPath);
}

void RecordingAudio::pauseBackgroundMusic() {
    record("pauseBackgroundMusic", backgroundPath);
    // Without a playing track a pause is recorded but changes no state.
    if (backgroundPlaying) backgroundPaused = true;
}

void RecordingAudio::resumeBackgroundMusic() {
    record("resumeBackgroundMusic", backgroundPath);
    backgroundPaused = false;
}

bool RecordingAudio::isBackgroundMusicPlaying() {
    // Queries are recorded too, so they count in calls.
    record("isBackgroundMusicPlaying", backgroundPath);
    return backgroundPlaying && !backgroundPaused;
}

unsigned RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    unsigned id = nextId_++;
    Call& call = record("playEffect", path);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.id = id;
    effects.push_back(Effect{id, path, loop, pitch, pan, gain, false});
    return id;
}

void RecordingAudio::pauseAllEffects() {
    record("pauseAllEffects");
    ++effectsPaused;
    // Marks the effects present now; one played afterwards starts unpaused.
    for (auto& e : effects) e.paused = true;
}

void RecordingAudio::resumeAllEffects() {
    record("resumeAllEffects");
    ++effectsResumed;
    for (auto& e : effects) e.paused = false;
}

void RecordingAudio::stopAllEffects() {
    record("stopAllEffects");
    ++effectsStopped;
    effects.clear();
}

void RecordingAudio::stopEffect(unsigned id) {
    record("stopEffect").id = id;
    // An unknown id removes nothing, though the call is still recorded.
    std::erase_if(effects, [id](const Effect& e) { return e.id == id; });
}

void RecordingAudio::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
    preloadedEffects.insert(path);
}

void RecordingAudio::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic", path);
    preloadedMusic.insert(path);
}

}  // namespace engine
