/*
 * Writes a saved flag, a level text and a score text to a settings store, restores a run from them
 * and compares it with what parseEndgameRun makes of the same texts. An unsaved, a whole and a
 * damaged run each have their own rules for the result and the log or the flag.
 */
#include <cstdio>
#include <string>

#include "blocks/play_rules.h"
#include "engine/base/log.h"
#include "engine/store/settings_store.h"
#include "fuzz/targets/targets.h"
#include "tests/support/temp_dir.h"

namespace fuzz {
namespace {

// The directory is declared first, so it exists before the store opens its file and is destroyed
// after the store.
struct RunStore {
    TempDir dir;
    engine::SettingsStore store;
    RunStore() { store.open(dir / "settings.db"); }
};

engine::SettingsStore& runStore() {
    static RunStore shared;
    return shared.store;
}

}  // namespace

int fuzzEndgameRun(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Byte 0: whether a run is marked as saved; then the level text, a NUL, the score text.
    const bool saved = !text.empty() && (text[0] & 1);
    const std::string rest = text.empty() ? "" : text.substr(1);
    // The bytes 01, "7", NUL, "250" mean a saved run with level "7" and score "250". Without a NUL
    // the level takes everything and the score is empty.
    const size_t cut = rest.find('\0');
    const std::string level = rest.substr(0, cut);
    const std::string score = cut == std::string::npos ? "" : rest.substr(cut + 1);

    engine::SettingsStore& s = runStore();
    // The store is shared between inputs, so all three keys are written each time to replace the
    // last input's values.
    s.setBool("canju_cundan", saved);
    s.setString("canju_level", level);
    s.setString("canju_score", score);
    const blocks::EndgameRun run = blocks::restoreEndgameRun(s);
    check(run.level >= 1 && run.level <= 20, "a restored run starts on an existing level");
    check(run.score >= 0, "a restored run never carries negative points");

    // Parses the local strings, not the stored ones, since restoring may already have changed the
    // store.
    const auto parsed = blocks::parseEndgameRun(level, score);
    if (!saved) {
        check(run == blocks::EndgameRun{}, "no saved run: level 1 with no points");
        check(quiet.lines().empty(), "nothing to discard, nothing logged");
    } else if (parsed) {
        check(run == *parsed, "a whole saved run resumes as stored");
        check(s.getBool("canju_cundan"), "a whole saved run stays saved");
    } else {
        check(run == blocks::EndgameRun{}, "a damaged run restarts the endgame");
        check(quiet.lines().size() == 1, "a damaged run is discarded with one log line");
        check(!s.getBool("canju_cundan", true), "a damaged run is no longer offered");
    }
    return 0;
}

}  // namespace fuzz
