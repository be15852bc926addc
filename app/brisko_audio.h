#pragma once
// The audio gate of the app shell and the music tiles game: forwards to the audio engine only while
// "music_on" is true, read afresh on every call. Stopping the background track is never gated.

#include <string>

namespace app {

class BriskoAudio {
  public:
    static BriskoAudio* getInstance();  // made on first use, lives until the process ends

    void playBackgroundMusic(std::string path, bool loop);  // the single background track
    void playEffect(std::string path);                      // once, pitch 1, pan 0, gain 1
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();  // always stops, keeping the track's data
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

  private:
    static bool soundOn();
};

}  // namespace app
