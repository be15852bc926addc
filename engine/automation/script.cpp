#include "engine/automation/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/node/node.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"

namespace engine {
namespace {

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

Parsed parse(const std::string& line) {
    Parsed p;
    std::istringstream in(line);
    in >> p.word;
    for (std::string a; in >> a;) p.args.push_back(a);
    size_t at = line.find(p.word);
    p.rest = trim(line.substr(at + p.word.size()));
    return p;
}

bool toNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* first = s.c_str() + (s[0] == '+' ? 1 : 0);
    const char* last = s.c_str() + s.size();
    return first != last && readNumber(first, last, out) == last && std::isfinite(out);
}

bool toPoint(const std::string& s, Vec2& out) {
    size_t comma = s.find(',');
    if (comma == std::string::npos) return false;
    double x = 0, y = 0;
    if (!toNumber(s.substr(0, comma), x) || !toNumber(s.substr(comma + 1), y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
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
    setLogSink([this, forward](const std::string& line) {
        lines_.push_back(line);
        if (forward) std::fprintf(stderr, "%s\n", line.c_str());
    });
}

LogRecorder::~LogRecorder() {
    setLogSink(nullptr);
}

bool LogRecorder::contains(const std::string& text) const {
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::string jsonText(const nlohmann::json& j, int indent) {
    return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

CommandResult ScriptRunner::execute(const std::string& rawLine) {
    std::string line = trim(rawLine);
    if (line.empty() || line[0] == '#') return {};
    Parsed p = parse(line);
    const auto& a = p.args;
    auto usage = [&](const char* form) { return fail("usage: " + std::string(form)); };
    // Input commands end with one frame so their effects have happened before the next line.
    auto input = [&](const DriverResult& d) {
        if (d.ok) driver_.advanceFrames(1);
        return from(d);
    };
    double seconds = 0;
    Vec2 pt, pt2;

    if (p.word == "tap") {
        if (a.size() != 1) return usage("tap NAME|X,Y");
        return input(toPoint(a[0], pt) ? driver_.tap(pt) : driver_.tap(a[0]));
    }
    if (p.word == "double-tap") {
        if (a.size() != 1) return usage("double-tap NAME|X,Y");
        return input(toPoint(a[0], pt) ? driver_.doubleTap(pt) : driver_.doubleTap(a[0]));
    }
    if (p.word == "press" || p.word == "move" || p.word == "release") {
        if (a.size() != 1 || !toPoint(a[0], pt)) return usage((p.word + " X,Y").c_str());
        if (p.word == "press") return input(driver_.press(pt));
        if (p.word == "move") return input(driver_.move(pt));
        return input(driver_.release(pt));
    }
    if (p.word == "swipe") {
        if (a.size() < 2 || a.size() > 3 || !toPoint(a[0], pt) || !toPoint(a[1], pt2) ||
            (a.size() == 3 && !toNumber(a[2], seconds)))
            return usage("swipe X1,Y1 X2,Y2 [SECONDS]");
        return input(driver_.swipe(pt, pt2, a.size() == 3 ? seconds : 0.25));
    }
    if (p.word == "drag") {
        std::vector<Vec2> points(a.size());
        for (size_t i = 0; i < a.size(); ++i)
            if (!toPoint(a[i], points[i])) return usage("drag X1,Y1 X2,Y2 ...");
        if (points.size() < 2) return usage("drag X1,Y1 X2,Y2 ...");
        return input(driver_.drag(points));
    }
    if (p.word == "hold") {
        if (a.size() != 2 || !toNumber(a[1], seconds)) return usage("hold NAME|X,Y SECONDS");
        return input(toPoint(a[0], pt) ? driver_.hold(pt, seconds) : driver_.hold(a[0], seconds));
    }
    if (p.word == "back") {
        if (!a.empty()) return usage("back");
        return input(driver_.back());
    }
    if (p.word == "wait") {
        if (a.size() != 1 || !toNumber(a[0], seconds) || seconds < 0) return usage("wait SECONDS");
        driver_.advance(seconds);
        return {};
    }
    if (p.word == "frames") {
        double count = 0;
        if (a.size() != 1 || !toNumber(a[0], count) || count < 0 || count != std::floor(count) || count > 1e9)
            return usage("frames N");
        driver_.advanceFrames(static_cast<int>(count));
        return {};
    }
    if (p.word == "input") return deliverRecorded(a);
    if (p.word == "wait-for") {
        if (a.empty() || a.size() > 2 || (a.size() == 2 && !toNumber(a[1], seconds)))
            return usage("wait-for NAME [TIMEOUT]");
        return from(driver_.waitFor(a[0], a.size() == 2 ? seconds : 5.0));
    }
    if (p.word == "expect-visible" || p.word == "expect-hidden" || p.word == "expect-absent") {
        if (a.size() != 1) return usage((p.word + " NAME").c_str());
        Node* n = driver_.find(a[0]);
        if (p.word == "expect-absent") return n ? fail("\"" + a[0] + "\" is present") : CommandResult{};
        if (!n) return fail("no node \"" + a[0] + "\"");
        bool wantShown = p.word == "expect-visible";
        if (n->isShown() != wantShown) return fail("\"" + a[0] + "\" is " + (wantShown ? "hidden" : "shown"));
        return {};
    }
    if (p.word == "expect-setting") {
        if (a.size() < 2) return usage("expect-setting KEY VALUE");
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
        if (!hooks_.log) return fail("the log is not captured in this run");
        if (!hooks_.log->contains(p.rest)) return fail("no log line holds \"" + p.rest + "\"");
        return {};
    }
    if (p.word == "background" || p.word == "foreground") {
        if (!a.empty()) return usage(p.word.c_str());
        if (!hooks_.app) return fail("no app to send " + p.word + " to");
        if (p.word == "background") {
            hooks_.app->onBackground();
        } else {
            hooks_.app->onForeground();
        }
        return {};
    }
    if (p.word == "date") {
        if (a.size() != 1 || !Clock::setFromText(a[0])) return usage("date YYYY-MM-DD[THH:MM]");
        return {};
    }
    if (p.word == "set-setting") {
        if (a.size() < 2) return usage("set-setting KEY VALUE");
        std::string value = trim(p.rest.substr(a[0].size()));
        auto& store = SettingsStore::instance();
        store.setString(a[0], value);
        store.flush();
        return {};
    }
    if (p.word == "rect") {
        if (a.size() != 1) return usage("rect NAME");
        Rect r;
        CommandResult out = from(driver_.rectOf(a[0], r));
        if (out.ok) out.data = {r.minX(), r.minY(), r.size.width, r.size.height};
        return out;
    }
    if (p.word == "screenshot") {
        if (a.size() != 1) return usage("screenshot FILE");
        if (!hooks_.screenshot) return fail("screenshots need the renderer");
        return from(hooks_.screenshot(a[0]));
    }
    if (p.word == "dump-tree" || p.word == "dump-settings") {
        if (a.size() > 1) return usage((p.word + " [FILE]").c_str());
        nlohmann::json j = p.word == "dump-tree" ? driver_.dumpTree() : Driver::dumpSettings();
        if (a.size() == 1) return writeJson(j, a[0]);
        CommandResult r;
        r.data = std::move(j);
        return r;
    }
    if (p.word == "expect-quit") {
        if (a.size() > 1 || (a.size() == 1 && (!toNumber(a[0], seconds) || seconds < 0)))
            return usage("expect-quit [TIMEOUT]");
        CommandResult r = from(
            driver_.waitUntil([this] { return quitRequested_; }, a.empty() ? 0 : seconds, "the app to quit"));
        r.quit = r.ok;
        return r;
    }
    if (p.word == "quit") {
        if (!a.empty()) return usage("quit");
        CommandResult r;
        r.quit = true;
        return r;
    }
    return fail("unknown command \"" + p.word + "\"");
}

// A recorded event, delivered as it came: no frame after it, no checks beyond the stage's own.
CommandResult ScriptRunner::deliverRecorded(const std::vector<std::string>& a) {
    auto usage = [] {
        return fail("usage: input press|move|release X,Y | key-down|key-up CODE | background|foreground");
    };
    if (a.empty()) return usage();
    auto& stage = Stage::instance();
    const std::string& kind = a[0];
    Vec2 pt;
    if (kind == "press" || kind == "move" || kind == "release") {
        if (a.size() != 2 || !toPoint(a[1], pt)) return usage();
        if (kind == "press") stage.touchBegan(pt);
        if (kind == "move") stage.touchMoved(pt);
        if (kind == "release") stage.touchEnded(pt);
        return {};
    }
    if (kind == "key-down" || kind == "key-up") {
        double code = 0;
        if (a.size() != 2 || !toNumber(a[1], code) || code != std::floor(code) || std::fabs(code) > 1e6)
            return usage();
        if (kind == "key-down") stage.keyPressed(static_cast<int>(code));
        if (kind == "key-up") stage.keyReleased(static_cast<int>(code));
        return {};
    }
    if ((kind == "background" || kind == "foreground") && a.size() == 1) {
        if (!hooks_.app) return fail("no app to send " + kind + " to");
        if (kind == "background") hooks_.app->onBackground();
        if (kind == "foreground") hooks_.app->onForeground();
        return {};
    }
    return usage();
}

ScriptOutcome ScriptRunner::run(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    ScriptOutcome outcome;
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
        if (r.quit) {
            outcome.quit = true;
            return outcome;
        }
        if (!quitRequested_) continue;
        // The app quit under the script: the next command is never run, which only a script that
        // says so may take for success.
        outcome.quit = true;
        while (std::getline(in, line)) {
            ++number;
            std::string next = trim(line);
            if (next.empty() || next[0] == '#') continue;
            Parsed p = parse(next);
            bool expected =
                (p.word == "quit" && p.args.empty()) || (p.word == "expect-quit" && p.args.size() <= 1);
            if (expected) return outcome;
            return failAt(number, next, "the app quit before this line ran");
        }
        return outcome;
    }
    return outcome;
}

ScriptOutcome ScriptRunner::runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScriptOutcome outcome;
        outcome.ok = false;
        outcome.message = "cannot read the script " + path;
        return outcome;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return run(text.str());
}

std::string describeFailure(const ScriptOutcome& outcome, const std::string& source, const Driver& driver) {
    std::string out = source + ":" + std::to_string(outcome.line) + ": ";
    if (!outcome.command.empty()) out += outcome.command + ": ";
    out += outcome.message + "\nnode tree:\n" + jsonText(driver.dumpTree(), 2) + "\n";
    return out;
}

}  // namespace engine
