/*
 * Reads a line-based song chart into a Chart. Each line is split into words and its keyword picks
 * a helper that appends to the current track, which is either the whole chart or the section being
 * defined; playing a section copies its contents into that track. Melody and accompaniment advance
 * separate row counters, which must agree at the end. Helpers report errors by throwing Failure,
 * which parseChart catches and turns into a message, so they must run inside its try block.
 */
#include "tools/songdb/chart.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace tools {
namespace {

// Both bounds are inclusive. They are checked when a note is read and again after transposing, so
// a valid section can still fail when played at a shift.
constexpr int kLowestPitch = 21;    // A0
constexpr int kHighestPitch = 108;  // C8

// Melody and accompaniment of a section or of the whole chart, each track with its own row cursor.
struct Track {
    std::vector<ChartEntry> entries;
    std::vector<ChartChord> chords;
    // Each counter must grow with every item added to its list. accompanimentRows is also the
    // start row of the next chord, relative to this track's own beginning.
    int melodyRows = 0;
    int accompanimentRows = 0;
};

struct Failure {
    std::string message;
};

// Only a word that starts with '#' begins a comment, so the sharp in "F#4" survives. A carriage
// return counts as white space and disappears here.
std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string t;
    while (in >> t) {
        if (t[0] == '#') break;  // comment to the end of the line
        out.push_back(t);
    }
    return out;
}

// Accepts a signed decimal number only if it fills the whole string; on failure out keeps its
// value. Overflow makes strtol return an extreme value, which the range check rejects.
bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < -100000 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

int pitchOf(const std::string& name, int transpose) {
    int p = parseNoteName(name);
    if (p < 0) throw Failure{"bad note \"" + name + "\""};
    p += transpose;
    if (p < kLowestPitch || p > kHighestPitch) throw Failure{"note \"" + name + "\" out of range"};
    return p;
}

// Every note takes one row: "n C4 E4 G4" gives a single entry with three pitches and three rows.
void addOrdinary(Track& t, const std::vector<std::string>& words) {
    if (words.size() < 2) throw Failure{"an ordinary entry needs at least one note"};
    ChartEntry e;
    for (size_t i = 1; i < words.size(); ++i) e.pitches.push_back(pitchOf(words[i], 0));
    e.rows = static_cast<int>(e.pitches.size());
    t.melodyRows += e.rows;
    t.entries.push_back(std::move(e));
}

void addLong(Track& t, const std::vector<std::string>& words) {
    ChartEntry e;
    e.isLong = true;
    if (words.size() != 3 || !parseInt(words[1], e.rows)) throw Failure{"expected: L <rows> <note>"};
    if (e.rows < 2) throw Failure{"a long entry covers at least 2 rows"};
    e.pitches.push_back(pitchOf(words[2], 0));
    t.melodyRows += e.rows;
    t.entries.push_back(std::move(e));
}

// "a C3+E3:4 -:2" at the start of a track adds a two-note chord at row 0 lasting 4 rows, then a
// rest at row 4 lasting 2, and leaves the counter at 6.
void addAccompaniment(Track& t, const std::vector<std::string>& words) {
    if (words.size() < 2) throw Failure{"an accompaniment line needs at least one item"};
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        size_t colon = w.rfind(':');
        ChartChord c;
        if (colon == std::string::npos || !parseInt(w.substr(colon + 1), c.rows) || c.rows < 1)
            throw Failure{"expected <notes>:<rows>, got \"" + w + "\""};
        std::string notes = w.substr(0, colon);
        if (notes != "-") {
            size_t from = 0;
            while (true) {
                size_t plus = notes.find('+', from);
                // With no further '+', the count is huge and substr stops at the end of the
                // string. A trailing '+' yields an empty name, which pitchOf rejects.
                c.pitches.push_back(pitchOf(notes.substr(from, plus - from), 0));
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        c.startRow = t.accompanimentRows;
        t.accompanimentRows += c.rows;
        t.chords.push_back(std::move(c));
    }
}

void requireLevel(const Track& t, const std::string& where) {
    if (t.melodyRows != t.accompanimentRows)
        throw Failure{where + ": melody has " + std::to_string(t.melodyRows) + " rows, accompaniment " +
                      std::to_string(t.accompanimentRows)};
}

void transposeAll(std::vector<int>& pitches, int by) {
    for (int& p : pitches) {
        p += by;
        if (p < kLowestPitch || p > kHighestPitch) throw Failure{"transposed note out of range"};
    }
}

// The source and target must be different tracks, since appending to the list being iterated would
// invalidate the loop; parseChart refuses to play the section still open. Options may come in
// either order, and a repeated one replaces the earlier value.
void play(Track& into, const Track& section, const std::vector<std::string>& words) {
    int transpose = 0, times = 1;
    for (size_t i = 2; i < words.size(); ++i) {
        const std::string& w = words[i];
        if ((w[0] == '+' || w[0] == '-') && parseInt(w, transpose)) continue;
        if (w[0] == 'x' && parseInt(w.substr(1), times) && times >= 1) continue;
        throw Failure{"expected: play <section> [+N|-N] [xK]"};
    }
    for (int k = 0; k < times; ++k) {
        // Entries and chords are copied, so transposing leaves the stored section as written for
        // later plays.
        for (ChartEntry e : section.entries) {
            transposeAll(e.pitches, transpose);
            into.melodyRows += e.rows;
            into.entries.push_back(std::move(e));
        }
        for (ChartChord c : section.chords) {
            transposeAll(c.pitches, transpose);
            // Section chords count from row 0, so they move by the rows already there. A 16-row
            // section played twice into a track at row 8 starts at 8 and then 24. The counter
            // advances only after the loop because all chords share one base.
            c.startRow += into.accompanimentRows;
            into.chords.push_back(std::move(c));
        }
        into.accompanimentRows += section.accompanimentRows;
    }
}

}  // namespace

int Chart::rows() const {
    int n = 0;
    for (auto& e : entries) n += e.rows;
    return n;
}

double Chart::seconds() const {
    return rows() * static_cast<double>(speed);
}

int Chart::longEntries() const {
    int n = 0;
    for (auto& e : entries) n += e.isLong ? 1 : 0;
    return n;
}

int parseNoteName(const std::string& name) {
    // Semitones above C, since octaves start at C while the letters start at A.
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return -1;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSteps[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one digit must remain, so octaves run from 0 to 9. "Bb3" gives 12 * 4 + 10 = 58, and
    // "Cb4" gives 59, just below C4.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    int octave = name[i] - '0';
    return 12 * (octave + 1) + semitone;
}

bool parseChart(const std::string& text, Chart& out, std::string& error) {
    out = Chart{};
    std::map<std::string, Track> sections;
    Track whole;
    Track* current = &whole;
    std::string open;  // name of the section being defined
    bool haveSpeed = false;
    int lineNo = 0;
    std::istringstream in(text);
    std::string line;
    try {
        while (std::getline(in, line)) {
            ++lineNo;
            std::vector<std::string> words = tokens(line);
            if (words.empty()) continue;
            const std::string& key = words[0];
            if (key == "title") {
                // The title comes from the raw line, not the words, so inner spacing and a '#' are
                // kept.
                size_t at = line.find("title") + 5;
                size_t from = line.find_first_not_of(" \t", at);
                size_t to = line.find_last_not_of(" \t\r");
                if (from == std::string::npos || from > to) throw Failure{"empty title"};
                out.title = line.substr(from, to - from + 1);
            } else if (key == "speed") {
                char* end = nullptr;
                if (words.size() != 2) throw Failure{"expected: speed <seconds>"};
                out.speed = std::strtof(words[1].c_str(), &end);
                // Written as a negation so that NaN is refused along with zero and negative
                // values.
                if (*end != '\0' || !(out.speed > 0)) throw Failure{"bad speed"};
                haveSpeed = true;
            } else if (key == "section") {
                if (!open.empty()) throw Failure{"sections do not nest"};
                if (words.size() != 2 || sections.count(words[1]))
                    throw Failure{"expected a new section name"};
                open = words[1];
                // Map elements do not move when others are added, so this pointer stays valid. The
                // name is registered at once, which is why play must also compare against the open
                // section.
                current = &sections[open];
            } else if (key == "end") {
                if (open.empty()) throw Failure{"end without section"};
                // A section may carry one track alone, to be layered under or over another.
                if (current->melodyRows > 0 && current->accompanimentRows > 0)
                    requireLevel(*current, "section " + open);
                open.clear();
                current = &whole;
            } else if (key == "play") {
                if (words.size() < 2) throw Failure{"expected: play <section>"};
                auto it = sections.find(words[1]);
                if (it == sections.end() || words[1] == open) throw Failure{"unknown section " + words[1]};
                play(*current, it->second, words);
            } else if (key == "n") {
                addOrdinary(*current, words);
            } else if (key == "L") {
                addLong(*current, words);
            } else if (key == "a") {
                addAccompaniment(*current, words);
            } else {
                throw Failure{"unknown keyword \"" + key + "\""};
            }
        }
        // The remaining checks concern the whole chart, so their messages carry no line number.
        lineNo = 0;
        if (!open.empty()) throw Failure{"section " + open + " is not closed"};
        if (out.title.empty()) throw Failure{"missing title"};
        if (!haveSpeed) throw Failure{"missing speed"};
        if (whole.entries.empty()) throw Failure{"no entries"};
        // Entries exist by now, so a chart without accompaniment fails here; silence has to be
        // written as rests.
        requireLevel(whole, "chart");
    } catch (const Failure& f) {
        error = lineNo > 0 ? "line " + std::to_string(lineNo) + ": " + f.message : f.message;
        out = Chart{};
        return false;
    }
    out.entries = std::move(whole.entries);
    out.accompaniment = std::move(whole.chords);
    return true;
}

// An unreadable file leaves out untouched, while a parse failure resets it to an empty chart.
// Parse errors get the path in front of the line number.
bool loadChart(const std::string& path, Chart& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << f.rdbuf();
    if (!parseChart(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace tools
