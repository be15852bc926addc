/*
 * Builds an SQLite file under a temporary name beside the target and renames it into place only
 * after the data is committed and the connection closed, so a failed run leaves an earlier
 * database at that path as it was. writeSongDatabase owns the connection and the cleanup, while
 * fill writes the tables. Errors travel up as false plus a text.
 */
#include "tools/songdb/song_db_writer.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace tools {
namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

bool exec(sqlite3* db, const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = sql + ": " + (message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

bool fill(sqlite3* db, const std::vector<Chart>& charts, std::string& error) {
    // The page size must be set before the first table exists; no journal file is needed for a
    // file that is written once from scratch.
    if (!exec(db, "PRAGMA page_size=4096", error) || !exec(db, "PRAGMA journal_mode=MEMORY", error) ||
        !exec(db, "BEGIN", error))
        return false;
    for (size_t i = 0; i < charts.size(); ++i) {
        std::string table = "music_" + std::to_string(i + 1);
        if (!exec(db, "CREATE TABLE " + table + " (isLong INTEGER NOT NULL, number INTEGER NOT NULL)", error))
            return false;
        sqlite3_stmt* raw = nullptr;
        std::string insert = "INSERT INTO " + table + " (isLong, number) VALUES (?, ?)";
        if (sqlite3_prepare_v2(db, insert.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
        // Finalized at the end of each pass and on early return, because sqlite3_close refuses a
        // connection with an open statement.
        std::unique_ptr<sqlite3_stmt, StmtFinalizer> stmt(raw);
        for (const ChartEntry& e : charts[i].entries) {
            // The reset lets the next pass bind again; binding to a stepped statement that was not
            // reset is an error.
            if (sqlite3_bind_int(raw, 1, e.isLong ? 1 : 0) != SQLITE_OK ||
                sqlite3_bind_int(raw, 2, e.rows) != SQLITE_OK || sqlite3_step(raw) != SQLITE_DONE ||
                sqlite3_reset(raw) != SQLITE_OK) {
                error = sqlite3_errmsg(db);
                return false;
            }
        }
    }
    return exec(db, "COMMIT", error);
}

}  // namespace

bool writeSongDatabase(const std::string& path, const std::vector<Chart>& charts, std::string& error) {
    std::string temp = path + ".tmp";
    // The open below accepts an existing file, and CREATE TABLE would fail on tables left by an
    // interrupted run.
    std::remove(temp.c_str());
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before rc is checked, since a failed open can still hand back a connection that needs
    // closing.
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    if (rc != SQLITE_OK) {
        error = "cannot create " + temp + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory");
        return false;
    }
    bool ok = fill(raw, charts, error);
    // Closed by hand to get the result code; release keeps the deleter from closing it again.
    if (sqlite3_close(db.release()) != SQLITE_OK && ok) {
        error = "cannot close " + temp;
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot move " + temp + " to " + path;
        ok = false;
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace tools
