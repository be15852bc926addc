#include "tiles/song_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "tiles/block_manage.h"
#include "tiles/field_plan.h"

namespace tiles {

bool fileReadable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "w+b");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

int cellInteger(const char* cell) {
    // atoi's reading, without its undefined behaviour on overflow: values beyond int stop at its ends.
    if (!cell) return 0;
    long long value = std::strtoll(cell, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

sqlite3* openDatabaseBytes(const unsigned char* data, size_t length) {
    // Bytes without a database file's header are none, and need no database engine to tell.
    static constexpr char kHeader[] = "SQLite format 3";  // with its closing NUL: 16 bytes
    if (length < 100 || std::memcmp(data, kHeader, sizeof kHeader) != 0) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    auto size = static_cast<sqlite3_int64>(length);
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(length));
    if (!copy) {
        sqlite3_close(db);
        return nullptr;
    }
    std::memcpy(copy, data, length);
    // A file in the write-ahead journal mode reads the same from memory once its header says the
    // rollback mode: memory has no journal beside it.
    if (size >= 20 && copy[18] == 2 && copy[19] == 2) copy[18] = copy[19] = 1;
    int flags = SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY;
    if (sqlite3_deserialize(db, "main", copy, size, size, flags) != SQLITE_OK) {  // frees the copy
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

sqlite3* openDatabaseBytes(const std::vector<unsigned char>& bytes) {
    return openDatabaseBytes(bytes.data(), bytes.size());
}

bool readSongDatabase(sqlite3* db, std::vector<SongChart>& songs) {
    if (!db) {
        songs.assign(kSongCount, SongChart());
        return false;
    }
    bool intact = false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "pragma quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        const unsigned char* verdict = sqlite3_column_text(check, 0);
        intact = verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0;
    }
    sqlite3_finalize(check);
    if (!intact) {
        songs.assign(kSongCount, SongChart());
        return false;
    }
    return readSongTables(songs, [db](const std::string& table, SongChart& list) {
               return readChartTable(db, table, list);
           }) < kSongCount;
}

bool songDatabaseUsable(sqlite3* db) {
    std::vector<SongChart> songs;
    return readSongDatabase(db, songs);
}

bool songDatabaseComplete(sqlite3* db) {
    std::vector<SongChart> songs;
    if (!readSongDatabase(db, songs)) return false;
    auto records = buildMusicInfo(songs);
    return std::all_of(records.begin(), records.end(),
                       [](const MusicInfo& r) { return checkChart(r) == ChartCheck::Playable; });
}

int readSongTables(std::vector<SongChart>& songs, const TableReader& readTable) {
    songs.assign(kSongCount, SongChart());
    int failed = 0;
    for (int n = 1; n <= kSongCount; ++n) {
        char table[32];
        std::snprintf(table, sizeof table, "music_%d", n);
        if (!readTable(table, songs[n - 1])) ++failed;
    }
    return failed;
}

bool readChartTable(sqlite3* db, const std::string& tableName, SongChart& list) {
    char sql[256];
    std::snprintf(sql, sizeof sql, "select * from %s", tableName.c_str());
    char** table = nullptr;
    int rows = 0, columns = 0;
    if (sqlite3_get_table(db, sql, &table, &rows, &columns, nullptr) != SQLITE_OK) return false;
    // The first `columns` cells are the column names, then the rows one after the other.
    for (int r = 1; r <= rows; ++r) {
        BlockData entry;
        for (int c = 0; c < columns; ++c) {
            const char* name = table[c];
            const char* cell = table[r * columns + c];
            if (std::strcmp(name, "isLong") == 0) entry.isLong = cellInteger(cell) != 0;
            if (std::strcmp(name, "number") == 0) entry.number = cellInteger(cell);
        }
        list.push_back(entry);
    }
    sqlite3_free_table(table);
    return true;
}

DateBaseLevel* DateBaseLevel::getInstance() {
    static DateBaseLevel* instance = new DateBaseLevel();  // lives until the process ends
    return instance;
}

DateBaseLevel::DateBaseLevel() : songs_(kSongCount) {}

std::string DateBaseLevel::databasePath() const {
    return engine::Files::instance().writablePath() + kSongDatabase;
}

void DateBaseLevel::copyResource() {
    // A copy that is empty, damaged or lacks a playable chart for any song is replaced: it would
    // leave those songs without a chart for good.
    if (isFileExist(kSongDatabase) && copyComplete()) {
        GetAllLevelInfo();
    } else {
        copyData(kSongDatabase);
    }
}

bool DateBaseLevel::isFileExist(const char* name) const {
    if (!name) return false;
    return fileReadable(engine::Files::instance().writablePath() + name);
}

bool DateBaseLevel::copyComplete() const {
    sqlite3* db = nullptr;
    bool usable = sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                  songDatabaseComplete(db);
    sqlite3_close(db);
    return usable;
}

void DateBaseLevel::copyData(const char* name) {
    if (!name) return;
    engine::Files& files = engine::Files::instance();
    // The file service resolves the name once, through the search paths under the asset root.
    std::vector<unsigned char> bytes;
    sqlite3* packaged = files.readBytes(name, bytes) ? openDatabaseBytes(bytes) : nullptr;
    bool usable = songDatabaseUsable(packaged);
    sqlite3_close(packaged);
    if (!usable) {
        // No copy rather than an empty or damaged one, and no charts: the next start tries again.
        engine::log("copyData: packaged %s is missing or unreadable", name);
        songs_.assign(kSongCount, SongChart());
        return;
    }
    std::string target = files.writablePath() + name;
    if (!writeWholeFile(target, bytes)) engine::log("copyData: cannot write %s", target.c_str());
    GetAllLevelInfo();
}

bool DateBaseLevel::OpenDB() {
    if (db_) return true;
    sqlite3* db = nullptr;
    std::string path = databasePath();
    // Without creating it: a missing copy must not turn into an empty one.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        engine::log("OpenDB: %s: %s", path.c_str(), db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);  // a failed open may still hand out a handle
        return false;
    }
    db_ = db;
    return true;
}

bool DateBaseLevel::CloseDB() {
    if (!db_) return false;
    if (sqlite3_close(db_) != SQLITE_OK) return false;
    db_ = nullptr;
    return true;
}

bool DateBaseLevel::GetLevelInfo(const std::string& tableName, SongChart& list) {
    if (!OpenDB()) return false;
    if (!readChartTable(db_, tableName, list)) return false;  // the connection stays open for the next read
    CloseDB();
    return true;
}

void DateBaseLevel::GetAllLevelInfo() {
    int failed = readSongTables(
        songs_, [this](const std::string& table, SongChart& list) { return GetLevelInfo(table, list); });
    if (failed > 0)
        engine::log("GetAllLevelInfo: %d of %d song tables unreadable: %s", failed, kSongCount,
                    db_ ? sqlite3_errmsg(db_) : "cannot open the database");
    if (db_) CloseDB();  // left open by a failing table
}

}  // namespace tiles
