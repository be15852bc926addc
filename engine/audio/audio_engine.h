#pragma once
// The audio engine: one background track plus short effects. The desktop runner installs a real
// back end; without one a silent recorder stands in, which tests read back.

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
  public:
    virtual ~AudioEngine() = default;
    // Starts a track in place of the current one.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;  // releaseData also unloads the track
    virtual void pauseBackgroundMusic() = 0;                         // holds the track where it is
    virtual void resumeBackgroundMusic() = 0;                        // continues a paused track
    virtual bool isBackgroundMusicPlaying() = 0;                     // playing and not paused
    // Returns the effect's id, for stopEffect.
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f,
                                float pan = 0.f, float gain = 1.f) = 0;
    virtual void pauseAllEffects() = 0;        // holds every playing effect
    virtual void resumeAllEffects() = 0;       // continues the paused ones
    virtual void stopAllEffects() = 0;         // ends every effect
    virtual void stopEffect(unsigned id) = 0;  // ends one, by the id playEffect gave
    // Loads an effect ahead, so its first play starts at once.
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void preloadBackgroundMusic(const std::string& path) = 0;  // loads a track ahead
};

AudioEngine& audio();                                        // the installed back end
void setAudioBackend(std::unique_ptr<AudioEngine> backend);  // null restores the default recorder

// Silent back end that remembers every call and the state they leave.
class RecordingAudio : public AudioEngine {
  public:
    // One call as it was made.
    struct Call {
        std::string op;                      // the method name, e.g. "playBackgroundMusic"
        std::string path;                    // for the calls that take one
        bool loop = false;                   // as passed
        float pitch = 1, pan = 0, gain = 1;  // as passed
        unsigned id = 0;                     // effect id played or stopped
    };
    // One effect that is still playing.
    struct Effect {
        unsigned id = 0;                     // as playEffect returned it
        std::string path;                    // as played
        bool loop = false;                   // as played
        float pitch = 1, pan = 0, gain = 1;  // as played
        bool paused = false;                 // by pauseAllEffects, not resumed since
    };

    std::vector<Call> calls;                 // in call order
    std::string backgroundPath;              // the track last played
    bool backgroundPlaying = false;          // between play and stop, paused or not
    bool backgroundPaused = false;           // paused and not resumed since
    bool backgroundLoop = false;             // the last play asked to loop
    int effectsPaused = 0;                   // pauseAllEffects calls
    int effectsResumed = 0;                  // resumeAllEffects calls
    int effectsStopped = 0;                  // stopAllEffects calls
    std::vector<Effect> effects;             // played and not stopped yet (loops and one-shots alike)
    std::set<std::string> preloadedEffects;  // paths preloaded
    std::set<std::string> preloadedMusic;    // tracks preloaded; a releasing stop drops the current one

    void clear();                                   // forgets calls and state
    int count(const std::string& op) const;         // calls of one method
    const Call* last(const std::string& op) const;  // latest call of one method, or null

    // The back end: each call is recorded and updates the state above.
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;  // playing and not paused
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void stopEffect(unsigned id) override;
    void preloadEffect(const std::string& path) override;
    void preloadBackgroundMusic(const std::string& path) override;

  private:
    Call& record(const std::string& op, const std::string& path = "");
    unsigned nextId_ = 1;
};

RecordingAudio* recordingAudio();  // the installed back end if it is a RecordingAudio, else null

}  // namespace engine
