/*
 * Reads automation scripts line by line and turns each command into calls on the driver, the
 * stage, the clock, the settings store or the host's hooks. execute serves two passes: check runs
 * the script with checking_ set, so commands stop once their arguments have been read, and run
 * then executes the same text for real until a failure or a quit. Ordinary touch commands go
 * through the driver and end with a frame, while recorded `input` events go straight to the stage
 * and leave time to the `frames` lines. The functions at the end format a failed outcome for the
 * report.
 */
#include "engine/automation/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/automation/recording.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/node/node.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"

namespace engine {
namespace {

// '\r' counts as space, so scripts with CRLF line ends read the same. Text of nothing but space
// gives "".
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The command word, its whitespace-separated arguments and the raw text after the word.
struct Parsed {
    std::string word;
    std::vector<std::string> args;
    std::string rest;
};

// Splitting into args loses the spacing between words, which `rest` keeps: "expect-log a  b" gives
// args "a" and "b" but rest "a  b". Values and log texts are therefore taken from `rest`.
Parsed parse(const std::string& line) {
    Parsed p;
    std::istringstream in(line);
    in >> p.word;
    for (std::string a; in >> a;) p.args.push_back(a);
    size_t at = line.find(p.word);
    p.rest = trim(line.substr(at + p.word.size()));
    return p;
}

// The whole text is one number, infinities and NaN included.
bool numberText(const std::string& s, double& out) {
    // A leading '+' is stepped over here. The test first != last refuses "" and a lone "+", and
    // the number must reach the end of the text, so "5px" fails.
    const char* first = s.c_str() + (!s.empty() && s[0] == '+' ? 1 : 0);
    const char* last = s.c_str() + s.size();
    return first != last && readNumber(first, last, out) == last;
}

bool toNumber(const std::string& s, double& out) {
    return numberText(s, out) && std::isfinite(out);
}

// The longest time a script may ask for in one value: longer is a mistake, not a session.
constexpr double kMaxSeconds = 3600;

// Why a text is not a time in seconds the engine can take; "" when it is one.
std::string timeProblem(const std::string& s, double& out) {
    // Finiteness comes first because a NaN would pass both comparisons below.
    if (!toNumber(s, out)) return "\"" + s + "\" is not a finite number";
    if (out < 0) return s + " is negative";
    if (out > kMaxSeconds) return s + " s is beyond one hour";
    return "";
}

// Reads "X,Y". Null when the text is not two numbers around a comma (so it may be a node's name);
// else "" or why the point is out of reach: not finite, or beyond the frame by more than the frame.
std::optional<std::string> pointProblem(const std::string& s, Vec2& out) {
    size_t comma = s.find(',');
    if (comma == std::string::npos) return std::nullopt;
    double xy[2] = {0, 0};
    std::string parts[2] = {s.substr(0, comma), s.substr(comma + 1)};
    for (int i = 0; i < 2; ++i) {
        // Text that is not a number makes the argument a possible name, so "left,top" can still be
        // looked up as a node. Two numbers of which one is infinite are clearly meant as a point
        // and give an error instead.
        if (!numberText(parts[i], xy[i])) return std::nullopt;
        if (!std::isfinite(xy[i])) return s + " is not a finite point";
    }
    // The limits follow the stage's current design resolution. With a frame 720 wide, x may run
    // from -720 to 1440, which leaves room for strokes that start or end off screen.
    Size frame = Stage::instance().getDesignResolution();
    if (xy[0] < -frame.width || xy[0] > 2 * frame.width || xy[1] < -frame.height || xy[1] > 2 * frame.height)
        return s + " is beyond the frame by more than the frame's size";
    out = {static_cast<float>(xy[0]), static_cast<float>(xy[1])};
    return "";
}

CommandResult fail(std::string message) {
    CommandResult r;
    r.ok = false;
    r.message = std::move(message);
    return r;
}

CommandResult from(const DriverResult& d) {
    CommandResult r;
    r.ok = d.ok;
    r.message = d.message;
    return r;
}

CommandResult writeJson(const nlohmann::json& j, const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot write " + file);
    out << jsonText(j, 2) << '\n';
    if (!out) return fail("cannot write " + file);
    return CommandResult{true, false, "wrote " + file, {}};
}

}  // namespace

LogRecorder::LogRecorder(bool forward) {
    // The sink holds a raw `this`, so the recorder has to stay at its address until the destructor
    // removes the sink.
    setLogSink([this, forward](const std::string& line) {
        lines_.push_back(line);
        if (forward) std::fprintf(stderr, "%s\n", line.c_str());
    });
}

LogRecorder::~LogRecorder() {
    setLogSink(nullptr);
}

// Looks for a substring within single lines, among those held so far; a text spread over two lines
// is not found.
bool LogRecorder::contains(const std::string& text) const {
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::string jsonText(const nlohmann::json& j, int indent) {
    return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Each command first reads its arguments, then returns if checking_ is set, and only then acts. A
// new command has to keep this order, because check() sends the whole script through here before
// anything plays. Blank lines and '#' lines succeed without effect.
CommandResult ScriptRunner::execute(const std::string& rawLine) {
    std::string line = trim(rawLine);
    if (line.empty() || line[0] == '#') return {};
    Parsed p = parse(line);
    const auto& a = p.args;
    auto usage = [&](const std::string& form, const std::string& why = "") {
        return fail("usage: " + form + (why.empty() ? "" : " (" + why + ")"));
    };
    // Input commands end with one frame so their effects have happened before the next line.
    auto input = [&](const DriverResult& d) {
        // A failed call steps no frame, so the failure is reported with the stage as the call left
        // it.
        if (d.ok) driver_.advanceFrames(1);
        return from(d);
    };
    double seconds = 0;
    Vec2 pt, pt2;
    // Filled by the point and time helpers below and read by usage() when one of them fails.
    std::string why;
    // A point argument, or (where a name may stand) null for a name; a point out of reach is an error.
    auto point = [&](const std::string& text, Vec2& out, bool nameAllowed) -> std::optional<bool> {
        auto problem = pointProblem(text, out);
        if (!problem) {
            if (!nameAllowed) why = "\"" + text + "\" is not a point X,Y";
            // The optional has three states: true for a point, false for a name, empty for an
            // error. Callers test `!isPoint` for the error before they read `*isPoint`. "10,20"
            // gives true; "play" gives false where a name is allowed and empty where it is not.
            return nameAllowed ? std::optional<bool>(false) : std::nullopt;
        }
        if (!problem->empty()) {
            why = *problem;
            return std::nullopt;
        }
        return true;
    };
    auto time = [&](const std::string& text, double& out) { return (why = timeProblem(text, out)).empty(); };

    if (p.word == "tap" || p.word == "double-tap") {
        const std::string form = p.word + " NAME|X,Y";
        if (a.size() != 1) return usage(form);
        auto isPoint = point(a[0], pt, true);
        if (!isPoint) return usage(form, why);
        if (checking_) return {};
        if (p.word == "tap") return input(*isPoint ? driver_.tap(pt) : driver_.tap(a[0]));
        return input(*isPoint ? driver_.doubleTap(pt) : driver_.doubleTap(a[0]));
    }
    if (p.word == "press" || p.word == "move" || p.word == "release") {
        std::string form = p.word + " X,Y";
        if (a.size() != 1) return usage(form);
        if (!point(a[0], pt, false)) return usage(form, why);
        if (checking_) return {};
        if (p.word == "press") return input(driver_.press(pt));
        if (p.word == "move") return input(driver_.move(pt));
        return input(driver_.release(pt));
    }
    if (p.word == "swipe") {
        const char* form = "swipe X1,Y1 X2,Y2 [SECONDS]";
        seconds = 0.25;
        if (a.size() < 2 || a.size() > 3) return usage(form);
        // Evaluated left to right and stopped at the first failure, so `why` describes the first
        // bad argument. Without a third argument the 0.25 set above stays.
        if (!point(a[0], pt, false) || !point(a[1], pt2, false) || (a.size() == 3 && !time(a[2], seconds)))
            return usage(form, why);
        if (checking_) return {};
        return input(driver_.swipe(pt, pt2, seconds));
    }
    if (p.word == "drag") {
        const char* form = "drag X1,Y1 X2,Y2 ...";
        std::vector<Vec2> points(a.size());
        // Points are read before they are counted, so a single bad argument is reported as a bad
        // point rather than as too few.
        for (size_t i = 0; i < a.size(); ++i)
            if (!point(a[i], points[i], false)) return usage(form, why);
        if (points.size() < 2) return usage(form);
        if (checking_) return {};
        return input(driver_.drag(points));
    }
    if (p.word == "hold") {
        const char* form = "hold NAME|X,Y SECONDS";
        if (a.size() != 2) return usage(form);
        auto isPoint = point(a[0], pt, true);
        if (!isPoint || !time(a[1], seconds)) return usage(form, why);
        if (checking_) return {};
        return input(*isPoint ? driver_.hold(pt, seconds) : driver_.hold(a[0], seconds));
    }
    if (p.word == "back") {
        if (!a.empty()) return usage("back");
        if (checking_) return {};
        return input(driver_.back());
    }
    if (p.word == "wait") {
        if (a.size() != 1) return usage("wait SECONDS");
        if (!time(a[0], seconds)) return usage("wait SECONDS", why);
        // Goes through advance directly instead of input(), so no extra frame follows the wait.
        if (!checking_) driver_.advance(seconds);
        return {};
    }
    if (p.word == "frames") {
        // kFrame is a float slightly above 1/60, so this comes to about 215999.99. The 0.5 added
        // in the comparison below lets exactly 216000 through, which is the longest `frames` line
        // InputRecorder writes.
        constexpr double kMaxFrames = kMaxSeconds / Driver::kFrame;
        double count = 0;
        if (a.size() != 1) return usage("frames N");
        if (!toNumber(a[0], count) || count < 0 || count != std::floor(count))
            return usage("frames N", "\"" + a[0] + "\" is not a whole number of frames");
        if (count > kMaxFrames + 0.5) return usage("frames N", a[0] + " frames are beyond one hour");
        // The checks above keep count whole and between 0 and 216000, so it fits an int.
        if (!checking_) driver_.advanceFrames(static_cast<int>(count));
        return {};
    }
    // deliverRecorded looks at checking_ itself, as toApp does for the background and foreground
    // commands.
    if (p.word == "input") return deliverRecorded(a);
    if (p.word == "recording") {
        RecordingStart start;
        // Only the form of the header is tested, in both passes; nothing is set from it here.
        if (std::string problem = readHeader(a, start); !problem.empty())
            return usage("recording seed=N date=D hall-type=N ad-type=N java=on|off settings=DIGEST",
                         problem);
        return {};  // the runner compares the start before the app launches
    }
    if (p.word == "wait-for") {
        const char* form = "wait-for NAME [TIMEOUT]";
        seconds = 5.0;
        if (a.empty() || a.size() > 2) return usage(form);
        if (a.size() == 2 && !time(a[1], seconds)) return usage(form, why);
        if (checking_) return {};
        return from(driver_.waitFor(a[0], seconds));
    }
    if (p.word == "expect-visible" || p.word == "expect-hidden" || p.word == "expect-absent") {
        if (a.size() != 1) return usage(p.word + " NAME");
        if (checking_) return {};
        Node* n = driver_.find(a[0]);
        // Absent and hidden are different things: expect-hidden needs a node that exists but is
        // not shown, and fails like expect-visible when there is none. That test also keeps
        // isShown from being called on null.
        if (p.word == "expect-absent") return n ? fail("\"" + a[0] + "\" is present") : CommandResult{};
        if (!n) return fail("no node \"" + a[0] + "\"");
        bool wantShown = p.word == "expect-visible";
        if (n->isShown() != wantShown) return fail("\"" + a[0] + "\" is " + (wantShown ? "hidden" : "shown"));
        return {};
    }
    if (p.word == "expect-setting") {
        if (a.size() < 2) return usage("expect-setting KEY VALUE");
        if (checking_) return {};
        // `rest` is trimmed, so it begins with the key, and cutting the key's length leaves the
        // value. "expect-setting title a  b" compares with "a  b", inner spaces kept.
        std::string value = trim(p.rest.substr(a[0].size()));
        auto& store = SettingsStore::instance();
        if (!store.has(a[0])) return fail("setting \"" + a[0] + "\" is not set, expected \"" + value + "\"");
        std::string actual = store.getString(a[0]);
        if (actual != value)
            return fail("setting \"" + a[0] + "\" is \"" + actual + "\", expected \"" + value + "\"");
        return {};
    }
    if (p.word == "expect-log") {
        if (p.rest.empty()) return usage("expect-log TEXT");
        if (checking_) return {};
        // What the run offers is looked at during play only, so a script using expect-log passes
        // check() even where no log is captured.
        if (!hooks_.log) return fail("the log is not captured in this run");
        if (!hooks_.log->contains(p.rest)) return fail("no log line holds \"" + p.rest + "\"");
        return {};
    }
    if (p.word == "background" || p.word == "foreground") {
        if (!a.empty()) return usage(p.word);
        return toApp(p.word);
    }
    if (p.word == "date") {
        if (a.size() != 1 || !isDateText(a[0])) return usage("date YYYY-MM-DD[THH:MM]");
        if (checking_) return {};
        Clock::setFromText(a[0]);
        // The listener gets the trimmed command itself, after the change has been made, in the
        // form InputRecorder::command takes.
        if (stateChanged_) stateChanged_(line);
        return {};
    }
    if (p.word == "set-setting") {
        if (a.size() < 2) return usage("set-setting KEY VALUE");
        if (checking_) return {};
        // Cut from `rest` as in expect-setting, so a value written here compares equal there,
        // inner spaces included.
        std::string value = trim(p.rest.substr(a[0].size()));
        auto& store = SettingsStore::instance();
        store.setString(a[0], value);
        store.flush();
        if (stateChanged_) stateChanged_(line);
        return {};
    }
    if (p.word == "rect") {
        if (a.size() != 1) return usage("rect NAME");
        if (checking_) return {};
        Rect r;
        CommandResult out = from(driver_.rectOf(a[0], r));
        // An array in the order x, y, width, height, the same as the rect of a dumped node.
        if (out.ok) out.data = {r.minX(), r.minY(), r.size.width, r.size.height};
        return out;
    }
    if (p.word == "touchable") {
        if (a.size() != 1) return usage("touchable X,Y");
        if (!point(a[0], pt, false)) return usage("touchable X,Y", why);
        if (checking_) return {};
        CommandResult out;
        // Asks about this moment and steps no frames, unlike tap, which waits for the screen to
        // settle. The command succeeds either way; the answer is in data.
        out.data = !Stage::instance().events().touchWouldBeHeld(pt);
        return out;
    }
    if (p.word == "screenshot") {
        if (a.size() != 1) return usage("screenshot FILE");
        if (checking_) return {};
        if (!hooks_.screenshot) return fail("screenshots need the renderer");
        return from(hooks_.screenshot(a[0]));
    }
    if (p.word == "dump-tree" || p.word == "dump-settings") {
        if (a.size() > 1) return usage(p.word + " [FILE]");
        if (checking_) return {};
        nlohmann::json j = p.word == "dump-tree" ? driver_.dumpTree() : Driver::dumpSettings();
        // With a FILE the JSON goes to disk and the result carries just a message; without one the
        // JSON itself is the result's data.
        if (a.size() == 1) return writeJson(j, a[0]);
        CommandResult r;
        r.data = std::move(j);
        return r;
    }
    if (p.word == "expect-quit") {
        const char* form = "expect-quit [TIMEOUT]";
        // waitUntil tests its condition before the first frame, so a timeout of 0 asks whether the
        // app has already quit.
        seconds = 0;
        if (a.size() > 1) return usage(form);
        if (a.size() == 1 && !time(a[0], seconds)) return usage(form, why);
        if (checking_) return {};
        CommandResult r =
            from(driver_.waitUntil([this] { return quitRequested_; }, seconds, "the app to quit"));
        // The script ends here only when the quit was seen; otherwise this is an ordinary failure
        // at this line.
        r.quit = r.ok;
        return r;
    }
    if (p.word == "quit") {
        if (!a.empty()) return usage("quit");
        if (checking_) return {};
        CommandResult r;
        // Ends the script by marking the result; the app itself is told nothing.
        r.quit = true;
        return r;
    }
    return fail("unknown command \"" + p.word + "\"");
}

// Sends the app to the background or brings it back.
CommandResult ScriptRunner::toApp(const std::string& which) {
    // Tested before the hook, so a script can be checked where there is no app.
    if (checking_) return {};
    if (!hooks_.app) return fail("no app to send " + which + " to");
    // Callers pass one of two words, and anything but "background" would count as foreground.
    if (which == "background") {
        hooks_.app->onBackground();
    } else {
        hooks_.app->onForeground();
    }
    return {};
}

// A recorded event, delivered as it came: no frame after it, no checks beyond the stage's own.
CommandResult ScriptRunner::deliverRecorded(const std::vector<std::string>& a) {
    const std::string form = "input press|move|release X,Y | key-down|key-up CODE | background|foreground";
    auto usage = [&](const std::string& why = "") {
        return fail("usage: " + form + (why.empty() ? "" : " (" + why + ")"));
    };
    if (a.empty()) return usage();
    auto& stage = Stage::instance();
    const std::string& kind = a[0];
    Vec2 pt;
    if (kind == "press" || kind == "move" || kind == "release") {
        if (a.size() != 2) return usage();
        // The same limits as for typed points, but no name can stand here, so an empty optional is
        // an error.
        auto problem = pointProblem(a[1], pt);
        if (!problem) return usage("\"" + a[1] + "\" is not a point X,Y");
        if (!problem->empty()) return usage(*problem);
        if (checking_) return {};
        if (kind == "press") stage.touchBegan(pt);
        if (kind == "move") stage.touchMoved(pt);
        if (kind == "release") stage.touchEnded(pt);
        return {};
    }
    if (kind == "key-down" || kind == "key-up") {
        double code = 0;
        if (a.size() != 2) return usage();
        // The bound keeps the cast to int in range. Negative codes are accepted.
        if (!toNumber(a[1], code) || code != std::floor(code) || std::fabs(code) > 1e6)
            return usage("\"" + a[1] + "\" is not a key code");
        if (checking_) return {};
        if (kind == "key-down") stage.keyPressed(static_cast<int>(code));
        if (kind == "key-up") stage.keyReleased(static_cast<int>(code));
        return {};
    }
    // An unknown kind, or one of these two with extra arguments, falls through to the usage error.
    if ((kind == "background" || kind == "foreground") && a.size() == 1) return toApp(kind);
    return usage();
}

// Stops at the first line that does not read well, counting lines from 1. What depends on the
// running app, such as a missing node, cannot show up here.
ScriptOutcome ScriptRunner::check(const std::string& text) {
    ScriptOutcome outcome;
    std::string problem;
    // The problem text is not used, because a malformed header fails again in the loop below,
    // where it gets its line number. The flag matters for the newline test: other scripts may end
    // without one.
    bool recording = findHeader(text, problem).has_value();
    std::istringstream in(text);
    std::string line, last;
    checking_ = true;
    int number = 1;
    for (; std::getline(in, line); ++number) {
        last = line;
        CommandResult r = execute(line);
        if (r.ok) continue;
        outcome.ok = false;
        outcome.line = number;
        outcome.command = trim(line);
        outcome.message = r.message;
        // Leaves the loop rather than returning, so checking_ is cleared below; left set, it would
        // turn later commands into no-ops that succeed.
        break;
    }
    checking_ = false;
    // A recording cut short may end in a line that still reads well ("press 360,652" cut to
    // "press 360,6"): only the final newline tells that it is whole.
    if (outcome.ok && recording && !text.empty() && text.back() != '\n') {
        outcome.ok = false;
        // The loop leaves number one past the last line: after three lines it is 4, so the cut
        // line is 3.
        outcome.line = number - 1;
        outcome.command = trim(last);
        outcome.message = "the recording's last line is cut (no final newline); nothing was replayed";
    }
    return outcome;
}

ScriptOutcome ScriptRunner::run(const std::string& text) {
    // Every line reads well before the first one plays, so a bad value never leaves half a session.
    ScriptOutcome outcome = check(text);
    if (!outcome.ok) return outcome;
    std::istringstream in(text);
    std::string line;
    auto failAt = [&](int number, const std::string& command, const std::string& message) {
        outcome.ok = false;
        outcome.line = number;
        outcome.command = trim(command);
        outcome.message = message;
        return outcome;
    };
    for (int number = 1; std::getline(in, line); ++number) {
        CommandResult r = execute(line);
        if (!r.ok) return failAt(number, line, r.message);
        // A script's own quit is handled before quitRequested_, so a met expect-quit ends the
        // script here and later lines are not looked at.
        if (r.quit) {
            outcome.quit = true;
            return outcome;
        }
        // Tested after each command that succeeded, since any of them may have stepped the frames
        // in which the app quit.
        if (!quitRequested_) continue;
        // The app quit under the script: the next command is never run, which only a script that
        // says so may take for success.
        outcome.quit = true;
        // Reads on from the same stream to the next real command. After a tap that quits the app,
        // a "# done" line is skipped and "expect-quit 2" is accepted without being run, while "tap
        // Play" would fail at its own line.
        while (std::getline(in, line)) {
            ++number;
            std::string next = trim(line);
            if (next.empty() || next[0] == '#') continue;
            Parsed p = parse(next);
            // Only the word and the argument count matter, the same counts execute accepts.
            bool expected =
                (p.word == "quit" && p.args.empty()) || (p.word == "expect-quit" && p.args.size() <= 1);
            if (expected) return outcome;
            return failAt(number, next, "the app quit before this line ran");
        }
        // Nothing but blank lines and comments was left, so the quit counts as success.
        return outcome;
    }
    return outcome;
}

// Binary mode passes the bytes through unchanged, including the final newline that check() looks
// for. An empty file gives "" and true: inserting nothing marks `all` as failed, not `in`, and
// only a read error sets bad().
bool readScriptFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return !in.bad();
}

ScriptOutcome ScriptRunner::runFile(const std::string& path) {
    std::string text;
    if (!readScriptFile(path, text)) {
        // No line was reached, so the message alone says what went wrong.
        ScriptOutcome outcome;
        outcome.ok = false;
        outcome.message = "cannot read the script " + path;
        return outcome;
    }
    return run(text);
}

namespace {

// Control bytes as \xNN, so a NUL or an escape in a line cannot cut or garble the report.
std::string printable(const std::string& text) {
    std::string out;
    // Unsigned, so UTF-8 bytes from 0x80 up do not count as below 0x20 and pass through. A tab
    // comes out as \x09; the buffer holds those four characters and the terminator.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

// Gives for example `demo.txt:12: expect-visible Play: no node "Play"` and a line end. The command
// part is left out when the outcome has none.
std::string describeLine(const ScriptOutcome& outcome, const std::string& source) {
    std::string out = source + ":" + std::to_string(outcome.line) + ": ";
    if (!outcome.command.empty()) out += printable(outcome.command) + ": ";
    return out + printable(outcome.message) + "\n";
}

// The tree is dumped when this is called, not when the script failed, so call it before the stage
// moves on.
std::string describeFailure(const ScriptOutcome& outcome, const std::string& source, const Driver& driver) {
    return describeLine(outcome, source) + "node tree:\n" + jsonText(driver.dumpTree(), 2) + "\n";
}

}  // namespace engine
