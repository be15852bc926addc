/*
 * Plays the tour on copies of one prepared settings store and records what each run read, left
 * behind and logged. The prepared store is made on first use, by a tour on a seeded database, and
 * is only copied from afterwards. A damaged run copies it, changes rows directly through SQLite
 * before the app opens the file, then plays the same tour. Its result is judged against the run on
 * the undamaged copy. The statement trace writes to one shared variable, so runs must follow one
 * another and not overlap.
 */
#include "tests/robustness/store_sweep.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/store/settings_store.h"
#include "tests/support/temp_dir.h"

namespace robustness {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStoreFile = "settings.db";

// Keys the running app reads from the database file while they still hold the value it found there,
// seen through SQLite's statement trace on every connection opened after the first call. Reads of
// values set since the last flush never reach the file, and a key is no longer counted once a flush
// has written it.
struct Traced {
    // Null while no tour is being recorded, which makes the trace callback return at once.
    std::set<std::string>* read = nullptr;
    std::set<std::string> written;
};
// SQLite's callback is registered without a context pointer, so it finds the current run's sets
// through this variable.
Traced traced;

// The SQL string literal at text[at] ("'...'", quotes inside doubled), without its quotes.
std::string literalAt(const std::string& text, size_t at) {
    std::string value;
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\'') {
            // A doubled quote stands for one: the first is skipped and the second is appended
            // below, so 'it''s' yields it's. A single quote ends the literal.
            if (i + 1 < text.size() && text[i + 1] == '\'') {
                ++i;
            } else {
                break;
            }
        }
        value += text[i];
    }
    return value;
}

int traceStatement(unsigned type, void*, void* statement, void*) {
    if (type != SQLITE_TRACE_STMT || !traced.read) return 0;
    // The expanded text has the bound parameters filled in, which is what puts the key into the
    // statement as a literal. The string belongs to SQLite and must be released with sqlite3_free.
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    if (!sql) return 0;
    const std::string text = sql;
    sqlite3_free(sql);
    // Both texts are compared as exact prefixes, and the key's opening quote must come right after
    // them. If the store words its statements differently, its reads and writes go unnoticed here.
    const std::string select = "SELECT value FROM settings WHERE key = ";
    const std::string upsert = "INSERT OR REPLACE INTO settings(key, value) VALUES(";
    if (text.compare(0, select.size(), select) == 0) {
        std::string key = literalAt(text, select.size());
        // Once the run has written a key, a later read sees the app's own value, not the one it
        // found, so it does not count.
        if (!traced.written.count(key)) traced.read->insert(key);
    } else if (text.compare(0, upsert.size(), upsert) == 0) {
        traced.written.insert(literalAt(text, upsert.size()));
    }
    return 0;
}

// SQLite calls this for each connection as it opens; a result other than SQLITE_OK would make that
// open fail.
int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

void traceEveryConnection() {
    // The static initialiser runs once per process, however many tours are played.
    static const bool registered = [] {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
        return true;
    }();
    (void)registered;
}

void copyStore(const std::string& from, const std::string& to) {
    // Committed rows can still sit in the write-ahead log, so the main file alone may be out of
    // date. The log may also be absent, which is why a failed copy is ignored.
    for (const char* suffix : {"", "-wal"}) {
        std::error_code error;
        fs::copy_file(from + "/" + kStoreFile + suffix, to + "/" + kStoreFile + suffix,
                      fs::copy_options::overwrite_existing, error);
    }
}

// Applies the damages in order and stops at the first that fails. There is no surrounding
// transaction, so rows changed before a failure stay changed. The settings table must already
// exist.
bool writeValues(const std::string& dataDir, const std::vector<Damage>& damages) {
    sqlite3* db = nullptr;
    if (sqlite3_open((dataDir + "/" + kStoreFile).c_str(), &db) != SQLITE_OK) {
        // A failed open can still hand back a connection, which has to be closed too; closing null
        // does nothing.
        sqlite3_close(db);
        return false;
    }
    bool ok = true;
    for (const Damage& d : damages) {
        const char* sql = d.kind == Damage::Kind::deleted ? "DELETE FROM settings WHERE key = ?1"
                          : d.kind == Damage::Kind::null
                              ? "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, NULL)"
                              : "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)";
        sqlite3_stmt* statement = nullptr;
        ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
        if (ok) {
            // The length is passed explicitly so that bytes are stored whole, a zero byte among
            // them included.
            sqlite3_bind_text(statement, 1, d.key.data(), int(d.key.size()), SQLITE_TRANSIENT);
            // The other two statements have no second parameter to bind.
            if (d.kind == Damage::Kind::text)
                sqlite3_bind_text(statement, 2, d.text.data(), int(d.text.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(statement) == SQLITE_DONE;
        }
        sqlite3_finalize(statement);
        if (!ok) break;
    }
    sqlite3_close(db);
    return ok;
}

StoredValues storedValues() {
    StoredValues values;
    for (auto& [key, value] : engine::SettingsStore::instance().all()) values[key] = value;
    return values;
}

// The tour on dataDir, its store as it stands.
StoreRun tourOn(const std::string& dataDir) {
    // Must come before the app opens its store, since a connection that is already open is not
    // traced.
    traceEveryConnection();
    StoreRun run;
    {
        HeadlessApp app(sweepAssetRoot(), dataDir);
        // Taken before tracing starts, so that this look at the store is not counted among the
        // tour's reads.
        run.before = storedValues();
        traced = {&run.read, {}};
        if (app.launch()) {
            run.tour = runTour(app.driver());
        } else {
            run.tour.problems.push_back("the hall does not open");
        }
        // Tracing stops before the run is returned, because the shared variable points into it.
        traced = {};
        run.after = storedValues();
        run.log = app.logLines();
    }
    return run;
}

// Counters and records a player who has played a while holds, set before the first tour so that the
// sweep damages values that exist, as well as the ones the tour writes itself.
const std::pair<const char*, const char*> kSeeded[] = {
    {"note_number", "120"},     {"fhdj", "2"},           {"history_max_point", "300"},
    {"jindian_total", "12"},    {"music_score_1", "40"}, {"ten_1_min_time", "95"},
    {"fuhuo_number_free", "1"}, {"setmusic", "1"},       {"setsound", "1"},
};

struct Played {
    TempDir dir;
    StoredValues values;
    StoreRun intact;
};

// Two tours are played. The first turns the seeded values into a played store, which is kept; the
// second runs on a copy of that store and becomes the reference for every damaged run.
const Played& played() {
    static const std::unique_ptr<Played> made = [] {
        auto p = std::make_unique<Played>();
        {
            TempDir first;
            std::vector<Damage> seeds;
            for (auto [key, value] : kSeeded) seeds.push_back({key, Damage::Kind::text, value});
            {
                engine::SettingsStore store;  // makes the file with its table
                store.open(first / kStoreFile);
                store.close();
            }
            writeValues(first.path(), seeds);
            tourOn(first.path());
            copyStore(first.path(), p->dir.path());
        }
        // The reference tour changes its store, so it gets its own copy and the kept one remains
        // the common starting point.
        TempDir check;
        copyStore(p->dir.path(), check.path());
        p->intact = tourOn(check.path());
        p->values = p->intact.before;
        return p;
    }();
    return *made;
}

// Values the player earns: unlocked levels, grades, notes, coins, props and win counts. Records of
// a play (a song's score, a saved board) may differ when a damaged value opens another song or board.
bool earned(const std::string& key) {
    // A piece may stand anywhere in the key: note_number counts as earned, history_max_point does
    // not.
    for (const char* part :
         {"max_level", "maxlel", "grade", "note_number", "gold", "_property", "fhdj", "cout"})
        if (key.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

// A refused text may still have changed value: "abc" leaves 0 in it, so callers must look at the
// result first.
bool wholeNumber(const std::string& text, long long& value) {
    // Eighteen characters always fit a long long, whose largest value has 19 digits; the 20-digit
    // form is turned away here.
    if (text.empty() || text.size() > 18) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    // The end check refuses trailing text such as "12abc" and anything after a zero byte.
    return errno == 0 && end == text.c_str() + text.size() && text[0] != '+' && text[0] != ' ';
}

std::string sweepAssetRoot() {
    const char* root = std::getenv("BRISKO_ASSET_ROOT");
    // A variable that is set but empty counts as unset.
    return root && *root ? root : BRISKO_ASSET_ROOT;
}

// The noise comes from a fixed start value, so each call returns the same bytes. Truncation keeps
// the first half, rounded down: "300" becomes "3", while "2" becomes empty and repeats the first
// form.
std::vector<DamagedForm> damagedForms(const std::string& intact) {
    std::string noise;
    for (unsigned i = 0, x = 2027; i < 24; ++i)
        noise += static_cast<char>((x = x * 1103515245 + 12345) >> 16);
    using K = Damage::Kind;
    return {
        {"empty", K::text, ""},
        {"-1", K::text, "-1"},
        {"INT_MIN", K::text, std::to_string(INT_MIN)},
        {"INT_MAX", K::text, std::to_string(INT_MAX)},
        {"20 digits", K::text, "98765432109876543210"},
        {"text", K::text, "abc"},
        {"truncated", K::text, intact.substr(0, intact.size() / 2)},
        {"random bytes", K::text, noise},
        {"NULL", K::null, ""},
        {"deleted", K::deleted, ""},
    };
}

const StoredValues& playedStore() {
    return played().values;
}

const StoreRun& intactRun() {
    return played().intact;
}

// Each call works on its own copy, so damage never carries over from one run to the next. A failed
// write is reported as a problem of the tour, which the comparison passes on.
StoreRun tourWithDamage(const std::vector<Damage>& damages) {
    TempDir data;
    copyStore(played().dir.path(), data.path());
    if (!writeValues(data.path(), damages)) {
        StoreRun failed;
        failed.tour.problems.push_back("the damage could not be written");
        return failed;
    }
    return tourOn(data.path());
}

std::vector<std::string> compareWithIntact(const StoreRun& damaged,
                                           const std::set<std::string>& damagedKeys) {
    std::vector<std::string> problems = damaged.tour.problems;
    const StoreRun& intact = intactRun();
    if (!damaged.tour.endedInHall) problems.push_back("the tour did not end in the hall");
    // Only screens missing from the damaged run are reported; extra ones and a different order are
    // accepted.
    for (const std::string& screen : intact.tour.entered) {
        bool reached = false;
        for (const std::string& s : damaged.tour.entered) reached = reached || s == screen;
        if (!reached) problems.push_back("screen " + screen + " is no longer reached");
    }
    for (const auto& [key, text] : damaged.after) {
        // A damaged key is left out because its value was replaced on purpose and cannot be held
        // against the intact run.
        if (damagedKeys.count(key) || !earned(key)) continue;
        long long now = 0, was = 0;
        if (!wholeNumber(text, now)) continue;
        auto it = intact.after.find(key);
        // A key the intact run ends without counts as grown when it is above zero. Otherwise it
        // must exceed the intact end value: 125 against 120 is a problem, 110 is not, and an
        // intact text that is no whole number is passed over.
        if (it == intact.after.end() ? now > 0 : wholeNumber(it->second, was) && now > was)
            problems.push_back(key + " grew to " + text + " (the intact run ends with " +
                               (it == intact.after.end() ? std::string("none") : it->second) + ")");
    }
    return problems;
}

}  // namespace robustness
