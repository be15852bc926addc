/*
 * Feeds lines of text commands to a script runner over a live stage and checks the outcome it
 * returns as well as what happens to nodes, settings, frames and the log. The scene's buttons
 * write to the settings store or replace the scene from their touch listeners, so a tap is judged
 * by what reaches the app. A whole script goes through run(), a single line through execute(), and
 * check() reads a script without playing it. The stage, the clock and the settings store are
 * shared by the process, so the fixture opens a store in a temporary directory and closes it
 * before the stage is torn down.
 */
#include "engine/automation/script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/automation/recorder.h"
#include "engine/automation/recording.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/event/listeners.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/temp_dir.h"

namespace {
using engine::Node;
using engine::ScriptRunner;

// Keeps the calls in the order they came, so a test sees both that a command reached the app and
// which call was first.
struct CountingApp : engine::AppDelegate {
    bool onLaunch() override { return true; }
    void onBackground() override { calls.push_back("background"); }
    void onForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

// A scene with one button: a release on it counts clicks in the store and, 0.2 s later, shows "done".
// "next" on a release replaces the whole scene by one holding "arrived".
class ScriptTest : public testing_support::StageTest {
  protected:
    // The base set-up comes first because addButton needs its scene, and the store is open before
    // any release can count a click.
    void SetUp() override {
        StageTest::SetUp();
        engine::SettingsStore::instance().open(dir / "settings.db");
        // The button covers x 100 to 180 and y 100 to 140, so a script that taps 140,120 hits its
        // centre without using the name.
        button = addButton("button", {100, 100}, [this] {
            auto& store = engine::SettingsStore::instance();
            store.setInt("clicks", store.getInt("clicks") + 1);
            // The delay leaves a time when "done" is still absent after the tap, which gives
            // expect-absent and wait-for something to tell apart.
            scene->scheduleOnce(
                [this](float) {
                    auto done = Node::create();
                    done->setName("done");
                    scene->addChild(done);
                },
                0.2f, "done");
        });
        // The new scene is built on the release and put in place at the next step. A tap ends with
        // a frame, so a script can expect "arrived" on the very next line.
        addButton("next", {300, 100}, [] {
            auto next = engine::Scene::create();
            auto arrived = Node::create();
            arrived->setName("arrived");
            next->addChild(arrived);
            engine::Stage::instance().replaceScene(next);
        });
    }
    // The store's file lies in dir, a member destroyed only after this method, so the store is
    // closed while its directory still exists.
    void TearDown() override {
        engine::SettingsStore::instance().close();
        StageTest::TearDown();
    }

    // The plain pointer returned stays good as long as the node is in the scene, since the local
    // handle is gone on return.
    Node* addButton(const std::string& name, engine::Vec2 at, std::function<void()> onRelease) {
        auto b = Node::create();
        b->setName(name);
        b->setPosition(at);
        b->setContentSize({80, 40});
        scene->addChild(b);
        auto l = engine::TouchListener::create();
        // The callback holds a plain pointer because a captured handle would make the listener one
        // more owner of the node.
        Node* node = b.get();
        l->onTouchBegan = [node](engine::Touch* t) {
            // Only a touch that starts inside the node's rectangle is claimed, so a tap on one
            // button does not set off the other.
            return engine::Driver::worldRect(node).containsPoint(t->getLocation());
        };
        // The place of the release is not looked at: once claimed, a touch counts as a click
        // wherever it ends.
        l->onTouchEnded = [onRelease](engine::Touch*) { onRelease(); };
        engine::Stage::instance().events().addListener(l, node);
        return node;
    }

    // Runners made here share the fixture's driver. The hooks are empty by default, so a test that
    // needs the app or the log passes its own.
    ScriptRunner runner(engine::ScriptHooks hooks = {}) { return ScriptRunner(driver, std::move(hooks)); }

    TempDir dir;
    engine::Driver driver;
    Node* button = nullptr;
};

// The first tap makes clicks 1 and runs one frame, too short for the 0.2 s timer, so "done" is
// absent until wait-for steps on. The second tap, by point, makes clicks 2.
TEST_F(ScriptTest, DrivesTheSceneToTheEnd) {
    auto outcome = runner().run(
        "# a comment, then a blank line\n"
        "\n"
        "tap button\n"
        "expect-setting clicks 1\n"
        "expect-absent done\n"
        "wait-for done 1\n"
        "expect-visible done\n"
        "tap 140,120\n"
        "expect-setting clicks 2\n"
        "set-setting greeting hello there\n"
        "expect-setting greeting hello there\n"
        "tap next\n"
        "expect-visible arrived\n");
    EXPECT_TRUE(outcome.ok) << outcome.line << ": " << outcome.message;
    EXPECT_FALSE(outcome.quit);
    // Reading the store directly shows that the value took the rest of the line, space included,
    // and was not cut at the first word.
    EXPECT_EQ(engine::SettingsStore::instance().getString("greeting"), "hello there");
}

TEST_F(ScriptTest, StopsAtTheFirstFailureWithItsLineAndReason) {
    // The recorder has to exist before the line is logged, or the expect-log case would find
    // nothing.
    engine::LogRecorder log(false);
    engine::log("seen line");
    struct Case {
        const char* script;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"wait 0.1\nexpect-visible ghost\ntap button", 2, "no node \"ghost\""},
        {"expect-hidden button", 1, "is shown"},
        {"\n# note\nfrobnicate 1", 3, "unknown command \"frobnicate\""},
        {"wait -1", 1, "usage: wait SECONDS"},
        {"swipe 1,1", 1, "usage: swipe"},
        {"drag 1,1", 1, "usage: drag"},
        {"drag 1,1 2,x", 1, "usage: drag"},
        {"hold button", 1, "usage: hold"},
        {"wait-for ghost 0.1", 1, "timed out"},
        {"tap button\nexpect-setting clicks 3", 2, "is \"1\", expected \"3\""},
        {"expect-setting nothing 1", 1, "not set"},
        {"expect-log seen line\nexpect-log unseen", 2, "no log line holds \"unseen\""},
        {"date 2024-13-01", 1, "usage: date"},
        {"screenshot shot.png", 1, "renderer"},
        {"background", 1, "no app"},
        {"release 1,1", 1, "release without a press"},
        // Values out of reach, each found before the first line runs.
        {"tap button\nwait nan", 2, "\"nan\" is not a finite number"},
        {"hold 10,10 3601", 1, "3601 s is beyond one hour"},
        {"wait-for ghost -1", 1, "-1 is negative"},
        {"frames 216001", 1, "216001 frames are beyond one hour"},
        {"frames 2.5", 1, "not a whole number"},
        {"press -541,0", 1, "-541,0 is beyond the frame"},
        {"drag 0,0 0,1921", 1, "0,1921 is beyond the frame"},
        {"input press inf,3", 1, "inf,3 is not a finite point"},
        {"input key-down 1e300", 1, "is not a key code"},
        {"expect-quit 1e300", 1, "beyond one hour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The case that expects clicks to read "1" taps once itself, so a count left by an earlier
        // case would change its message.
        engine::SettingsStore::instance().setInt("clicks", 0);
        // Only the log hook is set, which is why the "background" case fails with "no app".
        auto outcome = runner({nullptr, &log, nullptr}).run(c.script);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.line, c.line);
        EXPECT_NE(outcome.message.find(c.reason), std::string::npos) << outcome.message;
    }
    EXPECT_EQ(engine::SettingsStore::instance().getInt("clicks"), 0);  // the first case never tapped
}

// The frame is 540 x 960, so x may run from -540 to 1080 and y from -960 to 1920, both ends
// included. The order of the lines matters, as a release without a press is an error.
TEST_F(ScriptTest, PointsReachTheFrameAndAsFarAgainOnEachSide) {
    auto r = runner();
    for (const char* line : {"press -540,-960", "move 1080,1920", "release 1080,1920", "tap 0,0"})
        EXPECT_TRUE(r.execute(line).ok) << line;
}

// A recording's start comes first, so wherever it is cut the rest tells: a cut line is refused
// before anything plays, whether it still reads well or not.
TEST_F(ScriptTest, EveryCutOfARecordingIsRefused) {
    const std::string recording =
        "recording seed=7 date=2026-03-07T09:30 hall-type=0 ad-type=0 java=off settings=0123456789abcdef\n"
        "# a session\n"
        "frames 30\ninput press 360,652\nframes 2\ninput move 360,600\ninput release 360,600\n"
        "input key-down 4\ninput key-up 4\ninput background\nframes 120\ninput foreground\nframes 3\n";
    auto r = runner();
    ASSERT_TRUE(r.check(recording).ok) << r.check(recording).message;
    // Taken once before the loop, so a single comparison at the end covers every cut.
    const unsigned framesBefore = engine::Stage::instance().frameCount();
    for (size_t length = 1; length < recording.size(); ++length) {
        // A cut just after a newline leaves only complete lines and is a valid recording, so it is
        // not expected to fail.
        if (recording[length - 1] == '\n') continue;  // a whole shorter session
        std::string cut = recording.substr(0, length);
        auto outcome = r.check(cut);
        // Cutting "frames 120" to "frames 12" still leaves a readable command, and only the absent
        // newline gives it away.
        EXPECT_FALSE(outcome.ok) << cut;
        // The run must refuse the same text by itself, since a caller may not have called check()
        // first.
        auto played = r.run(cut);
        EXPECT_FALSE(played.ok);
    }
    EXPECT_EQ(engine::Stage::instance().frameCount(), framesBefore) << "a refused recording plays no frame";
    // Here just the last newline is dropped and "frames 3" is whole, so the message has to name
    // the newline and not a bad command.
    EXPECT_NE(r.check(recording.substr(0, recording.size() - 1)).message.find("no final newline"),
              std::string::npos);
}

// Hours in the background go down as frames an hour a line at most, so the recording still reads.
TEST_F(ScriptTest, LongStayInTheBackgroundIsRecordedInLinesThatReplay) {
    engine::InputRecorder recorder;
    const std::string file = dir / "long.script";
    ASSERT_TRUE(recorder.start(file, "# header\n"));
    recorder.frameDone(2);
    recorder.event("background");
    // The count is 432005 frames, split into 216000, 216000 and 5, because one line accepts 216000
    // at most.
    recorder.frameDone(2 * 216000 + 5);
    recorder.event("foreground");
    // Without an argument one frame is counted, which gives the closing "frames 1".
    recorder.frameDone();
    ASSERT_TRUE(recorder.finish());
    const std::string text = readFile(file);
    EXPECT_EQ(text,
              "# header\nframes 2\ninput background\nframes 216000\nframes 216000\nframes 5\n"
              "input foreground\nframes 1\n");
    EXPECT_TRUE(runner().check(text).ok) << runner().check(text).message;
}

TEST_F(ScriptTest, RecordingHeaderReadsBackAndNamesEachDifference) {
    engine::RecordingStart start{7, "2026-03-07T09:30", 2, 1, false, engine::digestHex("store")};
    std::string problem;
    // Comments and blank lines may stand before the header, but a command may not: with "frames 1"
    // in front, no header is found.
    auto read = engine::findHeader("# note\n\n" + engine::headerLine(start) + "\nframes 1\n", problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(engine::startDifferences(*read, start).empty());
    EXPECT_FALSE(engine::findHeader("frames 1\n" + engine::headerLine(start) + "\n", problem));

    // Four of the six fields differ. The hall type 2 and the ad type 1 are the same in both, so
    // they must not be listed.
    engine::RecordingStart other{std::nullopt, "2026-03-08", 2, 1, true, engine::digestHex("other")};
    auto differences = engine::startDifferences(start, other);
    ASSERT_EQ(differences.size(), 4u);
    EXPECT_EQ(differences[0], "seed: recorded 7, this run none");
    EXPECT_EQ(differences[1], "date: recorded 2026-03-07T09:30, this run 2026-03-08");
    EXPECT_EQ(differences[2], "Java host: recorded off, this run on");
    // The search from position 0 tests only the start of the text, which leaves the digests
    // themselves out of the check.
    EXPECT_EQ(differences[3].rfind("settings digest: recorded ", 0), 0u);

    // The headers lack fields, have a seed that is no number, name a day that does not exist, or
    // carry a malformed digest.
    for (const char* bad :
         {"recording seed=7",
          "recording seed=x date=none hall-type=0 ad-type=0 java=on settings=0123456789abcdef",
          "recording seed=7 date=2026-02-30 hall-type=0 ad-type=0 java=on settings=0123456789abcdef",
          "recording seed=7 date=none hall-type=0 ad-type=0 java=on settings=XYZ"}) {
        SCOPED_TRACE(bad);
        // A malformed header still counts as found and the fault is told through problem, so a
        // caller has to look at both.
        EXPECT_TRUE(engine::findHeader(std::string(bad) + "\n", problem));
        EXPECT_NE(problem, "");
        EXPECT_FALSE(runner().execute(bad).ok);
    }
}

// The last line would fail if it were reached, so an ok outcome proves that nothing after "quit"
// was played.
TEST_F(ScriptTest, QuitEndsTheRunEarly) {
    auto outcome = runner().run("tap button\nquit\nexpect-visible ghost\n");
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.quit);
}

TEST_F(ScriptTest, AppQuittingWithLinesLeftFailsOnTheNextLineUnlessItExpectsTheQuit) {
    // "leave" quits the app the way a host does: on a release, seen by the frame hook.
    bool leaving = false;
    // The release only sets a flag. The quit itself is requested by the frame hook, during the
    // frame that ends the tap.
    addButton("leave", {300, 300}, [&leaving] { leaving = true; });
    struct Case {
        const char* script;
        bool ok;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"tap leave\nwait 1\nexpect-visible ghost\n", false, 2, "the app quit"},
        {"tap leave\n\n# done\nquit\nexpect-visible ghost\n", true, 0, ""},
        {"tap leave\nexpect-quit\nexpect-visible ghost\n", true, 0, ""},
        {"tap leave\n\n", true, 0, ""},
        {"tap button\nexpect-quit 0.1\n", false, 2, "timed out"},
        {"expect-quit soon\n", false, 1, "usage: expect-quit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // A case that tapped "leave" left the flag set, and the hook would then quit the next run
        // at its first frame.
        leaving = false;
        auto r = runner();
        driver.setFrameHook([&] {
            if (leaving) r.requestQuit();
        });
        auto outcome = r.run(c.script);
        // The hook refers to this case's runner, while the driver lives on, so it is removed
        // before the runner goes out of scope.
        driver.setFrameHook(nullptr);
        EXPECT_EQ(outcome.ok, c.ok) << outcome.message;
        EXPECT_EQ(outcome.line, c.line);
        EXPECT_NE(outcome.message.find(c.reason), std::string::npos) << outcome.message;
    }
}

// All counts run on from one start: five commands of one frame, 30 frames for half a second at 60
// a second, 7 for the swipe and 3 for the drag, in all 45.
TEST_F(ScriptTest, InputCommandsEndWithOneFrameAndWaitStepsFrames) {
    auto& stage = engine::Stage::instance();
    auto r = runner();
    unsigned start = stage.frameCount();
    for (const char* line : {"tap 1,1", "press 1,1", "move 2,2", "release 2,2", "back"}) {
        ASSERT_TRUE(r.execute(line).ok) << line;
    }
    EXPECT_EQ(stage.frameCount(), start + 5);
    ASSERT_TRUE(r.execute("wait 0.5").ok);
    EXPECT_EQ(stage.frameCount(), start + 35);
    ASSERT_TRUE(r.execute("swipe 0,0 10,10 0.1").ok);
    EXPECT_EQ(stage.frameCount(), start + 42);  // six moves and the closing frame
    ASSERT_TRUE(r.execute("drag 0,0 0,10 10,10").ok);
    EXPECT_EQ(stage.frameCount(), start + 45);  // two moves and the closing frame
}

TEST_F(ScriptTest, AppAndClockCommands) {
    CountingApp app;
    auto r = runner({&app, nullptr, nullptr});
    ASSERT_TRUE(r.execute("background").ok);
    ASSERT_TRUE(r.execute("foreground").ok);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));

    ASSERT_TRUE(r.execute("date 2023-02-28T23:59").ok);
    // From 23:59 the 61 s lead to one second past midnight, and as 2023 is no leap year the next
    // day is 1 March.
    ASSERT_TRUE(r.execute("wait 61").ok);  // simulated time carries the date over midnight
    std::tm t = engine::Clock::localTime();
    EXPECT_EQ(t.tm_mon + 1, 3);
    EXPECT_EQ(t.tm_mday, 1);
}

TEST_F(ScriptTest, DumpsGoToFilesOrIntoTheReply) {
    auto r = runner();
    // With this as the only setting, the whole dump can be compared with one pair. The value comes
    // back as the text "false", not as a JSON boolean.
    ASSERT_TRUE(r.execute("set-setting music_on false").ok);
    std::string treeFile = dir / "tree.json", settingsFile = dir / "settings.json";
    ASSERT_TRUE(r.execute("dump-tree " + treeFile).ok);
    ASSERT_TRUE(r.execute("dump-settings " + settingsFile).ok);

    auto tree = nlohmann::json::parse(readFile(treeFile));
    EXPECT_EQ(tree["kind"], "scene");
    // Children are listed in the order they were added, and the fixture adds "button" first.
    EXPECT_EQ(tree["children"][0]["name"], "button");
    EXPECT_EQ(nlohmann::json::parse(readFile(settingsFile)), nlohmann::json({{"music_on", "false"}}));

    // Without a file name the JSON is handed back in the outcome's data.
    auto inline_ = r.execute("dump-settings");
    EXPECT_EQ(inline_.data, nlohmann::json({{"music_on", "false"}}));
    auto rect = r.execute("rect button");
    EXPECT_EQ(rect.data, nlohmann::json({100, 100, 80, 40}));
    // A folder that does not exist makes the dump fail; it is not created.
    EXPECT_FALSE(r.execute("dump-tree " + (dir / "no/such/folder/tree.json")).ok);
}

// Hosts that deliver their own touches (the page) ask first whether the screen there has settled.
TEST_F(ScriptTest, TouchableTellsWhetherATouchThereWouldBeTaken) {
    engine::Stage::instance().setTouchSettleSeconds(0.15);
    auto r = runner();
    // The button is added after the settle time is set and its centre is 140,320, the point asked
    // about. The later wait of 0.2 s is longer than the 0.15 s hold.
    addButton("late", {100, 300}, [] {});
    EXPECT_EQ(r.execute("touchable 140,320").data, false) << "the button has just arrived";
    EXPECT_EQ(r.execute("touchable 400,800").data, true) << "nothing there to hold a touch back";
    ASSERT_TRUE(r.execute("wait 0.2").ok);
    EXPECT_EQ(r.execute("touchable 140,320").data, true);
    EXPECT_FALSE(r.execute("touchable late").ok) << "a point, not a name";
}

TEST_F(ScriptTest, FailureReportNamesTheLineAndHoldsTheTree) {
    auto outcome = runner().run("wait 0\nexpect-visible ghost\n");
    std::string report = engine::describeFailure(outcome, "demo.script", driver);
    EXPECT_EQ(report.rfind("demo.script:2: expect-visible ghost: no node \"ghost\"\n", 0), 0u) << report;
    EXPECT_NE(report.find("\"name\": \"button\""), std::string::npos);
}

}  // namespace
