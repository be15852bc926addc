#include "desktop/session.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/files/files.h"
#include "engine/store/settings_store.h"

namespace desktop {
namespace {
constexpr int kExitOtherStart = 5;
}  // namespace

int Session::prepare() {
    start_ = currentStart();
    return o_.script.empty() ? 0 : readScript();
}

// Reads and checks the script before the app launches: a bad line, a cut recording or a recording
// made from another start stops the run before anything is played or written.
int Session::readScript() {
    if (!engine::readScriptFile(o_.script, scriptText_)) {
        std::fprintf(stderr, "brisko: cannot read the script %s\n", o_.script.c_str());
        return 1;
    }
    engine::ScriptRunner reader(driver_, {});
    engine::ScriptOutcome checked = reader.check(scriptText_);
    if (!checked.ok) {
        std::fputs(engine::describeLine(checked, o_.script).c_str(), stderr);
        return 1;
    }
    std::string problem;
    auto recorded = engine::findHeader(scriptText_, problem);
    if (!recorded) return 0;
    auto differences = engine::startDifferences(*recorded, start_);
    if (differences.empty()) return 0;
    std::string list;
    for (const auto& d : differences) list += "  " + d + "\n";
    if (o_.replayAnyway) {
        std::fprintf(stderr, "brisko: replaying %s anyway, from another start:\n%s", o_.script.c_str(),
                     list.c_str());
        return 0;
    }
    std::fprintf(stderr,
                 "brisko: %s was recorded from another start and would play another session:\n%s"
                 "Replay it with the start its header names (--replay-anyway plays it all the same).\n",
                 o_.script.c_str(), list.c_str());
    return kExitOtherStart;
}

bool Session::startRecording() {
    if (!recorder_.start(o_.record, recordingHeader())) {
        std::fprintf(stderr, "brisko: cannot write the recording %s\n", o_.record.c_str());
        return false;
    }
    engine::Stage::instance().setInputObserver([this](engine::InputKind kind, engine::Vec2 p, int key) {
        switch (kind) {
            case engine::InputKind::TouchBegan:
                return record("press " + engine::InputRecorder::point(p));
            case engine::InputKind::TouchMoved:
                return record("move " + engine::InputRecorder::point(p));
            case engine::InputKind::TouchEnded:
                return record("release " + engine::InputRecorder::point(p));
            case engine::InputKind::KeyPressed:
                return record("key-down " + std::to_string(key));
            case engine::InputKind::KeyReleased:
                return record("key-up " + std::to_string(key));
        }
    });
    return true;
}

int Session::finishRecording(int code) {
    engine::Stage::instance().setInputObserver(nullptr);
    if (recorder_.recording() && !recorder_.finish()) {
        std::fprintf(stderr, "brisko: writing the recording %s failed\n", o_.record.c_str());
        if (code == 0) code = 1;
    }
    return code;
}

// Script frames are drawn and the window kept alive between commands; closing it ends the script.
// A session recorder also keeps the commands that change the app's state.
void Session::drawEveryFrameOf(engine::ScriptRunner& script, Window& window) {
    script.onStateChange([this](const std::string& line) { recorder_.command(line); });
    driver_.setFrameHook([this, &script, &window] {
        recorder_.frameDone();
        window.pumpEvents(false);
        window.present(driver_.lastStepSeconds());
        if (quitRequested) script.requestQuit();
    });
}

int Session::runScript(Window& window) {
    engine::ScriptRunner script(
        driver_, {&watched_, &log_, [&window](const std::string& f) { return window.screenshot(f); }});
    drawEveryFrameOf(script, window);
    engine::ScriptOutcome outcome = script.run(scriptText_);
    driver_.setFrameHook(nullptr);
    if (!outcome.ok) {
        std::fputs(engine::describeFailure(outcome, o_.script, driver_).c_str(), stderr);
        return 1;
    }
    return 0;
}

int Session::runDriver(Window& window) {
    engine::ScriptRunner script(
        driver_, {&watched_, &log_, [&window](const std::string& f) { return window.screenshot(f); }});
    drawEveryFrameOf(script, window);
    std::string line;
    while (!quitRequested && std::getline(std::cin, line)) {
        engine::CommandResult r = script.execute(line);
        nlohmann::json reply = {{"ok", r.ok}};
        if (!r.message.empty()) reply["message"] = r.message;
        if (!r.data.is_null()) reply["data"] = std::move(r.data);
        std::fprintf(stdout, "%s\n", engine::jsonText(reply).c_str());
        std::fflush(stdout);
        if (r.quit || script.quitRequested()) break;
    }
    driver_.setFrameHook(nullptr);
    return 0;
}

// The lines a recording starts with: the start a replay is checked against, and how to replay it.
std::string Session::recordingHeader() const {
    std::string replay = "--headless --script FILE --seed " + std::to_string(*o_.seed) + " --date " + o_.date;
    if (o_.noJvm) replay += " --no-jvm";
    if (o_.hallType) replay += " --hall-type " + std::to_string(o_.hallType);
    if (o_.adType) replay += " --ad-type " + std::to_string(o_.adType);
    // The start comes first, so a recording cut anywhere is seen to be cut.
    return engine::headerLine(start_) +
           "\n# A session recorded by the brisko runner, one input event a line at its frame.\n"
           "# Replay it from the same data folder state with: brisko " +
           replay + "\n";
}

// What this run starts from: the options that change what the app does and the stored settings.
engine::RecordingStart Session::currentStart() {
    engine::RecordingStart s;
    s.seed = o_.seed;
    s.date = o_.date;
    s.hallType = o_.hallType;
    s.adType = o_.adType;
    s.javaHost = !o_.noJvm;
    s.settings = storedSettingsDigest();
    return s;
}

std::string Session::storePath() const {
    return engine::Files::instance().writablePath() + "settings.db";
}

void Session::openStore() {
    if (storeOpen_) return;
    engine::SettingsStore::instance().open(storePath());
    storeOpen_ = true;
}

// The digest of the settings as the data folder holds them. A folder without a store holds none,
// and none is made for the asking, so a replay refused there leaves the folder as it was.
std::string Session::storedSettingsDigest() {
    std::error_code error;
    if (!storeOpen_ && !std::filesystem::exists(storePath(), error)) return engine::digestHex("");
    openStore();
    return engine::settingsDigest();
}

}  // namespace desktop
