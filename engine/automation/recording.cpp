/*
 * Turns the start of a session into one line of text and back, and names what differs between two
 * starts. headerLine and readHeader mirror each other, so a name or spelling changed in one has to
 * change in the other. findHeader picks the first command out of a whole script and passes its
 * arguments to readHeader. The digest half joins the settings store into one string and hashes it,
 * which gives the value the header carries. Nothing here keeps state, and problems travel as text,
 * "" meaning none.
 */
#include "engine/automation/recording.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/store/settings_store.h"

namespace engine {
namespace {

// The whole text has to be one decimal number: "7x" stops strtol early and fails on *end. Empty
// text is refused first, since strtol would stop at the terminator and pass for 0. errno is
// cleared because strtol sets it on overflow but does not reset it.
bool toLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return *end == '\0' && errno == 0;
}

std::string seedText(const std::optional<long>& seed) {
    return seed ? std::to_string(*seed) : "none";
}

}  // namespace

// Writes all six values even when they are defaults, because readHeader refuses a header that
// lacks one. Arguments are split at whitespace, so a value must hold none.
std::string headerLine(const RecordingStart& s) {
    return "recording seed=" + seedText(s.seed) + " date=" + (s.date.empty() ? "none" : s.date) +
           " hall-type=" + std::to_string(s.hallType) + " ad-type=" + std::to_string(s.adType) +
           " java=" + (s.javaHost ? "on" : "off") + " settings=" + s.settings;
}

// `out` is assigned only after every check has passed, so a failed read leaves the caller's value
// as it was.
std::string readHeader(const std::vector<std::string>& args, RecordingStart& out) {
    std::map<std::string, std::string> values;
    for (const auto& a : args) {
        // Splits at the first '=', so a value may hold more of them. "date=" gets through here
        // with an empty value and fails the date check below.
        size_t eq = a.find('=');
        if (eq == std::string::npos || eq == 0) return "\"" + a + "\" is not NAME=VALUE";
        if (!values.emplace(a.substr(0, eq), a.substr(eq + 1)).second)
            return a.substr(0, eq) + " given twice";
    }
    for (const char* name : {"seed", "date", "hall-type", "ad-type", "java", "settings"})
        if (!values.count(name)) return std::string("no ") + name + "=";
    // The six names are present and no name came twice, so another count means an extra name.
    if (values.size() != 6) return "unknown values in the header";
    RecordingStart s;
    long n = 0;
    if (values["seed"] != "none") {
        if (!toLong(values["seed"], n)) return "bad seed \"" + values["seed"] + "\"";
        s.seed = n;
    }
    if (values["date"] != "none") {
        if (!isDateText(values["date"])) return "bad date \"" + values["date"] + "\"";
        s.date = values["date"];
    }
    // A long can be wider than an int, so the range is tested before the cast.
    for (auto [name, field] : {std::pair{"hall-type", &s.hallType}, std::pair{"ad-type", &s.adType}}) {
        if (!toLong(values[name], n) || n < INT32_MIN || n > INT32_MAX)
            return std::string("bad ") + name + " \"" + values[name] + "\"";
        *field = static_cast<int>(n);
    }
    if (values["java"] != "on" && values["java"] != "off") return "bad java \"" + values["java"] + "\"";
    s.javaHost = values["java"] == "on";
    s.settings = values["settings"];
    // Accepts just the form digestHex writes: 16 digits, lower case.
    if (s.settings.size() != 16 || s.settings.find_first_not_of("0123456789abcdef") != std::string::npos)
        return "bad settings digest \"" + s.settings + "\"";
    out = s;
    return "";
}

// A malformed header still returns a start, one holding defaults, so test `problem` before using
// the result. A `recording` line after another command does not count as a header.
std::optional<RecordingStart> findHeader(const std::string& text, std::string& problem) {
    problem.clear();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        if (word != "recording") return std::nullopt;
        std::vector<std::string> args;
        for (std::string a; words >> a;) args.push_back(a);
        RecordingStart start;
        problem = readHeader(args, start);
        return start;
    }
    return std::nullopt;
}

std::vector<std::string> startDifferences(const RecordingStart& recorded, const RecordingStart& now) {
    std::vector<std::string> out;
    auto differ = [&](const std::string& what, const std::string& then, const std::string& here) {
        if (then != here) out.push_back(what + ": recorded " + then + ", this run " + here);
    };
    auto onOff = [](bool on) { return std::string(on ? "on" : "off"); };
    differ("seed", seedText(recorded.seed), seedText(now.seed));
    differ("date", recorded.date.empty() ? "none" : recorded.date, now.date.empty() ? "none" : now.date);
    differ("hall type", std::to_string(recorded.hallType), std::to_string(now.hallType));
    differ("ad type", std::to_string(recorded.adType), std::to_string(now.adType));
    differ("Java host", onOff(recorded.javaHost), onOff(now.javaHost));
    differ("settings digest", recorded.settings, now.settings);
    return out;
}

// The byte is unsigned, so values from 0x80 up are not sign-extended into the hash. The
// multiplication wraps modulo 2^64, and empty input gives the starting constant unchanged.
std::string digestHex(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, h);
    return text;
}

// Key "ab" with value "c" adds "2:ab1:c", while "a" with "bc" adds "1:a2:bc"; without the lengths
// both would add "abc".
std::string settingsDigest() {
    std::string all;
    // Lengths first, so no key or value can run into the next.
    for (const auto& [key, value] : SettingsStore::instance().all())
        all += std::to_string(key.size()) + ":" + key + std::to_string(value.size()) + ":" + value;
    return digestHex(all);
}

// %n stores how many characters were read and is not counted in sscanf's return.
// "2026-03-07T09:30" gives used = 10, leaving "T09:30", where more = 6 equals its length;
// "T09:30x" would leave one over and fail.
bool isDateText(const std::string& text) {
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &used) != 3) return false;
    std::string rest = text.substr(static_cast<size_t>(used));
    if (!rest.empty()) {
        int more = 0;
        if (std::sscanf(rest.c_str(), "T%2d:%2d%n", &hh, &mm, &more) != 2 ||
            static_cast<size_t>(more) != rest.size())
            return false;
    }
    // February has 29 here, and the leap test below takes that day away in common years: 2000
    // keeps it, 1900 does not.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (m < 1 || m > 12 || d < 1 || d > days[m - 1] || (m == 2 && d == 29 && !leap)) return false;
    return hh >= 0 && hh < 24 && mm >= 0 && mm < 60;
}

}  // namespace engine
