// Runs the built desktop runner headless, as CI and scripts/play do. Built only with the runner.
#ifdef BRISKO_RUNNER

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "shell/game_list.h"
#include "shell/hall_scene.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

using Exit = testing_support::CommandRun;
using testing_support::shellQuoted;

// One headless run in `dir` (its data folder and working folder), feeding `input` on standard input.
Exit runner(const TempDir& dir, const std::vector<std::string>& args, const std::string& input = "") {
    // Runs given the same TempDir share the settings under data, which several tests use to check
    // what an earlier run left behind. A new TempDir starts from nothing.
    std::vector<std::string> all = {"--headless", "--data-dir", dir / "data"};
    all.insert(all.end(), args.begin(), args.end());
    // Changing into the folder lets tests pass bare names such as run.script or shot.png. The
    // timeout ends a hung run after 120 seconds, so it fails its test instead of blocking the
    // suite.
    return testing_support::runCommand("cd " + shellQuoted(dir.path()) + " && timeout 120", BRISKO_RUNNER,
                                       all, input);
}

// The replies of a driver run, one JSON object per line that starts with '{' (host lines pass by).
std::vector<nlohmann::json> replies(const std::string& out) {
    // A line that opens with a brace but is not valid JSON makes parse throw, which fails the
    // calling test.
    std::vector<nlohmann::json> all;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') all.push_back(nlohmann::json::parse(line));
    return all;
}

// Searches depth first, a node before its children, and returns the first match. The pointer leads
// into the tree passed in, so it is valid only while that tree lives.
const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name) {
    // A reply without data reads as null, which ends here as not found rather than as an error.
    if (!node.is_object()) return nullptr;
    if (node.value("name", "") == name) return &node;
    auto children = node.find("children");
    if (children == node.end()) return nullptr;
    for (const auto& c : *children)
        if (auto* hit = findNode(c, name)) return hit;
    return nullptr;
}

// The hall is the app's first screen; the tests that need it fail without it.
bool hallExists() {
    // The static runs the lambda once per test process, so the runner is started a single time
    // however many tests ask.
    static const bool exists = [] {
        TempDir dir;
        Exit r = runner(dir, {"--no-jvm", "--driver"}, "dump-tree\n");
        auto all = replies(r.out);
        // The check for replies comes first because a run that failed to start leaves none to
        // index.
        return !all.empty() && findNode(all[0]["data"], "Button_music");
    }();
    return exists;
}

// ASSERT_TRUE returns from the function it stands in, so this has to be used in the test body
// itself; in a helper it would leave only the helper.
#define REQUIRE_HALL() ASSERT_TRUE(hallExists()) << "the hall has no Button_music"

TEST(Runner, CommandLineIsChecked) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage: brisko"},
        {{"--bogus"}, 2, "unknown option --bogus"},
        {{"--frames", "many"}, 2, "bad value for --frames"},
        {{"--date", "2024-02-30x"}, 2, "bad value for --date"},
        {{"--seconds"}, 2, "--seconds needs a value"},
        {{"--picture-budget", "-1"}, 2, "bad value for --picture-budget"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        Exit r = runner(dir, c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
    }
}

TEST(Runner, RunsTwoSimulatedSecondsAndExits) {
    TempDir dir;
    Exit r = runner(dir, {"--no-jvm", "--fixed-step", "--seconds", "2"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The settings file must exist even though this run was given no setting to write.
    EXPECT_TRUE(std::filesystem::exists(dir / "data/settings.db"));
}

TEST(Runner, FailedScriptLineStopsTheRunAndKeepsTheSettings) {
    // A line that fails as it runs keeps what ran before it; a line that cannot be read (a bad
    // command or a value out of reach) fails the script before its first line runs.
    struct Case {
        std::string script;
        const char* says;
        bool ranFirstLine;
    };
    const Case cases[] = {
        {"set-setting probe 7\nwait 0.1\nexpect-visible no_such_node\n",
         "run.script:3: expect-visible no_such_node", true},
        {"set-setting probe 7\n\n# then\nfly away\n", "run.script:4: fly away: unknown command \"fly\"",
         false},
        {"set-setting probe 7\nwait 1e10\n",
         "run.script:2: wait 1e10: usage: wait SECONDS (1e10 s is beyond one hour)", false},
        {"set-setting probe 7\nswipe 1,1 2,2 1e300\n", "1e300 s is beyond one hour", false},
        {"set-setting probe 7\ntap 100000,5\n", "100000,5 is beyond the frame", false},
        {std::string("set-setting probe 7\nwait 1\0junk\n", 32),
         "run.script:2: wait 1\\x00junk: usage: wait SECONDS", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TempDir dir;
        dir.write("run.script", c.script);
        Exit r = runner(dir, {"--no-jvm", "--script", "run.script"});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;

        Exit again = runner(dir, {"--no-jvm", "--driver"}, "expect-setting probe 7\n");
        auto all = replies(again.out);
        ASSERT_EQ(all.size(), 1u) << again.out << again.err;
        EXPECT_EQ(all[0]["ok"], c.ranFirstLine) << all[0];
    }
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    // Keyed by path, so comparing two of these maps also notices added, removed and renamed files.
    // Folders are left out, so a new empty one goes unseen.
    std::map<std::string, std::string> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) all[e.path().string()] = readFile(e.path().string());
    return all;
}

// The second runner must give up with code 4 before it touches the data folder.
TEST(Runner, SecondRunnerOnALockedDataFolderExitsAtOnceChangingNothing) {
    TempDir dir;
    dir.write("set.script", "set-setting probe 7\n");
    // This run creates the data folder, which the snapshot and the lock below both need.
    ASSERT_EQ(runner(dir, {"--no-jvm", "--script", "set.script"}).code, 0);
    auto before = folderContents(dir / "data");

    // The first runner's lock, held here: the folder's own lock, as any runner takes it.
    int held = open((dir / "data").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    // An flock belongs to one opening of the folder, so the runner's own opening conflicts with
    // this one. LOCK_NB makes the call fail at once instead of waiting if the folder is already
    // locked.
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    // The script lies beside the data folder, so rewriting it does not disturb the comparison. The
    // 8 would show up if the second runner got through.
    dir.write("set.script", "set-setting probe 8\n");
    Exit second = runner(dir, {"--no-jvm", "--script", "set.script"});
    // Closing the descriptor releases the lock, which the last run in this test depends on.
    close(held);
    EXPECT_EQ(second.code, 4);
    EXPECT_NE(second.err.find("is in use by another brisko runner"), std::string::npos) << second.err;
    EXPECT_EQ(folderContents(dir / "data"), before);

    // Released: the next runner runs and sees the first one's value.
    Exit after = runner(dir, {"--no-jvm", "--driver"}, "expect-setting probe 7\n");
    auto all = replies(after.out);
    ASSERT_EQ(all.size(), 1u) << after.err;
    EXPECT_TRUE(all[0]["ok"]) << all[0];
}

// Each line up to quit gets one reply, a blank one included. Unlike a script, the driver goes on
// after a failed command and still exits with 0.
TEST(Runner, DriverAnswersEachLine) {
    TempDir dir;
    Exit r = runner(dir, {"--no-jvm", "--driver"},
                    "rect no_such_node\nset-setting colour deep blue\ndump-settings\n\nquit\nwait 1\n");
    EXPECT_EQ(r.code, 0) << r.err;
    auto all = replies(r.out);
    // Six lines are sent and five answered. The count is asserted because the replies are then
    // read by position.
    ASSERT_EQ(all.size(), 5u) << r.out;  // nothing after quit
    EXPECT_FALSE(all[0]["ok"]);
    EXPECT_NE(all[0]["message"].get<std::string>().find("no_such_node"), std::string::npos);
    EXPECT_TRUE(all[1]["ok"]);
    // The value is the rest of the line, so its inner space is kept.
    EXPECT_EQ(all[2]["data"]["colour"], "deep blue");
    EXPECT_TRUE(all[3]["ok"]);  // a blank line
    EXPECT_TRUE(all[4]["ok"]);
}

// The picture is 540 by 960 although the window is opened at half scale.
TEST(Runner, ScreenshotIsTheDesignSizeAndShowsTheHall) {
    TempDir dir;
    Exit r = runner(dir, {"--no-jvm", "--fixed-step", "--frames", "30", "--window-scale", "0.5",
                          "--screenshot", "shot.png"});
    ASSERT_EQ(r.code, 0) << r.err;
    int w = 0, h = 0, n = 0;
    // The 3 asks for RGB whatever the file holds, so the buffer has w * h * 3 bytes; n receives
    // the file's own channel count.
    unsigned char* pixels = stbi_load((dir / "shot.png").c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    // The pixels are copied so the decoder's buffer can be freed before a later assertion may
    // leave the test.
    std::vector<unsigned char> rgb(pixels, pixels + static_cast<size_t>(w) * h * 3);
    stbi_image_free(pixels);
    EXPECT_EQ(w, 540);  // whatever the window's size
    EXPECT_EQ(h, 960);

    // Asked for only now, so the size is checked even when the hall is missing.
    REQUIRE_HALL();
    // The first pixel stands for the background. Of 540 * 960 = 518400 pixels, more than 25920
    // must differ from it.
    size_t differing = 0;
    for (size_t i = 3; i < rgb.size(); i += 3)
        if (rgb[i] != rgb[0] || rgb[i + 1] != rgb[1] || rgb[i + 2] != rgb[2]) ++differing;
    EXPECT_GT(differing, rgb.size() / 3 / 20) << "the hall should cover more than a twentieth of the screen";
}

// A quarter-turned picture shows turned: the end stub a path leaves on its first dot points along the
// path's first step (here to the right), not along the picture's unturned way (down).
TEST(Runner, QuarterTurnedPicturesDrawTurned) {
    REQUIRE_HALL();
    TempDir dir;
    // The drag starts on the dot at 183,567 and ends at 270,567, the same height, so the path's
    // first step goes right.
    dir.write("turned.script",
              "tap Button_game_4\nset-setting level0_1 6,13\ntap flow_size_0\nwait 2\ntap flow_level_1\n"
              "wait 2\ndrag 183,567 183,567 270,567\nscreenshot shot.png\n");
    Exit r = runner(dir, {"--no-jvm", "--script", "turned.script"});
    ASSERT_EQ(r.code, 0) << r.err;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load((dir / "shot.png").c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    // Script coordinates count y from the bottom and picture rows from the top, so at a height of
    // 960 y 567 is row 392. The points sampled lie 39 and 37 from the dot's centre, outside its
    // radius of 32, so the dot itself does not colour them.
    auto red = [&](int x, int yUp) {
        const unsigned char* p = pixels + (static_cast<size_t>(h - 1 - yUp) * w + x) * 3;
        return p[0] > 200 && p[1] < 130 && p[2] < 130;
    };
    // The dot in cell 6 sits at (183, 567) with a radius of about 32: just right of it, and just below.
    const bool right = red(222, 567), below = red(183, 530);
    // Both samples are taken before the buffer goes; red must not be called after this.
    stbi_image_free(pixels);
    EXPECT_TRUE(right) << "the stub points right";
    EXPECT_FALSE(below) << "and not down";
}

TEST(Runner, HallTypeComesFromTheJavaHost) {
    REQUIRE_HALL();
    struct Case {
        std::vector<std::string> args;
        bool everyGame;
    };
    const Case cases[] = {
        {{"--no-jvm", "--hall-type", "2"}, true},  // no host: the neutral answer
        {{"--hall-type", "2"}, false},
        {{"--hall-type", "1"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size() == 3 ? "no jvm" : c.args[1]);
        TempDir dir;
        auto args = c.args;
        args.push_back("--driver");
        Exit r = runner(dir, args, "wait 0.1\ndump-tree\n");
        auto all = replies(r.out);
        ASSERT_EQ(all.size(), 2u) << r.out << r.err;
        const auto& tree = all[1]["data"];
        ASSERT_FALSE(app::games().empty());
        for (const app::GameDescriptor* game : app::games()) {
            const auto* button = findNode(tree, app::HallScene::gameButtonName(game->hallSlot));
            ASSERT_NE(button, nullptr) << game->id;
            EXPECT_EQ((*button)["shown"], game->hallSlot == 1 || c.everyGame) << game->id;
        }
        if (!c.everyGame) {
            const auto* first = findNode(tree, "Button_game_1");
            EXPECT_EQ((*first)["x"], 360);
            EXPECT_EQ((*first)["y"], 540);
        }
    }
}

TEST(Runner, BackKeyInTheHallAsksTheHostWhichEndsTheRun) {
    // The host quits the app on back: lines left after that fail the run, unless they expect it.
    struct Case {
        const char* script;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"wait 0.5\nback\nexpect-visible never_reached\n", 1, "back.script:3: expect-visible never_reached"},
        {"wait 0.5\nback\nexpect-quit\nexpect-visible never_reached\n", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TempDir dir;
        dir.write("back.script", c.script);
        // The host is left on here, as its own output line is what proves that the key reached it.
        Exit r = runner(dir, {"--script", "back.script"});
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("[host] back"), std::string::npos) << r.out;
    }
}

// A session played through the driver with --record, replayed with --script from a fresh data
// folder: the same node tree, settings and picture at the end. One row per game: its way in, some
// play and a stay in the background, whose frames the recording holds (and, for one, a setting and
// a date set by the driver).
TEST(Runner, RecordedSessionReplaysToTheSameTreeAndSettings) {
    REQUIRE_HALL();
    struct Session {
        const char* game;
        const char* commands;
        const char* endsOn;  // a node of the game's screen, so the session really played the game
    };
    const Session sessions[] = {
        {"tiles",
         "wait 0.5\ntap Button_game_1\nwait 1\ntap Button_start\nwait 1\ntap beginTile\nwait 0.3\n"
         "tap 67,300\nhold 202,300 0.4\nbackground\nwait 2\nforeground\nwait 0.5\ntap 337,300\nwait 1\n",
         "beginTile"},
        {"slide",
         "wait 0.5\ntap Button_game_5\nwait 1\nset-setting probe 5\ndate 2026-03-09T08:00\ntap "
         "Button_10\nwait 1\n"
         "tap level_1\nwait 1\n"
         "swipe 100,400 400,400\nwait 0.4\nbackground\nwait 3\nforeground\nswipe 300,500 300,200 0.1\nback\n"
         "wait 1.5\n",
         "hr_board"},
        {"star",
         "wait 0.5\ntap Button_game_2\nwait 1\ntap star_start\nwait 1.5\ntap 27,132\nwait 0.2\ntap 297,348\n"
         "wait 1\nbackground\nwait 1\nforeground\ntap 459,564\nwait 1\n",
         "star_back"},
        {"blocks",
         "wait 0.5\ntap Button_game_3\nwait 1\ntap jingdian\nwait 1\ntap rotate\nwait 0.3\nhold right 0.5\n"
         "background\nwait 2\nforeground\nwait 1\ntap down\nwait 2\n",
         "stop"},
        {"dots",
         "wait 0.5\ntap Button_game_4\nwait 0.5\ntap flow_size_4\nwait 2\ntap flow_level_1\nwait 2\n"
         "drag 414,528 414,528 414,480 414,432 414,384 366,384\nwait 0.5\nbackground\nwait 2\nforeground\n"
         "drag 366,432 366,432 318,432 270,432\nwait 1\n",
         "flow_pause"},
    };
    const std::vector<std::string> sameRun = {"--no-jvm", "--seed", "7", "--date", "2026-03-07T09:30"};
    for (const auto& s : sessions) {
        SCOPED_TRACE(s.game);
        TempDir played, replayed;
        auto args = sameRun;
        args.insert(args.end(), {"--driver", "--record", played / "session.script"});
        const std::string dumps = "dump-tree tree.json\ndump-settings settings.json\nscreenshot shot.png\n";
        Exit r = runner(played, args, std::string(s.commands) + dumps);
        ASSERT_EQ(r.code, 0) << r.err;
        for (const auto& reply : replies(r.out)) ASSERT_TRUE(reply["ok"]) << reply;
        std::string recording = readFile(played / "session.script");
        EXPECT_NE(recording.find("input press"), std::string::npos) << recording;
        if (std::string(s.game) == "slide") {  // what the driver changed besides input is kept too
            EXPECT_NE(recording.find("set-setting probe 5\ndate 2026-03-09T08:00\n"), std::string::npos)
                << recording;
        }

        replayed.write("replay.script", recording + dumps);
        args = sameRun;
        args.insert(args.end(), {"--script", "replay.script"});
        Exit again = runner(replayed, args);
        ASSERT_EQ(again.code, 0) << again.err;
        auto tree = nlohmann::json::parse(readFile(played / "tree.json"));
        EXPECT_NE(findNode(tree, s.endsOn), nullptr);
        EXPECT_EQ(nlohmann::json::parse(readFile(replayed / "tree.json")), tree);
        EXPECT_EQ(nlohmann::json::parse(readFile(replayed / "settings.json")),
                  nlohmann::json::parse(readFile(played / "settings.json")));
        EXPECT_TRUE(readFile(replayed / "shot.png") == readFile(played / "shot.png"))
            << "the pictures differ";
    }
}

// A replay checks its start before the app launches: another seed, date or store stops it with exit 5
// and leaves the data folder as it was; so does a cut recording, with exit 1.
TEST(Runner, ReplayFromAnotherStartStopsAtOnceWritingNothing) {
    REQUIRE_HALL();
    TempDir dir;
    dir.write("setup.script", "set-setting probe 1\n");
    ASSERT_EQ(runner(dir, {"--no-jvm", "--script", "setup.script"}).code, 0);
    const auto state = readFile(dir / "data/settings.db");
    const std::vector<std::string> start = {"--no-jvm", "--seed", "7", "--date", "2026-03-07T09:30"};
    auto args = start;
    args.insert(args.end(), {"--driver", "--record", "session.script"});
    Exit recorded =
        runner(dir, args, "wait 0.5\ntap Button_game_2\nwait 1\nbackground\nwait 1\nforeground\nwait 0.5\n");
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    const std::string recording = readFile(dir / "session.script");
    ASSERT_EQ(recording.rfind("recording seed=7 date=2026-03-07T09:30 ", 0), 0u) << recording;

    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string script;
        std::string storeSetUp;  // a setting the folder holds before the replay; "none": no store at all
        int code;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"another seed",
         {"--no-jvm", "--seed", "8", "--date", "2026-03-07T09:30"},
         recording,
         "",
         5,
         "seed: recorded 7, this run 8"},
        {"no seed",
         {"--no-jvm", "--date", "2026-03-07T09:30"},
         recording,
         "",
         5,
         "seed: recorded 7, this run none"},
        {"another date",
         {"--no-jvm", "--seed", "7", "--date", "2026-03-08"},
         recording,
         "",
         5,
         "date: recorded 2026-03-07T09:30, this run 2026-03-08"},
        {"another store", start, recording, "probe 2", 5, "settings digest: recorded"},
        {"no store", start, recording, "none", 5, "settings digest: recorded"},
        {"cut", start, recording.substr(0, recording.size() - 4), "", 1, "replay.script:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir replay;
        std::filesystem::create_directories(replay / "data");
        if (c.storeSetUp != "none") replay.write("data/settings.db", state);
        if (!c.storeSetUp.empty() && c.storeSetUp != "none") {
            replay.write("set.script", "set-setting " + c.storeSetUp + "\n");
            ASSERT_EQ(runner(replay, {"--no-jvm", "--script", "set.script"}).code, 0);
        }
        replay.write("replay.script", c.script);
        auto before = folderContents(replay / "data");
        auto replayArgs = c.args;
        replayArgs.insert(replayArgs.end(), {"--script", "replay.script"});
        Exit r = runner(replay, replayArgs);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(folderContents(replay / "data"), before) << "nothing is written";

        if (c.code == 5) {  // asked to, it plays all the same
            replayArgs.push_back("--replay-anyway");
            Exit anyway = runner(replay, replayArgs);
            EXPECT_EQ(anyway.code, 0) << anyway.err;
            EXPECT_NE(anyway.err.find("anyway"), std::string::npos) << anyway.err;
        }
    }
    // From its own start it replays.
    TempDir same;
    std::filesystem::create_directories(same / "data");
    same.write("data/settings.db", state);
    same.write("replay.script", recording);
    args = start;
    args.insert(args.end(), {"--script", "replay.script"});
    Exit replayed = runner(same, args);
    EXPECT_EQ(replayed.code, 0) << replayed.err;
}

TEST(Runner, StatsAtExitGiveEachPhasesPercentilesInOrder) {
    TempDir dir;
    Exit r = runner(dir, {"--no-jvm", "--fixed-step", "--frames", "40", "--stats"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("frame-stats: 40 frames"), std::string::npos) << r.out;
    // The table is picked out of all the output: a line counts as a row only if five numbers
    // follow its first word.
    std::map<std::string, std::vector<double>> rows;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name;
        std::vector<double> values(5);
        words >> name;
        for (double& v : values) words >> v;
        // The heading "frame-stats: 40 frames" reads 40 and then fails on the word, so it is
        // skipped.
        if (words) rows[name] = values;
    }
    for (const char* phase : {"update", "draw-list", "render", "present", "frame"}) {
        SCOPED_TRACE(phase);
        // Asserted because looking up a missing phase would insert an empty row, and the reads
        // below would run past its end.
        ASSERT_EQ(rows.count(phase), 1u) << r.out;
        const auto& v = rows[phase];  // median, p95, p99, worst in ms, frames over 16.7 ms
        // Times vary from machine to machine, so only their order is checked: the median up to
        // p95, p99 and the worst.
        EXPECT_GE(v[0], 0);
        EXPECT_LE(v[0], v[1]);
        EXPECT_LE(v[1], v[2]);
        EXPECT_LE(v[2], v[3]);
        EXPECT_GE(v[4], 0);
        // No more frames can be over the limit than the 40 that were run.
        EXPECT_LE(v[4], 40);
    }
    EXPECT_GT(rows["render"][3], 0) << "headless stats still draw each frame";
}

TEST(Runner, DemoScriptWritesItsScreenshots) {
    REQUIRE_HALL();
    TempDir dir;
    // The demo script comes from outside the folder, but its screenshot has a bare name and so
    // lands in this run's working folder.
    Exit r = runner(dir, {"--no-jvm", "--script", BRISKO_DEMO_SCRIPT});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "hall.png"));
}

// The demo's hall, tiles and star screens and the hall again, drawn with no picture budget (each
// picture dropped as soon as nothing shows it, decoded again when drawn again), give byte for byte
// the screenshots an unbounded cache gives.
TEST(Runner, PicturesDroppedAndDrawnAgainGiveTheSamePixels) {
    REQUIRE_HALL();
    std::string demo = readFile(BRISKO_DEMO_SCRIPT);
    size_t blocks = demo.find("tap Button_game_3");
    ASSERT_NE(blocks, std::string::npos);
    std::string script = demo.substr(0, blocks) + "screenshot hall-again.png\n";
    std::map<std::string, std::string> shots[2];
    const char* budgets[2] = {"1000000", "0"};
    for (int i = 0; i < 2; ++i) {
        TempDir dir;
        Exit r = runner(dir, {"--no-jvm", "--stats", "--seed", "7", "--date", "2026-06-01",
                              "--picture-budget", budgets[i], "--script", dir.write("tour.script", script)});
        ASSERT_EQ(r.code, 0) << r.err;
        if (i == 1) {
            EXPECT_EQ(r.out.find(" 0 drops"), std::string::npos) << "the empty budget dropped nothing";
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().extension() == ".png")
                shots[i][entry.path().filename()] = readFile(entry.path());
    }
    ASSERT_EQ(shots[0].count("hall-again.png"), 1u);
    ASSERT_EQ(shots[0].size(), shots[1].size());
    for (const auto& [name, bytes] : shots[0]) EXPECT_TRUE(shots[1][name] == bytes) << name << " differs";
}

}  // namespace

#endif  // BRISKO_RUNNER
