#include <cmath>
#include <string>

#include "app/counters.h"
#include "engine/base/log.h"
#include "engine/store/settings_store.h"
#include "fuzz/targets/targets.h"

namespace fuzz {
namespace {

constexpr int kCallsPerDatabase = 256;  // keys made from inputs pile up; start afresh now and then

// The store in memory: SQLite's own reads and writes without a file's locks and syncs per input.
engine::SettingsStore& store() {
    static int calls = 0;
    auto& s = engine::SettingsStore::instance();
    if (calls++ % kCallsPerDatabase == 0 || s.path() != ":memory:")
        s.open(":memory:");  // others open it elsewhere
    return s;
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

    // Typed reads of a pending value, then of the same text in the database.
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

    // The clamped reader: inside its range, repaired once, then read the same without a line.
    const int lo = size > 0 ? static_cast<signed char>(data[0]) : 0, hi = lo + (size > 1 ? data[1] : 0);
    const int read = app::readStoredInt("fuzz", lo, hi, lo);
    check(read >= lo && read <= hi, "a stored integer reads inside its range");
    quiet.clear();
    check(app::readStoredInt("fuzz", lo, hi, lo) == read && quiet.lines().empty(),
          "a repaired value reads the same again without a log line");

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
