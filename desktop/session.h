#pragma once
// What a run plays and keeps: the automation driver, the script and driver modes, the recording of
// a session's input and the start a replay is checked against.

#include <string>

#include "desktop/options.h"
#include "desktop/window.h"
#include "engine/automation/driver.h"
#include "engine/automation/recorder.h"
#include "engine/automation/recording.h"
#include "engine/automation/script.h"
#include "engine/stage/stage.h"

namespace desktop {

class Session {
  public:
    Session(const Options& options, engine::AppDelegate& app) : o_(options), watched_(*this, app) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    engine::Driver& driver() { return driver_; }
    engine::InputRecorder& recorder() { return recorder_; }
    // The app, with the recorder watching its background and foreground.
    engine::AppDelegate& app() { return watched_; }

    // Notes this run's start and, with a script, reads and checks it, before the store opens or the
    // app starts, so a refused replay writes nothing. The exit code when the launch is refused, else 0.
    int prepare();
    void openStore();  // once

    bool startRecording();          // with --record; false with a message when the file cannot be written
    int finishRecording(int code);  // the run's exit code, 1 when writing the recording failed
    int runScript(Window& window);
    int runDriver(Window& window);

  private:
    // What scripts send background and foreground to: the app, with the session recorder watching.
    struct WatchedApp : engine::AppDelegate {
        WatchedApp(Session& s, engine::AppDelegate& a) : session(s), app(a) {}
        bool onLaunch() override { return app.onLaunch(); }
        void onBackground() override {
            session.record("background");
            app.onBackground();
        }
        void onForeground() override {
            session.record("foreground");
            app.onForeground();
        }
        Session& session;
        engine::AppDelegate& app;
    };

    int readScript();
    void record(const std::string& event) { recorder_.event(event); }
    void drawEveryFrameOf(engine::ScriptRunner& script, Window& window);
    std::string recordingHeader() const;
    engine::RecordingStart currentStart();
    std::string storePath() const;
    std::string storedSettingsDigest();

    const Options& o_;
    engine::LogRecorder log_{true};  // first, so it holds every line of the run
    engine::Driver driver_;
    engine::InputRecorder recorder_;
    WatchedApp watched_;
    engine::RecordingStart start_;  // this run's start, taken before the app launches
    std::string scriptText_;        // the script, read and checked before the app launches
    bool storeOpen_ = false;
};

}  // namespace desktop
