#pragma once
// Automation scripts: one command a line, each mapped onto the driver. The runner's script mode and
// its driver mode (commands on standard input) both run through here; tests run scripts directly
// against the headless stage.
//
//   tap NAME|X,Y                hold NAME|X,Y SECONDS       press X,Y   move X,Y   release X,Y
//   double-tap NAME|X,Y         (a tap, 0.1 s, a second tap on the same point without waiting)
//   swipe X1,Y1 X2,Y2 [SECONDS] back                        wait SECONDS
//   drag X1,Y1 X2,Y2 ...        (press on the first point, one move a frame per point, release on the last)
//   wait-for NAME [TIMEOUT]     expect-visible NAME         expect-hidden NAME    expect-absent NAME
//   expect-setting KEY VALUE    expect-log TEXT             background  foreground
//   date YYYY-MM-DD[THH:MM]     set-setting KEY VALUE       rect NAME
//   touchable X,Y               (true when a touch beginning there now would be taken, not held back)
//   screenshot FILE             dump-tree [FILE]            dump-settings [FILE]  quit
//   expect-quit [TIMEOUT]       (the app quits, now or within TIMEOUT seconds; the script ends)
//   frames N                    exactly N frames
//   input press|move|release X,Y   input key-down|key-up CODE   input background|foreground
//                               (one raw event, without the closing frame: recorded sessions)
//   recording seed=N date=D hall-type=N ad-type=N java=on|off settings=DIGEST
//                               (a recording's start, which the runner compares before it replays)
//
// Every line is read before the first one runs: a malformed line or a value out of reach (not finite,
// a negative time, a time beyond one hour, a point beyond the frame by more than the frame's size)
// fails the script at that line, and so does a recording whose last line has no final newline.
//
// When the app quits with lines left, the run fails on the next command unless that is `quit` or
// `expect-quit`. Presses (tap, press, swipe, drag, hold) first wait, frame by frame, until a screen
// that has just arrived takes touches (at most 0.15 s); raw `input` events never wait. '#' starts a
// comment line. NAME is a node name or a path "a/b/c". Every input command ends with one frame, so what it
// triggers (a scene change, say) has happened before the next line.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/driver.h"

namespace engine {

class AppDelegate;

// Keeps every engine log line written while it lives, passing each on to standard error if asked.
class LogRecorder {
  public:
    explicit LogRecorder(bool forwardToStderr);  // starts collecting
    ~LogRecorder();                              // lines go to the default sink again
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }  // in write order
    bool contains(const std::string& text) const;                     // some line holds text

  private:
    std::vector<std::string> lines_;
};

// What a script reaches beyond the driver.
struct ScriptHooks {
    AppDelegate* app = nullptr;                                       // receives background and foreground
    const LogRecorder* log = nullptr;                                 // what expect-log searches
    std::function<DriverResult(const std::string& file)> screenshot;  // null: not available
};

// Outcome of one command.
struct CommandResult {
    bool ok = true;       // the command succeeded
    bool quit = false;    // the command asked to end the run
    std::string message;  // the reason of a failure, or a note
    nlohmann::json data;  // dump-tree, dump-settings without a file and rect answer here
};

// Outcome of a whole script.
struct ScriptOutcome {
    bool ok = true;       // every command succeeded
    bool quit = false;    // stopped by quit
    int line = 0;         // 1-based line of the failure
    std::string command;  // the failing command line
    std::string message;  // its reason
};

// Runs commands and scripts against a driver.
class ScriptRunner {
  public:
    // The driver acts; the hooks reach the host.
    ScriptRunner(Driver& driver, ScriptHooks hooks) : driver_(driver), hooks_(std::move(hooks)) {}

    CommandResult execute(const std::string& line);  // blank and comment lines succeed
    ScriptOutcome run(const std::string& text);      // checks, then stops at the first failure or quit
    ScriptOutcome check(const std::string& text);    // reads every line without running any
    ScriptOutcome runFile(const std::string& path);  // the same for a file; fails when unreadable
    // Stops the run after the current command (the host asked to quit).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }  // requestQuit was called
    // Called with each command that changes the app's state other than by input (`set-setting`,
    // `date`) once it has run, so a session recorder can keep it.
    void onStateChange(std::function<void(const std::string& line)> observer) {
        stateChanged_ = std::move(observer);
    }

  private:
    CommandResult deliverRecorded(const std::vector<std::string>& args);
    CommandResult toApp(const std::string& which);  // "background" or "foreground"

    Driver& driver_;
    ScriptHooks hooks_;
    bool quitRequested_ = false;
    bool checking_ = false;  // execute reads the line and does nothing
    std::function<void(const std::string&)> stateChanged_;
};

// "SOURCE:LINE: COMMAND: REASON" and a newline, control bytes shown as \xNN.
std::string describeLine(const ScriptOutcome& outcome, const std::string& source);
// The same followed by the node tree, for standard error.
std::string describeFailure(const ScriptOutcome& outcome, const std::string& source, const Driver& driver);

// The whole file as it is; false when it cannot be read.
bool readScriptFile(const std::string& path, std::string& text);

// JSON as text without throwing on invalid UTF-8 in node texts.
std::string jsonText(const nlohmann::json& j, int indent = -1);

}  // namespace engine
