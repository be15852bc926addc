#pragma once
// What a recorded session started from. A recording's first command line names the seed, the date,
// the host options that change what the app does and a digest of the settings store before launch;
// a replay from any other start would play another session, so the runner compares the two first.

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RecordingStart {
    std::optional<long> seed;  // of the random source; none: not fixed
    std::string date;          // the clock's start, "YYYY-MM-DD[THH:MM]"; "": not fixed
    int hallType = 0;          // the host's answers
    int adType = 0;
    bool javaHost = true;  // a Java host answers the host calls
    std::string settings;  // settingsDigest() before launch
};

// The header command: "recording seed=7 date=2026-03-07T09:30 hall-type=0 ad-type=0 java=on settings=..."
std::string headerLine(const RecordingStart& start);
// Reads the header command's arguments; "" when they are well formed, else the reason.
std::string readHeader(const std::vector<std::string>& args, RecordingStart& out);
// The header of a script that is a recording (its first command is `recording`); "" in `problem`
// when there is none or it reads well.
std::optional<RecordingStart> findHeader(const std::string& scriptText, std::string& problem);
// One line for each value the two starts differ in, naming both ("seed: recorded 7, this run 8").
std::vector<std::string> startDifferences(const RecordingStart& recorded, const RecordingStart& now);

// 64-bit FNV-1a of the bytes, as 16 hex digits: stable across builds and platforms.
std::string digestHex(const std::string& bytes);
// Every key of the settings store with its stored text, digested.
std::string settingsDigest();

// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM" naming a real day and time.
bool isDateText(const std::string& text);

}  // namespace engine
