/*
 * Keeps settings as text in one SQLite table, with new values collected in pending_ until flush
 * writes them in a single transaction. Reads look in pending_ first, then in the database, and the
 * typed getters parse the text they get. The database opens on first use. A damaged file is
 * renamed aside and replaced by an empty one; when no database can be used, db_ stays null and
 * pending_ alone serves the settings.
 */
#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/files/files.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Runs one statement to its end; the first column of its first row goes to firstValue.
bool run(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    int rc;
    bool first = true;
    // Steps past the first row too, since only reaching SQLITE_DONE counts as success.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

bool prepare(sqlite3* db, const char* sql, sqlite3_stmt*& stmt) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
}

bool isDamage(int rc) {
    // Extended result codes carry the primary code in their low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

bool present(const std::string& path) {
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// path + ".damaged", or with a number when earlier ones are taken.
std::string asideName(const std::string& path) {
    std::string name = path + ".damaged";
    for (int n = 2; present(name); ++n) name = path + ".damaged" + std::to_string(n);
    return name;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    // The byte count keeps text with embedded NULs whole, and the copy outlives the statement's
    // next step or reset.
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column)) : "";
}

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_STATIC means SQLite keeps no copy, so text must stay alive and unchanged until the
    // binding is cleared or replaced.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

int stepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    // Resetting ends the statement's hold on the database and readies it for reuse; the result is
    // the one from the step.
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}
}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

SettingsStore::~SettingsStore() {
    close();
}

bool SettingsStore::open(const std::string& databasePath) {
    close();
    path_ = databasePath;
    // Set before connecting, so after a failure ensureOpen does not try again on every access.
    opened_ = true;
    switch (connect()) {
        case Connection::ok:
            return true;
        case Connection::inUse:
            log("settings store: %s is in use, keeping settings in memory", path_.c_str());
            return false;
        case Connection::damaged:
            break;
    }
    return recover();
}

// Drops sets that were not flushed, so flush first to keep them. The next access after this opens
// the default path again.
void SettingsStore::close() {
    disconnect();
    pending_.clear();
    opened_ = false;
}

void SettingsStore::ensureOpen() {
    if (!opened_) open(Files::instance().writablePath() + "settings.db");
}

SettingsStore::Connection SettingsStore::connect() {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it has to be closed.
        disconnect();
        return Connection::damaged;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs_);  // another process may briefly hold the file
    // quick_check answers "ok" when it finds nothing wrong. The chain stops at the first failure,
    // and the table must exist before statements naming it can be prepared.
    std::string check;
    // Checks come before anything that writes, so a file set aside stays as it was found.
    bool ok = run(db_, "PRAGMA quick_check", &check) && check == "ok" &&
              run(db_, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT)") &&
              prepare(db_, "SELECT value FROM settings WHERE key = ?1", select_) &&
              prepare(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", upsert_) &&
              prepare(db_, "SELECT key, value FROM settings ORDER BY key", selectAll_) &&
              prepare(db_, "BEGIN IMMEDIATE", begin_) && prepare(db_, "COMMIT", commit_) &&
              prepare(db_, "ROLLBACK", rollback_);
    // The error code must be read before disconnect gives up the handle it belongs to.
    if (!ok) {
        // A file another process holds locked is not damaged; it must not be set aside.
        int rc = sqlite3_errcode(db_) & 0xff;
        disconnect();
        return rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? Connection::inUse : Connection::damaged;
    }
    // Whatever journal mode the file system allows will do, so these may fail without harm.
    run(db_, "PRAGMA journal_mode=WAL");
    run(db_, "PRAGMA synchronous=NORMAL");
    return Connection::ok;
}

// Works on a half-open or closed store as well, since SQLite accepts null in both calls.
// Statements go before the connection they belong to.
void SettingsStore::disconnect() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &selectAll_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Leaves pending_ alone, so unflushed values survive and can be written to the new database. On
// failure db_ is null.
bool SettingsStore::recover() {
    disconnect();
    bool ok = false;
    std::string aside;
    if (present(path_)) {
        aside = asideName(path_);
        std::error_code ec;
        fs::rename(path_, aside, ec);
        if (!ec) {
            // A journal left beside the old file must not be replayed into the new one.
            for (const char* suffix : {"-wal", "-shm", "-journal"}) {
                std::error_code ignored;
                if (present(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ignored);
            }
            ok = connect() == Connection::ok;
        }
    }
    if (ok) {
        log("settings store: damaged database %s moved to %s, starting empty", path_.c_str(), aside.c_str());
    } else {
        log("settings store: cannot use %s, keeping settings in memory", path_.c_str());
    }
    return ok;
}

std::optional<std::string> SettingsStore::stored(const std::string& key) {
    ensureOpen();
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (!db_) return std::nullopt;
    bindText(select_, 1, key);
    std::optional<std::string> value;
    int rc = sqlite3_step(select_);
    // A NULL in the value column reads as a missing key.
    if (rc == SQLITE_ROW && sqlite3_column_type(select_, 0) != SQLITE_NULL) value = columnText(select_, 0);
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    // Must come last: recover finalizes select_. The caller then sees the key as missing and uses
    // its default.
    if (isDamage(rc)) recover();
    return value;
}

void SettingsStore::set(const std::string& key, std::string text) {
    ensureOpen();
    pending_[key] = std::move(text);
}

int SettingsStore::writePending() {
    // BEGIN IMMEDIATE takes the write lock up front, so a busy database shows before any row is
    // written.
    int rc = stepOnce(begin_);
    if (rc != SQLITE_OK) return rc;
    for (auto& [key, value] : pending_) {
        bindText(upsert_, 1, key);
        bindText(upsert_, 2, value);
        rc = stepOnce(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc != SQLITE_OK) break;
    }
    if (rc == SQLITE_OK) rc = stepOnce(commit_);
    // A failed commit can leave the transaction open, so it is rolled back too. The rollback's own
    // result is ignored to keep the first error, and pending_ is untouched, ready for another try.
    if (rc != SQLITE_OK) stepOnce(rollback_);
    return rc;
}

void SettingsStore::flush() {
    ensureOpen();
    if (pending_.empty() || !db_) return;  // without a database the pending sets are the only copy
    int rc = writePending();
    // One retry, into the empty database recover has just made.
    if (isDamage(rc) && recover()) rc = writePending();
    // The values stay pending for a later flush.
    if (rc != SQLITE_OK) return;
    pending_.clear();
    // Runs after the clear, so values set inside the callback are kept for the next flush.
    if (flushed_) flushed_();
}

std::vector<std::pair<std::string, std::string>> SettingsStore::all() {
    ensureOpen();
    std::map<std::string, std::string> merged;
    if (db_) {
        int rc;
        while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW)
            merged[columnText(selectAll_, 0)] = columnText(selectAll_, 1);
        sqlite3_reset(selectAll_);
        if (isDamage(rc)) {
            // The rows read so far belong to the file being set aside; only pending values remain.
            merged.clear();
            recover();
        }
    }
    for (auto& [key, value] : pending_) merged[key] = value;
    return {merged.begin(), merged.end()};
}

bool SettingsStore::has(const std::string& key) {
    return stored(key).has_value();
}

std::string SettingsStore::path() const {
    return path_;
}

std::string SettingsStore::pragma(const std::string& name) {
    ensureOpen();
    if (!db_ || name.empty()) return "";
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return "";
    std::string value;
    return run(db_, ("PRAGMA " + name).c_str(), &value) ? value : "";
}

bool SettingsStore::getBool(const std::string& key, bool def) {
    auto text = stored(key);
    if (!text) return def;
    // Other stored text, such as "yes", is false; def applies only to a missing key.
    return *text == "true" || *text == "1";
}

int SettingsStore::getInt(const std::string& key, int def) {
    auto text = stored(key);
    if (!text) return def;
    // Takes the leading number: "12px" gives 12 and "abc" gives 0, not def. With a 64-bit long,
    // "3000000000" is clamped to 2147483647.
    long value = std::strtol(text->c_str(), nullptr, 10);  // saturates at the long range
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float SettingsStore::getFloat(const std::string& key, float def) {
    auto text = stored(key);
    if (!text) return def;
    // The leading number, read the same in every locale.
    const char* p = text->c_str();
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    // On empty or blank text p stops at the terminating NUL, which is no space and no plus sign.
    if (*p == '+') ++p;
    float value = 0;
    readNumber(p, text->c_str() + text->size(), value);
    return value;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) {
    auto text = stored(key);
    return text ? *text : def;
}

// getBool also accepts "1", so a flag written by setInt(key, 1) reads as true.
void SettingsStore::setBool(const std::string& key, bool v) {
    set(key, v ? "true" : "false");
}

void SettingsStore::setInt(const std::string& key, int v) {
    set(key, std::to_string(v));
}

void SettingsStore::setFloat(const std::string& key, float v) {
    set(key, shortestText(v));
}

// An empty string is a stored value: has() is true and getString returns "" instead of def.
void SettingsStore::setString(const std::string& key, const std::string& v) {
    set(key, v);
}

}  // namespace engine
