#pragma once
// The sound synthesiser: a few voices, effect recipes from the sound manifests, and the music
// of a song chart. Everything is computed in plain floating point without any random source
// other than a seeded generator, so the same input gives the same samples.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tools/songdb/chart.h"

namespace tools {

inline constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;  // mono, nominally in [-1, 1]

enum class Voice {
    Piano,   // plucked, bright attack, ringing decay
    Bell,    // inharmonic chime
    Soft,    // mellow, near a triangle
    Square,  // hollow chip-like tone
    Bass,    // round low tone for the accompaniment
};

double pitchHz(int midi);

// Mixes one note into buf: it starts at sample `start`, is held `hold` samples and then released;
// buf grows when the release rings past its end and `grow` is set.
void addNote(Samples& buf, long start, long hold, double hz, double gain, Voice voice, bool grow = true);

// Renders one recipe ({"recipe": …, "params": {…}}); false with a reason for an unknown recipe,
// voice, wave or note, or for a missing or non-positive duration.
bool renderRecipe(const nlohmann::json& item, Samples& out, std::string& error);

// Renders a recipe and scales it to the peak given by params "peak" (default 0.7).
bool renderEffect(const nlohmann::json& item, Samples& out, std::string& error);

// First sample of a chart row (row 0 = the first chart row) at the chart's speed.
long rowSample(const Chart& chart, int row);

// The chart's music: rowSample(chart, chart.rows()) samples, melody on the piano voice with the
// accompaniment under it.
Samples renderSong(const Chart& chart);

}  // namespace tools
