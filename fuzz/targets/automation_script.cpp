#include <cmath>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/driver.h"
#include "engine/automation/recorder.h"
#include "engine/automation/recording.h"
#include "engine/automation/script.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/stage/stage.h"
#include "fuzz/targets/targets.h"

namespace fuzz {
namespace {

constexpr double kMaxSeconds = 3600;  // the longest time one value may ask for
constexpr double kMaxFrames = kMaxSeconds * 60;
constexpr size_t kMaxScriptBytes = 384;

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole text as one number, as a script writes it (a leading '+' allowed).
bool wholeNumber(const std::string& s, double& out) {
    const char* first = s.c_str() + (!s.empty() && s[0] == '+' ? 1 : 0);
    const char* last = s.c_str() + s.size();
    return first != last && engine::readNumber(first, last, out) == last;
}

void checkTime(const std::string& s) {
    double v = 0;
    check(wholeNumber(s, v), "an accepted time is a number");
    check(std::isfinite(v) && v >= 0 && v <= kMaxSeconds, "an accepted time is finite, 0 to one hour");
}

void checkWhole(const std::string& s, double lo, double hi, const char* what) {
    double v = 0;
    check(wholeNumber(s, v) && std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi, what);
}

// An accepted point argument: two finite numbers no further out than the frame's size, which the
// recorder writes back as a text that reads again as the same floats. False when it is a node name.
bool checkPoint(const std::string& s, bool nameAllowed, engine::ScriptRunner& runner, bool recorded = false) {
    size_t comma = s.find(',');
    double xy[2] = {0, 0};
    bool isPoint = comma != std::string::npos && wholeNumber(s.substr(0, comma), xy[0]) &&
                   wholeNumber(s.substr(comma + 1), xy[1]);
    if (!isPoint) {
        check(nameAllowed, "an accepted point reads as two numbers");
        return false;
    }
    engine::Size frame = engine::Stage::instance().getDesignResolution();
    check(std::isfinite(xy[0]) && std::isfinite(xy[1]), "an accepted point is finite");
    check(xy[0] >= -frame.width && xy[0] <= 2 * frame.width && xy[1] >= -frame.height &&
              xy[1] <= 2 * frame.height,
          "an accepted point is within a frame's size of the frame");
    engine::Vec2 p{static_cast<float>(xy[0]), static_cast<float>(xy[1])};
    std::string written = engine::InputRecorder::point(p);
    if (recorded)
        check(runner.check("input press " + written + "\n").ok, "a recorded point is accepted again");
    size_t at = written.find(',');
    double back[2] = {0, 0};
    check(wholeNumber(written.substr(0, at), back[0]) && wholeNumber(written.substr(at + 1), back[1]) &&
              static_cast<float>(back[0]) == p.x && static_cast<float>(back[1]) == p.y,
          "a recorded point reads back as the same floats");
    return true;
}

// A date the reader accepted is the day the clock then shows.
void checkDate(const std::string& text) {
    check(engine::Clock::setFromText(text), "an accepted date is taken by the clock");
    int y = 0, m = 0, d = 0;
    check(std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d) == 3, "an accepted date names a day");
    std::tm t = engine::Clock::localTime();
    check(t.tm_year + 1900 == y && t.tm_mon + 1 == m && t.tm_mday == d, "the clock shows the day set");
}

// An accepted header is written out and read back as the same start.
void checkHeader(const std::vector<std::string>& args) {
    engine::RecordingStart start;
    check(engine::readHeader(args, start).empty(), "an accepted header reads alone");
    std::string line = engine::headerLine(start);
    std::vector<std::string> written = words(line);
    check(!written.empty() && written[0] == "recording", "a written header is a recording command");
    written.erase(written.begin());
    engine::RecordingStart again;
    check(engine::readHeader(written, again).empty(), "a written header reads back");
    check(engine::startDifferences(start, again).empty() && engine::headerLine(again) == line,
          "a written header reads back as the same start");
    if (!start.date.empty()) checkDate(start.date);
}

// Every number on a line the reader accepted, by the command's grammar.
void checkAcceptedLine(const std::string& line, engine::ScriptRunner& runner) {
    std::vector<std::string> a = words(line);
    if (a.empty() || a[0][0] == '#') return;
    const std::string cmd = a[0];
    a.erase(a.begin());
    if (cmd == "tap" || cmd == "hold") checkPoint(a.at(0), true, runner);
    if (cmd == "hold" || cmd == "wait") checkTime(a.at(1 - (cmd == "wait")));
    if (cmd == "press" || cmd == "move" || cmd == "release" || cmd == "swipe" || cmd == "drag")
        for (size_t i = 0; i < a.size(); ++i) {
            if (cmd == "swipe" && i == 2) {
                checkTime(a[i]);
            } else {
                checkPoint(a[i], false, runner);
            }
        }
    if ((cmd == "wait-for" && a.size() == 2) || (cmd == "expect-quit" && a.size() == 1)) checkTime(a.back());
    if (cmd == "frames")
        checkWhole(a.at(0), 0, kMaxFrames, "accepted frames are whole, 0 to one hour of them");
    if (cmd == "input" && (a.at(0) == "press" || a[0] == "move" || a[0] == "release"))
        checkPoint(a.at(1), false, runner, true);
    if (cmd == "input" && (a.at(0) == "key-down" || a[0] == "key-up"))
        checkWhole(a.at(1), -1e6, 1e6, "an accepted key code is a whole number the stage can take");
    if (cmd == "date") checkDate(a.at(0));
    if (cmd == "recording") checkHeader(a);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

bool noControlBytes(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

int fuzzAutomationScript(const uint8_t* data, size_t size) {
    // Lines read independently, so a short script reaches every path a long one does, faster.
    if (size > kMaxScriptBytes) return 0;
    engine::LogCapture quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Driver driver;
    engine::ScriptRunner runner(driver, {});
    int stateChanges = 0;
    runner.onStateChange([&](const std::string&) { ++stateChanges; });

    const engine::ScriptOutcome outcome = runner.check(text);

    std::string problem;
    const bool recording = engine::findHeader(text, problem).has_value();
    check(problem.empty() || !outcome.ok, "a script whose header does not read is refused");
    check(!outcome.ok || !recording || text.empty() || text.back() == '\n',
          "an accepted recording ends with a newline");
    const bool cut = !outcome.ok && recording && !text.empty() && text.back() != '\n' &&
                     outcome.message.find("no final newline") != std::string::npos;

    // Every number on a line that passed is in reach, and the failing line fails alone for the same
    // reason: nothing carries from one line to the next.
    const std::vector<std::string> lines = linesOf(text);
    const size_t passing = outcome.ok || cut ? lines.size() : static_cast<size_t>(outcome.line - 1);
    check(passing <= lines.size(), "a failure names one of the script's lines");
    for (size_t i = 0; i < passing; ++i) {
        checkAcceptedLine(lines[i], runner);
    }
    if (outcome.ok) return 0;
    check(!outcome.message.empty(), "a refused script says why");
    if (!cut) {
        engine::ScriptOutcome alone = runner.check(lines.at(passing) + "\n");
        check(!alone.ok && alone.message == outcome.message,
              "the failing line fails alone, for the same reason");
    }
    // Control bytes in a line must not cut or garble its report (a NUL would end it early).
    if (!noControlBytes(outcome.command) || !noControlBytes(outcome.message)) {
        const std::string report = engine::describeLine(outcome, "fuzz");
        check(!report.empty() && report.back() == '\n' && noControlBytes(report.substr(0, report.size() - 1)),
              "a failure's report is one printable line");
    }
    if (outcome.line <= 1) return 0;  // no line before the failure that could have played

    // A refused script plays nothing: no frame, no time, no setting or date.
    engine::Clock::setLocalTime(2026, 3, 7, 9, 30);
    const int64_t now = engine::Clock::nowMilliseconds();
    const auto frames = engine::Stage::instance().frameCount();
    const std::string settings = engine::settingsDigest();
    const engine::ScriptOutcome played = runner.run(text);
    check(!played.ok && played.line == outcome.line && played.message == outcome.message,
          "running a refused script fails where reading it does");
    check(engine::Stage::instance().frameCount() == frames && engine::Clock::nowMilliseconds() == now &&
              engine::settingsDigest() == settings && stateChanges == 0,
          "a refused script changes nothing");
    return 0;
}

}  // namespace fuzz
