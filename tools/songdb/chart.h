#pragma once
// Song chart sources (assets/charts/song_N.txt): the tile entries with their melody notes and an
// accompaniment track. Both the song database and the rendered music come from one parsed chart.
// The text format is described in assets/charts/README.md.

#include <string>
#include <vector>

namespace tools {

// One tile entry: `rows` ordinary rows (one melody note each) or one long tile held over `rows` rows.
struct ChartEntry {
    bool isLong = false;
    int rows = 0;
    std::vector<int> pitches;  // MIDI note numbers: one per row, or the single held note
};

// One accompaniment event; an empty pitch list is a rest.
struct ChartChord {
    int startRow = 0;  // counted from the first chart row
    int rows = 0;
    std::vector<int> pitches;
};

struct Chart {
    std::string title;
    float speed = 0;  // seconds per row
    std::vector<ChartEntry> entries;
    std::vector<ChartChord> accompaniment;

    int rows() const;        // all chart rows: the sum of the entries' row counts
    double seconds() const;  // rows at the chart's speed
    int longEntries() const;
};

// Parses chart text; on failure returns false and sets error to "line N: reason".
bool parseChart(const std::string& text, Chart& out, std::string& error);
bool loadChart(const std::string& path, Chart& out, std::string& error);

// "C4" is MIDI 60; '#' raises and 'b' lowers by a semitone. Returns -1 for a malformed name.
int parseNoteName(const std::string& name);

}  // namespace tools
