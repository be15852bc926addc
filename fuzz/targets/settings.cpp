/*
 * Drives one long-lived settings database with each input: as a text value, then as the typed
 * values read from it, and last as a key. Typed reads taken before the flush are the reference for
 * those after it. The store outlives the call, so entries of earlier inputs may still be there.
 */
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/store/settings_store.h"
#include "fuzz/targets/targets.h"
#include "tests/support/temp_dir.h"

namespace fuzz {
namespace {

constexpr int kCallsPerDatabase = 256;  // keys made from inputs pile up; start afresh now and then

struct SharedStore {
    TempDir dir;
    engine::SettingsStore store;
    int calls = 0;
};

engine::SettingsStore& store() {
    static SharedStore shared;
    // The count starts at 0, so the first call opens the database and calls 257, 513 and so on
    // replace it.
    if (shared.calls++ % kCallsPerDatabase == 0) {
        shared.store.close();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::remove((shared.dir / "settings.db" + suffix).c_str());
        shared.store.open(shared.dir / "settings.db");
    }
    return shared.store;
}

bool sameFloat(float a, float b) {
    // NaN is unequal to itself, so == alone would fail a text that reads as NaN.
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

}  // namespace

int fuzzSettings(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    engine::SettingsStore& s = store();
    const std::string text(reinterpret_cast<const char*>(data), size);

    s.setString("fuzz", text);
    check(s.getString("fuzz") == text, "a set text reads back before the flush");
    bool b = s.getBool("fuzz");
    check(b == (text == "true" || text == "1"), "only \"true\" and \"1\" read as true");
    int i = s.getInt("fuzz");
    float f = s.getFloat("fuzz");
    s.flush();
    check(s.getString("fuzz") == text, "a set text reads back from the database");
    check(s.getBool("fuzz") == b && s.getInt("fuzz") == i && sameFloat(s.getFloat("fuzz"), f),
          "typed reads do not change with the flush");

    // What a typed read gave, written back with its own type, reads the same.
    s.setBool("bool", b);
    s.setInt("int", i);
    s.setFloat("float", f);
    s.flush();
    check(s.getBool("bool") == b, "bool round trip");
    check(s.getInt("int") == i, "int round trip");
    check(sameFloat(s.getFloat("float"), f), "float round trip");

    // The text as a key.
    s.setInt(text, 7);
    s.flush();
    check(s.has(text) && s.getInt(text) == 7, "any text works as a key");
    return 0;
}

}  // namespace fuzz
