// The desktop audio engine keeps decoded effects within its budget without cutting one that plays.
#include "desktop/audio_sdl.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/files/files.h"
#include "tests/support/temp_dir.h"

namespace {

// A silent 16-bit stereo WAV at the mixer's rate: 4 bytes a frame once decoded.
std::string silentWav(int frames) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t data = static_cast<uint32_t>(frames) * 4;
    return "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(44100) + u32(44100 * 4) +
           u16(4) + u16(16) + "data" + u32(data) + std::string(data, '\0');
}

class SdlAudioTest : public testing::Test {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        engine::Files::instance().setAssetRoot(dir_.path());
        // Each effect a third of the budget and a little more: three do not fit together.
        for (const char* name : {"a", "b", "c", "d"})
            dir_.write(std::string(name) + ".wav", silentWav(kFrames));
    }
    void TearDown() override { SDL_Quit(); }

    static constexpr int kFrames = static_cast<int>(desktop::SdlAudio::kEffectBudget / 4 / 3) + 1000;
    static constexpr size_t kEffectBytes = size_t{kFrames} * 4;
    TempDir dir_;
};

TEST_F(SdlAudioTest, DecodedEffectsStayWithinTheBudgetAndComeBackWhenPlayedAgain) {
    desktop::SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    for (const char* name : {"a", "b", "c", "d", "a"}) {
        audio.playEffect(std::string(name) + ".wav");
        audio.stopAllEffects();
        EXPECT_LE(audio.effectBytes(), desktop::SdlAudio::kEffectBudget) << name;
        EXPECT_GE(audio.effectBytes(), kEffectBytes) << name << " is not held after it played";
    }
    EXPECT_EQ(audio.effectBytes(), 2 * kEffectBytes);  // the two played last
}

TEST_F(SdlAudioTest, AnEffectThatPlaysIsKeptPastTheBudget) {
    desktop::SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    audio.playEffect("a.wav", true);  // loops until stopped
    for (const char* name : {"b", "c", "d"}) audio.playEffect(std::string(name) + ".wav", true);
    EXPECT_EQ(audio.effectBytes(), 4 * kEffectBytes);  // every one still plays
    audio.stopAllEffects();
    audio.playEffect("a.wav");
    EXPECT_LE(audio.effectBytes(), desktop::SdlAudio::kEffectBudget);
}

}  // namespace
