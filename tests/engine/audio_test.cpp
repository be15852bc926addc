/*
 * Checks the audio interface through the recording backend, which logs each call and keeps a model
 * of what would be heard. The tests call engine::audio() as the game does, then read the
 * recorder's flags, effect list and call log. The backend is global state shared by the tests, so
 * the fixture resets it before and after each one. A last test installs a backend of its own to
 * show that calls are routed there and that a null backend brings the recorder back.
 */
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

namespace {
using engine::AudioEngine;
using engine::RecordingAudio;

// Passing nullptr installs the recorder, and recordingAudio returns null while another backend is
// in place. The rec pointer is fetched after the reset and holds only until the backend is changed
// again.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setAudioBackend(nullptr);
        rec = engine::recordingAudio();
        ASSERT_NE(rec, nullptr);
    }
    void TearDown() override { engine::setAudioBackend(nullptr); }
    RecordingAudio* rec = nullptr;
};

TEST_F(AudioTest, BackgroundTrackFollowsItsCalls) {
    AudioEngine& a = engine::audio();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.pauseBackgroundMusic();  // nothing playing: stays unpaused
    EXPECT_FALSE(rec->backgroundPaused);

    a.playBackgroundMusic("music/hall.mp3", true);
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    EXPECT_EQ(rec->backgroundPath, "music/hall.mp3");
    EXPECT_TRUE(rec->backgroundLoop);
    a.pauseBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    // Pausing keeps the track loaded: backgroundPlaying stays true beside backgroundPaused, and
    // isBackgroundMusicPlaying is true only when the track is not paused.
    EXPECT_TRUE(rec->backgroundPlaying && rec->backgroundPaused);
    a.resumeBackgroundMusic();
    EXPECT_TRUE(a.isBackgroundMusicPlaying());

    a.preloadBackgroundMusic("music/song.mp3");
    a.playBackgroundMusic("music/song.mp3", false);
    EXPECT_FALSE(rec->backgroundLoop);
    // The argument true also releases the track's data, so the entry made by the preload has to
    // disappear.
    a.stopBackgroundMusic(true);
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_EQ(rec->preloadedMusic.count("music/song.mp3"), 0u);

    std::vector<std::string> ops;
    // The recorder logs queries too. They are left out here so that the list holds just the calls
    // that change the music, including the pause that had no effect.
    for (auto& c : rec->calls)
        if (c.op != "isBackgroundMusicPlaying") ops.push_back(c.op);
    EXPECT_EQ(ops,
              (std::vector<std::string>{"pauseBackgroundMusic", "playBackgroundMusic", "pauseBackgroundMusic",
                                        "resumeBackgroundMusic", "preloadBackgroundMusic",
                                        "playBackgroundMusic", "stopBackgroundMusic"}));
    EXPECT_EQ(rec->count("playBackgroundMusic"), 2);
    EXPECT_EQ(rec->last("playBackgroundMusic")->path, "music/song.mp3");
}

TEST_F(AudioTest, EffectsGetIdsAndFollowPauseAndStop) {
    AudioEngine& a = engine::audio();
    unsigned tap = a.playEffect("sound/tap.ogg");
    // The arguments after the path are loop, pitch, pan and gain, each given a distinct value so
    // that a mix-up in the order would show.
    unsigned loop = a.playEffect("sound/rain.ogg", true, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(tap, loop);
    const RecordingAudio::Call* call = rec->last("playEffect");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->path, "sound/rain.ogg");
    EXPECT_TRUE(call->loop);
    EXPECT_EQ(call->pitch, 1.5f);
    EXPECT_EQ(call->pan, -0.5f);
    EXPECT_EQ(call->gain, 0.25f);
    EXPECT_EQ(call->id, loop);

    a.pauseAllEffects();
    EXPECT_EQ(rec->effectsPaused, 1);
    EXPECT_TRUE(rec->effects[0].paused && rec->effects[1].paused);
    a.resumeAllEffects();
    EXPECT_FALSE(rec->effects[0].paused || rec->effects[1].paused);

    a.stopEffect(tap);
    ASSERT_EQ(rec->effects.size(), 1u);
    // Stopping an effect removes its entry, so the looping one moves from index 1 to index 0.
    EXPECT_EQ(rec->effects[0].id, loop);
    a.stopAllEffects();
    EXPECT_TRUE(rec->effects.empty());
    EXPECT_EQ(rec->effectsStopped, 1);

    a.preloadEffect("sound/pop.ogg");
    EXPECT_EQ(rec->preloadedEffects.count("sound/pop.ogg"), 1u);
    rec->clear();
    EXPECT_TRUE(rec->calls.empty() && rec->effects.empty() && rec->preloadedEffects.empty());
    EXPECT_EQ(rec->effectsPaused, 0);
}

// Counts background plays and ignores the rest, so a test can tell that a call reached this
// object.
class SilentAudio : public AudioEngine {
  public:
    void playBackgroundMusic(const std::string&, bool) override { ++plays; }
    void stopBackgroundMusic(bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() override { return false; }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void stopEffect(unsigned) override {}
    void preloadEffect(const std::string&) override {}
    void preloadBackgroundMusic(const std::string&) override {}
    int plays = 0;
};

TEST_F(AudioTest, InstalledBackendReceivesTheCalls) {
    auto owned = std::make_unique<SilentAudio>();
    // Ownership moves to the engine on the next line, so this plain pointer may be read only until
    // the backend is replaced.
    SilentAudio* silent = owned.get();
    engine::setAudioBackend(std::move(owned));
    EXPECT_EQ(engine::recordingAudio(), nullptr);
    engine::audio().playBackgroundMusic("x.mp3", true);
    EXPECT_EQ(silent->plays, 1);
    engine::setAudioBackend(nullptr);
    ASSERT_NE(engine::recordingAudio(), nullptr);
    EXPECT_TRUE(engine::recordingAudio()->calls.empty());
}

}  // namespace
