/*
 * Forwards the audio engine's calls to the page's script object Module.briskoAudio through small
 * EM_JS bridges. Calls that take a path first resolve it to an address, and a path that does not
 * resolve is logged and goes no further. No playback state is kept on this side, so
 * Module.briskoAudio must be set up before the first call.
 */
#include "web/audio_web.h"

#include <emscripten.h>

#include "engine/base/log.h"
#include "engine/files/files.h"

// UTF8ToString makes a script string during the call, so the caller's buffer need not outlive it.
EM_JS(void, brisko_music_play, (const char* url, int loop),
      { Module.briskoAudio.playMusic(UTF8ToString(url), !!loop); });
EM_JS(void, brisko_music_stop, (), { Module.briskoAudio.stopMusic(); });
EM_JS(void, brisko_music_pause, (), { Module.briskoAudio.pauseMusic(); });
EM_JS(void, brisko_music_resume, (), { Module.briskoAudio.resumeMusic(); });
EM_JS(int, brisko_music_playing, (), { return Module.briskoAudio.isMusicPlaying() ? 1 : 0; });
EM_JS(int, brisko_effect_play, (const char* url, int loop, double pitch, double pan, double gain),
      { return Module.briskoAudio.playEffect(UTF8ToString(url), !!loop, pitch, pan, gain); });
EM_JS(void, brisko_effects_pause, (), { Module.briskoAudio.pauseEffects(); });
EM_JS(void, brisko_effects_resume, (), { Module.briskoAudio.resumeEffects(); });
EM_JS(void, brisko_effects_stop, (), { Module.briskoAudio.stopEffects(); });
EM_JS(void, brisko_effect_stop, (int id), { Module.briskoAudio.stopEffect(id); });
EM_JS(void, brisko_sound_preload, (const char* url), { Module.briskoAudio.preload(UTF8ToString(url)); });

namespace web {

std::string soundAddress(const std::string& path) {
    std::string full = engine::Files::instance().fullPath(path);
    // An empty result passes through as the mark for a missing sound; callers test for it before
    // reaching the page.
    if (full.empty()) return "";
    // The tree is mounted at /assets in the page's file system and served at assets/ beside the page.
    return full[0] == '/' ? full.substr(1) : full;
}

namespace {
// The address of a sound, with one log line when the tree lacks it.
std::string address(const std::string& path) {
    std::string url = soundAddress(path);
    if (url.empty()) engine::log("audio: no sound %s", path.c_str());
    return url;
}
}  // namespace

void WebAudio::playBackgroundMusic(const std::string& path, bool loop) {
    std::string url = address(path);
    if (url.empty()) {
        // A missing song still ends the current one, so the previous music does not play on in its
        // place.
        brisko_music_stop();
        return;
    }
    brisko_music_play(url.c_str(), loop ? 1 : 0);
}

void WebAudio::stopBackgroundMusic(bool /*releaseData*/) {
    brisko_music_stop();  // the page always lets a stopped song go
}

void WebAudio::pauseBackgroundMusic() {
    brisko_music_pause();
}

void WebAudio::resumeBackgroundMusic() {
    brisko_music_resume();
}

bool WebAudio::isBackgroundMusicPlaying() {
    return brisko_music_playing() != 0;
}

unsigned WebAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    std::string url = address(path);
    // 0 stands for no effect started; the page is not asked.
    if (url.empty()) return 0;
    return static_cast<unsigned>(brisko_effect_play(url.c_str(), loop ? 1 : 0, pitch, pan, gain));
}

void WebAudio::pauseAllEffects() {
    brisko_effects_pause();
}

void WebAudio::resumeAllEffects() {
    brisko_effects_resume();
}

void WebAudio::stopAllEffects() {
    brisko_effects_stop();
}

void WebAudio::stopEffect(unsigned id) {
    // Undoes the cast in playEffect, so the page gets back the id it handed out.
    brisko_effect_stop(static_cast<int>(id));
}

void WebAudio::preloadEffect(const std::string& path) {
    std::string url = address(path);
    if (!url.empty()) brisko_sound_preload(url.c_str());
}

void WebAudio::preloadBackgroundMusic(const std::string& path) {
    // Music and effects share one preload route, including the log line for a missing sound.
    preloadEffect(path);
}

}  // namespace web
