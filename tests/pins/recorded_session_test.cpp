// Each game's live-style session (touches, the back key, a stay in the background), recorded once and
// checked in under sessions/, replayed through the runner from a fresh data folder: the state it ends
// in is pinned. record-sessions records them again when a session itself should change.
#ifdef BRISKO_RUNNER

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/pins/state_digest.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

// The pins; every session also stays a while in the background. Re-pin on purpose: a failing run prints the
// line to paste here.
const std::map<std::string, std::string> kSessionPins = {
    {"tiles", "7951c3e7489fdd3a"},   // taps and a hold on the field, back twice
    {"star", "160086bf52857154"},    // taps on an endless board, back twice
    {"blocks", "73d7470b4f604c45"},  // a turn, a held move and a drop, back twice
    {"dots", "4dac5495a94d8b1a"},    // two strokes on level 1, back twice
    {"slide", "6ff0c5748df7ab87"},   // two swipes on level 1, back twice
};

TEST(RecordedSession, EachGameReplaysToItsPinnedState) {
    for (const auto& [game, pinned] : kSessionPins) {
        SCOPED_TRACE(game);
        TempDir dir;
        std::string recording = readFile(std::string(BRISKO_PIN_SESSIONS) + "/" + game + ".script");
        ASSERT_FALSE(recording.empty());
        dir.write("replay.script", recording + "dump-tree tree.json\ndump-settings settings.json\n");
        auto r = testing_support::runCommand(
            "cd " + testing_support::shellQuoted(dir.path()) + " && timeout 120", BRISKO_RUNNER,
            {"--headless", "--no-jvm", "--data-dir", dir / "data", "--seed", "7", "--date",
             "2026-03-07T09:30", "--script", "replay.script"});
        ASSERT_EQ(r.code, 0) << r.err;
        std::string now = pins::stateDigest(nlohmann::json::parse(readFile(dir / "tree.json")),
                                            nlohmann::json::parse(readFile(dir / "settings.json")));
        EXPECT_EQ(now, pinned) << pins::movedPin("kSessionPins", game, pinned, now);
    }
}

}  // namespace

#endif  // BRISKO_RUNNER
