/*
 * Checks the sound generator from single notes and effects, through the MP3 and WAV encoders, to
 * the finished files in the asset tree. Charts and JSON recipes are rendered to float samples,
 * turned into 16-bit values and encoded; the result is then examined as samples, through the small
 * header readers, or byte for byte. Pitch is measured from the samples rather than taken from the
 * synth. The tests on built sounds render from the source tree and compare with the asset tree, so
 * both must come from the same state of the sources.
 */
#include "tools/synth/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"
#include "tests/tools/sound_files.h"
#include "tools/synth/encode.h"

namespace {

using nlohmann::json;
using tools::kSampleRate;
using tools::Samples;

const std::string kAssets = BRISKO_ASSET_ROOT;
const std::string kSources = BRISKO_SOURCE_DIR;

// A parse failure is reported with its message but does not end the calling test, which goes on
// with whatever the chart then holds.
tools::Chart chartOf(const std::string& text) {
    tools::Chart c;
    std::string error;
    EXPECT_TRUE(tools::parseChart(text, c, error)) << error;
    return c;
}

tools::Chart committedChart(int song) {
    tools::Chart c;
    std::string error;
    EXPECT_TRUE(tools::loadChart(kSources + "/assets/charts/song_" + std::to_string(song) + ".txt", c, error))
        << error;
    return c;
}

// The strongest period between 300 and 1000 Hz over a stretch, by autocorrelation.
double dominantHz(const Samples& s, long from, long count) {
    int best = 0;
    // Low enough that the first lag wins for finite samples, even in silence, so best is not left
    // at 0 for the division below.
    double bestScore = -1e300;
    // Lags are whole samples, so the answer is slightly coarse: at 44100 samples a second they run
    // from 44 to 147, and 440 Hz is found at lag 100 as 441 Hz. Callers need a tolerance for this.
    for (int lag = kSampleRate / 1000; lag <= kSampleRate / 300; ++lag) {
        double score = 0;
        // Reads up to the longest lag past the stretch, so the samples must reach at least from +
        // count + kSampleRate / 300.
        for (long i = from; i < from + count; ++i) score += double(s[i]) * s[i + lag];
        // Strictly greater, so on equal scores the shorter lag stays. A tone also matches itself
        // at twice its period, which for 659 Hz still lies within the range searched.
        if (score > bestScore) bestScore = score, best = lag;
    }
    return double(kSampleRate) / best;
}

double peakOf(const Samples& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

// Each item is valid JSON with one thing wrong in its recipe. An unknown recipe inside a mix gives
// the same message as one at the top, with no mention of the mix.
TEST(Synth, RecipesReportWhatIsWrong) {
    struct Case {
        const char* item;
        const char* error;
    } cases[] = {
        {R"({"recipe": "whistle"})", "unknown recipe whistle"},
        {R"({"params": {}})", "an item needs a recipe name"},
        {R"({"recipe": "tone", "params": {"freq": 440}})", "missing or non-positive duration"},
        {R"({"recipe": "tone", "params": {"duration": 1, "wave": "organ"}})", "unknown wave organ"},
        {R"({"recipe": "tone", "params": {"duration": 1, "freq_note": "Q4"}})", "bad note in freq_note"},
        {R"({"recipe": "tone", "params": {"duration": 1, "freq": 0}})", "frequencies must be positive"},
        {R"({"recipe": "tone", "params": {"duration": 1, "freq": "high"}})", "tone: "},
        {R"({"recipe": "noise", "params": {"duration": 1, "cutoff_end": -5}})", "cutoffs must be positive"},
        {R"({"recipe": "notes", "params": {"voice": "flute", "notes": ["C4"]}})", "unknown voice flute"},
        {R"({"recipe": "notes", "params": {"notes": []}})", "notes needs a list of note names"},
        {R"({"recipe": "notes", "params": {"notes": ["C4", "X"]}})", "bad note X"},
        {R"({"recipe": "noise", "params": {"duration": 0}})", "missing or non-positive duration"},
        {R"({"recipe": "mix", "params": {}})", "mix needs layers"},
        {R"({"recipe": "mix", "params": {"layers": [{"recipe": "hum"}]}})", "unknown recipe hum"},
    };
    for (auto& c : cases) {
        Samples out;
        std::string error;
        EXPECT_FALSE(tools::renderEffect(json::parse(c.item), out, error)) << c.item;
        // rfind at position 0 asks whether the message begins with the expected text. That lets
        // the wrongly typed "freq" case fix only the "tone: " prefix and leave the rest open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.item << " gave " << error;
    }
}

// The peak of 0.5 belongs to the mix as a whole, so it must hold after the three layers are added
// together. The noise has a fixed seed, and two renders must agree sample for sample.
TEST(Synth, EffectsAreScaledToTheirPeakAndRenderAlike) {
    json item = json::parse(R"({"recipe": "mix", "params": {"peak": 0.5, "layers": [
        {"recipe": "tone", "params": {"wave": "square", "freq": 300, "freq_end": 150, "duration": 0.2}},
        {"recipe": "noise", "params": {"duration": 0.1, "cutoff": 2000, "seed": 4}},
        {"recipe": "notes", "params": {"voice": "bell", "notes": ["E6", "G6"], "step": 0.05, "delay": 0.1}}]}})");
    Samples a, b;
    std::string error;
    ASSERT_TRUE(tools::renderEffect(item, a, error)) << error;
    ASSERT_TRUE(tools::renderEffect(item, b, error)) << error;
    EXPECT_NEAR(peakOf(a), 0.5, 1e-6);
    EXPECT_EQ(a, b);
    // The notes layer starts at 0.1 s with its second note 0.05 s later, and rings on past the 0.2
    // s tone; the mix must not be cut to its first layer.
    EXPECT_GT(a.size(), size_t(0.2 * kSampleRate));
    EXPECT_EQ(tools::encodeMp3(tools::toPcm16(a)), tools::encodeMp3(tools::toPcm16(b)));
}

TEST(Synth, NotesSoundAtTheirPitch) {
    struct Case {
        const char* note;
        double hz;
        tools::Voice voice;
    } cases[] = {{"A4", 440.0, tools::Voice::Piano},
                 {"E5", 659.26, tools::Voice::Soft},
                 {"C5", 523.25, tools::Voice::Bass}};
    for (auto& c : cases) {
        Samples s;
        // The samples start out empty, so addNote() has to lengthen them itself before the
        // measurement below can read them.
        tools::addNote(s, 0, kSampleRate / 2, tools::pitchHz(tools::parseNoteName(c.note)), 0.5, c.voice);
        // One percent leaves room for the whole-sample lags: near 659 Hz, at 44100 samples a
        // second, neighbouring lags are about 1.5 percent apart, so rounding costs up to about
        // half of that.
        EXPECT_NEAR(dominantHz(s, 2000, 8000), c.hz, c.hz * 0.01) << c.note;
    }
}

// The accompaniment is a rest for all 3 rows, so only the melody is there to be measured. At a
// quarter second per row the song is 3 * kSampleRate / 4 samples, and E5 starts after two rows, at
// kSampleRate / 2.
TEST(Synth, SongLastsItsRowsAndPlaysEachRowsNote) {
    // Two rows of A4 held as one long note, then one row of E5; a quarter second per row.
    tools::Chart chart = chartOf("title T\nspeed 0.25\nL 2 A4\nn E5\na -:3\n");
    Samples song = tools::renderSong(chart);
    ASSERT_EQ(song.size(), size_t(3 * kSampleRate / 4));
    EXPECT_NEAR(dominantHz(song, 2000, 4000), 440.0, 5);
    EXPECT_NEAR(dominantHz(song, kSampleRate / 2 + 2000, 4000), 659.26, 7);
    EXPECT_NEAR(peakOf(song), 0.89, 0.01);
}

// The lengths cover less than one frame of 1152 samples, exactly one frame, and two that end part
// way through a frame.
TEST(Synth, Mp3IsOnlyMonoConstantRateFramesOfTheExactLength) {
    struct Case {
        size_t samples;
    } cases[] = {{1}, {1152}, {44100}, {123457}};
    for (auto& c : cases) {
        std::vector<int16_t> pcm(c.samples);
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(8000 * std::sin(i * 0.05));
        std::vector<unsigned char> mp3 = tools::encodeMp3(pcm);
        sound_files::Mp3Info info =
            sound_files::readMp3(mp3);  // valid: frames from first byte to last, no ID3
        ASSERT_TRUE(info.valid) << c.samples;
        EXPECT_TRUE(info.tagFrame);
        EXPECT_TRUE(info.mono);
        EXPECT_TRUE(info.constantRate);
        EXPECT_EQ(info.sampleRate, kSampleRate);
        EXPECT_EQ(info.kbps, tools::kMp3Kbps);
        // Whole frames hold the encoder's delay, the samples and padding; its tag tells them apart.
        EXPECT_EQ(info.samples(), long(c.samples));
        // Bounds the extra frames: 1 sample may take up to 3 frames, and 123457 samples up to 107
        // + 3 = 110.
        EXPECT_LE(info.frames, int(c.samples / 1152) + 3) << c.samples;
    }
}

TEST(Synth, WavHoldsTheSamplesAsTheyAre) {
    std::vector<int16_t> pcm = {0, 1, -1, 32767, -32768};
    std::vector<unsigned char> wav = tools::encodeWav(pcm);
    sound_files::WavInfo w = sound_files::readWav(wav);
    ASSERT_TRUE(w.valid);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.sampleRate, kSampleRate);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.samples, 5u);
    // The fifth sample follows the 44-byte header and four 2-byte samples, at byte 52. -32768 is
    // 0x8000, stored low byte first as 00 80.
    EXPECT_EQ(wav[44 + 2 * 4], 0x00);
    EXPECT_EQ(wav[44 + 2 * 4 + 1], 0x80);
    // Values beyond full scale are clamped to the same size on both sides, so -2.0 gives -32767
    // and not -32768. 0.5 * 32767 = 16383.5 is rounded to 16384.
    EXPECT_EQ(tools::toPcm16({2.0f, -2.0f, 0.5f}), (std::vector<int16_t>{32767, -32767, 16384}));
}

// The extension in each path picks the encoder, and the folders a and b/c under the output
// directory are left for renderManifest() to make.
TEST(Synth, ManifestRendersEveryItemByItsExtension) {
    TempDir dir;
    std::string manifest = dir.write("m.json", R"([
        {"path": "a/tick.wav", "recipe": "tone", "params": {"duration": 0.05}},
        {"path": "b/c/ding.mp3", "recipe": "notes", "params": {"notes": ["C6"]}}])");
    std::string error;
    ASSERT_TRUE(tools::renderManifest(manifest, dir / "out", error)) << error;
    EXPECT_TRUE(sound_files::readWav(sound_files::readBytes(dir / "out/a/tick.wav")).valid);
    EXPECT_TRUE(sound_files::readMp3(sound_files::readBytes(dir / "out/b/c/ding.mp3")).valid);

    dir.write("bad.json", R"([{"path": "x.ogg", "recipe": "tone", "params": {"duration": 0.05}}])");
    EXPECT_FALSE(tools::renderManifest(dir / "bad.json", dir / "out", error));
    EXPECT_NE(error.find("unknown sound file type"), std::string::npos) << error;
}

// The sounds the games play, as generated into the build's asset tree.
TEST(BuiltSounds, EveryNamedEffectIsThere) {
    const char* names[] = {"audio/touchFail.mp3", "audio/fail.mp3",     "audio/xingxing.mp3",
                           "hrd/music/move.wav",  "hrd/music/true.mp3", "hrd/music/hrdao1.mp3",
                           "hrd/music/hrdao2.mp3"};
    for (const char* name : names) {
        std::vector<unsigned char> bytes = sound_files::readBytes(kAssets + "/" + name);
        // Both readers call an empty buffer invalid, so a file with no content fails as a broken
        // one does.
        bool ok = std::string(name).ends_with(".wav") ? sound_files::readWav(bytes).valid
                                                      : sound_files::readMp3(bytes).valid;
        EXPECT_TRUE(ok) << name;
    }
}

TEST(BuiltSounds, EachSongLastsItsChart) {
    for (int song = 1; song <= 16; ++song) {
        tools::Chart chart = committedChart(song);
        sound_files::Mp3Info info = sound_files::readMp3(
            sound_files::readBytes(kAssets + "/audio/song" + std::to_string(song) + ".mp3"));
        ASSERT_TRUE(info.valid) << "song " << song;
        // The row just past the last one starts where the song ends, so its sample position is the
        // full length. The match is exact because samples() takes off the encoder's delay and
        // padding.
        EXPECT_EQ(info.samples(), tools::rowSample(chart, chart.rows())) << "song " << song;
    }
}

TEST(BuiltSounds, RenderingAgainGivesTheSameBytes) {
    std::vector<unsigned char> built = sound_files::readBytes(kAssets + "/audio/song1.mp3");
    // Runs the whole path from chart file to MP3 bytes, so a change in the synth, the conversion
    // or the encoder shows here until the assets are built again.
    EXPECT_EQ(tools::encodeMp3(tools::toPcm16(tools::renderSong(committedChart(1)))), built);

    std::ifstream in(kSources + "/assets/manifests/sounds/tiles.json");
    // The first item of the manifest must be an MP3, since its render is encoded as one below.
    // at() throws if the list is empty.
    json first = json::parse(in).at(0);
    Samples s;
    std::string error;
    ASSERT_TRUE(tools::renderEffect(first, s, error)) << error;
    EXPECT_EQ(tools::encodeMp3(tools::toPcm16(s)),
              sound_files::readBytes(kAssets + "/" + first["path"].get<std::string>()));
}

}  // namespace
