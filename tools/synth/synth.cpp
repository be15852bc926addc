/*
 * Renders sound as float samples in two ways: effects from JSON recipes and songs from charts. For
 * an effect, renderRecipe picks the tone, notes, noise or mix code, and renderEffect then scales,
 * trims and fades the result. A song puts its piano melody and bass accompaniment into two buffers
 * of fixed length, sums them, adds the room, then scales and fades. Notes in both paths come from
 * addNote, which adds to what the buffer already holds, so notes may overlap freely.
 */
#include "tools/synth/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tools {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNyquistUse = 0.45 * kSampleRate;  // partials above this are dropped
// Level at which addNote stops computing a note, 80 dB below an amplitude of 1.
constexpr double kSilent = 1e-4;

// One sine of a voice: its frequency as a multiple of the note's, its starting amplitude, and the
// time constant of its decay in seconds.
struct Partial {
    double ratio, amp, tau;
};

struct Shape {
    std::vector<Partial> partials;
    double attack;   // seconds of the linear onset ramp
    double release;  // time constant of the fade after the hold
    double strike;   // share of each partial that dies away quickly after the onset
};

Shape shapeOf(Voice voice, double hz) {
    // Zeroed first, so Soft and Square, which set no strike, get 0 and decay at a single rate.
    Shape s{};
    switch (voice) {
        case Voice::Piano: {
            static const double kAmp[] = {1.0, 0.55, 0.36, 0.22, 0.15, 0.1, 0.065, 0.045, 0.03, 0.02};
            // Higher notes die away sooner: 262 Hz gives 1.4 s and 1048 Hz about 0.61 s. At 65.5
            // Hz the formula gives about 3.2 s, which the clamp cuts to 3.0.
            double tau1 = std::clamp(1.4 * std::pow(262.0 / hz, 0.6), 0.3, 3.0);
            // The root stretches the upper partials slightly above whole multiples: the tenth lies
            // at about 10.07 times the note. Higher partials also fade faster, the tenth with tau1
            // / 5.05.
            for (int k = 1; k <= 10; ++k)
                s.partials.push_back(
                    {k * std::sqrt(1.0 + 0.00015 * k * k), kAmp[k - 1], tau1 / (1 + 0.45 * (k - 1))});
            s.attack = 0.002;
            s.release = 0.06;
            s.strike = 0.4;
            break;
        }
        case Voice::Bell:
            s.partials = {
                {1.0, 1.0, 1.0}, {2.0, 0.45, 0.7}, {2.76, 0.35, 0.45}, {4.07, 0.2, 0.3}, {5.4, 0.12, 0.2}};
            s.attack = 0.001;
            s.release = 0.15;
            s.strike = 0.2;
            break;
        case Voice::Soft:
            s.partials = {{1, 1.0, 2.5}, {2, 0.12, 2.0}, {3, 0.11, 1.5}, {5, 0.04, 1.0}};
            s.attack = 0.012;
            s.release = 0.08;
            break;
        case Voice::Square:
            // Odd harmonics at 1/k, the start of a square wave's series.
            for (int k = 1; k <= 11; k += 2) s.partials.push_back({double(k), 1.0 / k, 3.0 / (1 + 0.1 * k)});
            s.attack = 0.004;
            s.release = 0.04;
            break;
        case Voice::Bass:
            s.partials = {{1, 1.0, 2.8}, {2, 0.3, 1.6}, {3, 0.08, 1.0}};
            s.attack = 0.008;
            s.release = 0.1;
            s.strike = 0.15;
            break;
    }
    return s;
}

bool voiceNamed(const std::string& name, Voice& out) {
    static const std::pair<const char*, Voice> kNames[] = {{"piano", Voice::Piano},
                                                           {"bell", Voice::Bell},
                                                           {"soft", Voice::Soft},
                                                           {"square", Voice::Square},
                                                           {"bass", Voice::Bass}};
    for (auto& [n, v] : kNames)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

// Converts a time to the nearest whole number of samples.
long seconds(double s) {
    return std::lround(s * kSampleRate);
}

// Both parts start at sample 0 and the result is as long as the longer one. Sums are not clipped;
// renderEffect scales the finished mix.
void mixInto(Samples& into, const Samples& part) {
    if (into.size() < part.size()) into.resize(part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) into[i] += part[i];
}

// Reads a frequency from "<key>" in Hz or "<key>_note" as a note name; `fallback` when neither is given.
double frequency(const nlohmann::json& p, const std::string& key, double fallback, std::string& error) {
    if (p.contains(key + "_note")) {
        int midi = parseNoteName(p[key + "_note"].get<std::string>());
        // A bad note is reported through error alone, since the return value is then an ordinary
        // fallback. Callers have to test error.
        if (midi < 0) error = "bad note in " + key + "_note";
        return midi < 0 ? fallback : pitchHz(midi);
    }
    return p.value(key, fallback);
}

// A band-limited waveform from its sine series at phase `ph`.
double wave(const std::string& kind, double ph, int harmonics) {
    if (kind == "sine") return std::sin(ph);
    double v = 0;
    // Stopping at the given harmonic count keeps the waveform free of aliasing. The triangle's
    // signs alternate over the odd terms (k = 1 plus, 3 minus, 5 plus), the saw's over all terms.
    // An unknown kind would yield 0, so renderTone checks the name first.
    for (int k = 1; k <= harmonics; ++k) {
        if (kind == "square" && k % 2 == 1) v += std::sin(k * ph) / k * (4 / kPi);
        if (kind == "triangle" && k % 2 == 1)
            v += ((k / 2) % 2 ? -1 : 1) * std::sin(k * ph) / (k * k) * (8 / (kPi * kPi));
        if (kind == "saw") v += (k % 2 ? 1 : -1) * std::sin(k * ph) / k * (2 / kPi);
    }
    return v;
}

// Envelope shared by the tone and noise recipes: onset ramp, optional decay, closing fade.
double envelope(const nlohmann::json& p, double t, double duration) {
    double attack = p.value("attack", 0.005), decay = p.value("decay", 0.0),
           release = p.value("release", 0.02);
    // An attack of 0 starts at full level without a division. The factors multiply, so in a very
    // short sound onset and fade can overlap. With duration 1 and release 0.02, t = 0.99 gives a
    // fade factor of 0.5.
    double e = attack > 0 && t < attack ? t / attack : 1.0;
    if (decay > 0) e *= std::exp(-t / decay);
    if (release > 0 && t > duration - release) e *= std::max(0.0, (duration - t) / release);
    return e;
}

bool durationOf(const nlohmann::json& p, double& duration, std::string& error) {
    duration = p.value("duration", 0.0);
    if (duration > 0) return true;
    error = "missing or non-positive duration";
    return false;
}

bool renderTone(const nlohmann::json& p, Samples& out, std::string& error) {
    double duration;
    if (!durationOf(p, duration, error)) return false;
    std::string kind = p.value("wave", std::string("sine"));
    if (kind != "sine" && kind != "square" && kind != "triangle" && kind != "saw") {
        error = "unknown wave " + kind;
        return false;
    }
    double f0 = frequency(p, "freq", 440.0, error);
    // Falls back to f0, which makes the glide below a constant pitch.
    double f1 = frequency(p, "freq_end", f0, error);
    if (error.empty() && !(f0 > 0 && f1 > 0)) error = "frequencies must be positive";
    // error doubles as the failure flag of both frequency calls, so it must be empty when this
    // function is entered.
    if (!error.empty()) return false;
    double gain = p.value("gain", 0.5);
    long start = seconds(p.value("delay", 0.0)), n = seconds(duration);
    out.assign(start + n, 0.0f);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // Glides by equal ratios in equal times: from 220 to 880 Hz the midpoint is 440 Hz, not
        // 550.
        double f = f0 * std::pow(f1 / f0, t / duration);
        // As many harmonics as fit below the limit, between 1 and 25. At 44.1 kHz the limit is
        // 19845 Hz, so 2000 Hz gets 9 and 440 Hz is capped at 25.
        int harmonics = std::clamp(int(kNyquistUse / f), 1, 25);
        out[start + i] = float(gain * envelope(p, t, duration) * wave(kind, phase, harmonics));
        // The phase is accumulated instead of computed from t, so a changing frequency causes no
        // jumps. Wrapping at a full turn does not disturb the harmonics, as they use whole
        // multiples of it.
        phase = std::fmod(phase + 2 * kPi * f / kSampleRate, 2 * kPi);
    }
    return true;
}

bool renderNotes(const nlohmann::json& p, Samples& out, std::string& error) {
    Voice voice;
    std::string name = p.value("voice", std::string("piano"));
    if (!voiceNamed(name, voice)) {
        error = "unknown voice " + name;
        return false;
    }
    if (!p.contains("notes") || !p["notes"].is_array() || p["notes"].empty()) {
        error = "notes needs a list of note names";
        return false;
    }
    double step = p.value("step", 0.1), length = p.value("length", 0.3), gain = p.value("gain", 0.5);
    long start = seconds(p.value("delay", 0.0));
    out.assign(start, 0.0f);
    int j = 0;
    for (auto& n : p["notes"]) {
        int midi = parseNoteName(n.get<std::string>());
        if (midi < 0) {
            error = "bad note " + n.get<std::string>();
            return false;
        }
        // Each start is worked out from the note's index, so rounding does not add up over a long
        // list. A length greater than step makes the notes overlap.
        addNote(out, start + seconds(j++ * step), seconds(length), pitchHz(midi), gain, voice);
    }
    return true;
}

bool renderNoise(const nlohmann::json& p, Samples& out, std::string& error) {
    double duration;
    if (!durationOf(p, duration, error)) return false;
    double c0 = p.value("cutoff", 4000.0), c1 = p.value("cutoff_end", c0), high = p.value("highpass", 0.0);
    if (!(c0 > 0 && c1 > 0)) {
        error = "cutoffs must be positive";
        return false;
    }
    double gain = p.value("gain", 0.5);
    // The + 1 keeps seed 0 from giving state 0, a value the shift and xor steps below could never
    // leave.
    uint32_t state = p.value("seed", 1u) * 2654435761u + 1u;
    long start = seconds(p.value("delay", 0.0)), n = seconds(duration);
    out.assign(start + n, 0.0f);
    double low = 0, lowForHigh = 0;
    double highCoef = high > 0 ? 1 - std::exp(-2 * kPi * high / kSampleRate) : 0;
    for (long i = 0; i < n; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to the range from -1 to just under 1.
        double white = double(state) / 2147483648.0 - 1.0;
        double t = double(i) / kSampleRate;
        double cutoff = c0 * std::pow(c1 / c0, t / duration);
        // One-pole low-pass whose coefficient follows the gliding cutoff; at 4000 Hz and 44.1 kHz
        // it is about 0.43.
        low += (1 - std::exp(-2 * kPi * cutoff / kSampleRate)) * (white - low);
        // A second, slower low-pass tracks what lies below the highpass frequency, and the output
        // subtracts it. With highpass 0 the coefficient is 0, so nothing is taken away.
        lowForHigh += highCoef * (low - lowForHigh);
        out[start + i] = float(gain * envelope(p, t, duration) * (low - lowForHigh));
    }
    return true;
}

// A light room: four damped feedback combs into two all-passes, mixed under the dry signal.
void addRoom(Samples& s, double wet) {
    // Delay lengths in samples; at 44.1 kHz the combs span about 25 to 31 ms. Their lengths differ
    // so that the echoes do not fall together.
    static const int kComb[] = {1116, 1188, 1277, 1356};
    static const int kAllPass[] = {556, 441};
    std::vector<std::vector<float>> comb;
    for (int d : kComb) comb.emplace_back(d, 0.0f);
    std::vector<std::vector<float>> ap;
    for (int d : kAllPass) ap.emplace_back(d, 0.0f);
    std::vector<size_t> ci(4, 0), ai(2, 0);
    float damp[4] = {0, 0, 0, 0};
    for (float& x : s) {
        float in = x * 0.25f, sum = 0;
        for (int k = 0; k < 4; ++k) {
            // The slot is read before it is overwritten, so y is the value from one full buffer
            // length ago. The damping dulls each repeat, and the factor 0.78, being below 1, makes
            // the echoes die out.
            float y = comb[k][ci[k]];
            damp[k] = y * 0.7f + damp[k] * 0.3f;
            comb[k][ci[k]] = in + damp[k] * 0.78f;
            ci[k] = (ci[k] + 1) % comb[k].size();
            sum += y;
        }
        for (int k = 0; k < 2; ++k) {
            float b = ap[k][ai[k]];
            // Must store before the next line, which replaces sum with this stage's output.
            ap[k][ai[k]] = sum + b * 0.5f;
            sum = b - sum;
            ai[k] = (ai[k] + 1) % ap[k].size();
        }
        // The buffer is not lengthened, so echoes past its end are lost.
        x += float(wet) * sum;
    }
}

void scaleToPeak(Samples& s, double peak) {
    float top = 0;
    for (float x : s) top = std::max(top, std::fabs(x));
    // A silent buffer is left as it is, which also avoids dividing by zero.
    if (top <= 0) return;
    float k = float(peak / top);
    for (float& x : s) x *= k;
}

}  // namespace

double pitchHz(int midi) {
    // Note 69 is 440 Hz and twelve steps double it: 81 gives 880 Hz, 60 about 261.6 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Adds one note to buf from sample start: full for hold samples, then fading. Each partial is a
// rotating unit vector whose imaginary part is the sine, which saves a sin call per sample. With
// grow false the buffer keeps its size and the note is cut at its end. start must not be negative.
void addNote(Samples& buf, long start, long hold, double hz, double gain, Voice voice, bool grow) {
    Shape shape = shapeOf(voice, hz);
    long tail = seconds(shape.release * 9.2);  // about -80 dB
    long n = hold + tail;
    if (grow && long(buf.size()) < start + n) buf.resize(start + n, 0.0f);
    // Also covers a start at or past the end of a fixed buffer: n is then 0 or less and nothing is
    // written.
    n = std::min<long>(n, long(buf.size()) - start);
    if (n <= 0) return;

    struct Osc {
        double zr, zi, wr, wi, slow, fast, slowStep, fastStep;
    };
    std::vector<Osc> osc;
    for (const Partial& p : shape.partials) {
        double f = hz * p.ratio;
        // Too high to be reproduced without aliasing. If every partial is dropped, the level is 0
        // and the loop below ends after one sample.
        if (f >= kNyquistUse) continue;
        double w = 2 * kPi * f / kSampleRate;
        // The strike share decays with 0.12 of the partial's time constant, the rest with the full
        // one. Piano's first partial splits into 0.6 slow and 0.4 fast.
        osc.push_back({1, 0, std::cos(w), std::sin(w), p.amp * (1 - shape.strike), p.amp * shape.strike,
                       std::exp(-1 / (p.tau * kSampleRate)), std::exp(-1 / (0.12 * p.tau * kSampleRate))});
    }
    long attack = std::max(1L, seconds(shape.attack));
    double releaseStep = std::exp(-1 / (shape.release * kSampleRate)), released = 1;
    for (long i = 0; i < n; ++i) {
        double v = 0, level = 0;
        for (Osc& o : osc) {
            // Kept in a temporary because the next line still needs the old o.zr.
            double zr = o.zr * o.wr - o.zi * o.wi;
            o.zi = o.zr * o.wi + o.zi * o.wr;
            o.zr = zr;
            double a = o.slow + o.fast;
            v += a * o.zi;
            level += a;
            o.slow *= o.slowStep;
            o.fast *= o.fastStep;
        }
        double env = i < attack ? double(i) / attack : 1.0;
        if (i >= hold) released *= releaseStep;
        buf[start + i] += float(gain * env * released * v);
        // Tests the summed amplitudes, not v, which crosses zero in every cycle. The onset ramp is
        // left out because it is 0 on the first sample and would end the note at once.
        if (level * released < kSilent) break;
    }
}

// Clears out and dispatches on the recipe name. JSON values of the wrong type throw inside the
// render functions and become an error text here.
bool renderRecipe(const nlohmann::json& item, Samples& out, std::string& error) {
    out.clear();
    if (!item.is_object() || !item.contains("recipe") || !item["recipe"].is_string()) {
        error = "an item needs a recipe name";
        return false;
    }
    std::string recipe = item["recipe"].get<std::string>();
    nlohmann::json params = item.value("params", nlohmann::json::object());
    try {
        if (recipe == "tone") return renderTone(params, out, error);
        if (recipe == "notes") return renderNotes(params, out, error);
        if (recipe == "noise") return renderNoise(params, out, error);
        if (recipe == "mix") {
            if (!params.contains("layers") || !params["layers"].is_array()) {
                error = "mix needs layers";
                return false;
            }
            // Each layer is a complete item, so mixes can nest. Peak scaling happens only in
            // renderEffect; a layer's own peak has no effect and gain sets the balance. An empty
            // list succeeds with no samples, which renderEffect rejects.
            for (auto& layer : params["layers"]) {
                Samples part;
                if (!renderRecipe(layer, part, error)) return false;
                mixInto(out, part);
            }
            return true;
        }
    } catch (const nlohmann::json::exception& e) {
        error = recipe + ": " + e.what();
        return false;
    }
    error = "unknown recipe " + recipe;
    return false;
}

bool renderEffect(const nlohmann::json& item, Samples& out, std::string& error) {
    if (!renderRecipe(item, out, error)) return false;
    if (out.empty()) {
        error = "the recipe made no sound";
        return false;
    }
    // Scaled before trimming, so the threshold below applies to the final level.
    scaleToPeak(out, item.value("params", nlohmann::json::object()).value("peak", 0.7));
    // Drop the inaudible end of the ring-out (below -60 dB) and close with a short fade.
    size_t end = out.size();
    while (end > 1 && std::fabs(out[end - 1]) < 1e-3f) --end;
    out.resize(end);
    size_t fade = std::min<size_t>(end, seconds(0.005));
    // Runs backwards from the last sample, which is multiplied by 0, so the sound ends without a
    // click.
    for (size_t i = 0; i < fade; ++i) out[end - 1 - i] *= float(i) / fade;
    return true;
}

long rowSample(const Chart& chart, int row) {
    // speed is seconds per row. Positions are rounded from row 0, so errors do not build up and
    // neighbouring notes share a boundary. At 0.125 s and 44.1 kHz, rows 1 and 2 begin at 5513 and
    // 11025.
    return std::lround(row * double(chart.speed) * kSampleRate);
}

Samples renderSong(const Chart& chart) {
    long total = rowSample(chart, chart.rows());
    Samples melody(total, 0.0f), below(total, 0.0f);
    int row = 0;
    // A long entry is one note held over all its rows and needs one pitch; any other entry plays a
    // note per row and needs at least e.rows pitches. row carries the running position from entry
    // to entry.
    for (const ChartEntry& e : chart.entries) {
        if (e.isLong) {
            long at = rowSample(chart, row);
            addNote(melody, at, rowSample(chart, row + e.rows) - at, pitchHz(e.pitches[0]), 0.6, Voice::Piano,
                    false);
        } else {
            for (int k = 0; k < e.rows; ++k) {
                long at = rowSample(chart, row + k);
                addNote(melody, at, rowSample(chart, row + k + 1) - at, pitchHz(e.pitches[k]), 0.55,
                        Voice::Piano, false);
            }
        }
        row += e.rows;
    }
    for (const ChartChord& c : chart.accompaniment) {
        long at = rowSample(chart, c.startRow), hold = rowSample(chart, c.startRow + c.rows) - at;
        // Dividing by the root of the note count keeps larger chords from drowning the melody:
        // four notes get 0.16 each. The max guards against an empty chord.
        double gain = 0.32 / std::sqrt(std::max<size_t>(1, c.pitches.size()));
        for (int p : c.pitches) addNote(below, at, hold, pitchHz(p), gain, Voice::Bass, false);
    }
    for (long i = 0; i < total; ++i) melody[i] += below[i];
    // The room adds level, so it comes before the peak is set.
    addRoom(melody, 0.35);
    scaleToPeak(melody, 0.89);
    long fade = std::min(total, seconds(0.03));
    for (long i = 0; i < fade; ++i) melody[total - 1 - i] *= float(i) / fade;
    return melody;
}

}  // namespace tools
