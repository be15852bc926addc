#include "tiles/song_database.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"
#include "engine/files/files.h"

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
    // atoi's reading, without its undefined behaviour on overflow.
    return cell ? static_cast<int>(std::strtol(cell, nullptr, 10)) : 0;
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
    if (isFileExist(kSongDatabase)) {
        GetAllLevelInfo();
    } else {
        copyData(kSongDatabase);
    }
}

bool DateBaseLevel::isFileExist(const char* name) const {
    if (!name) return false;
    return fileReadable(engine::Files::instance().writablePath() + name);
}

void DateBaseLevel::copyData(const char* name) {
    if (!name) return;
    engine::Files& files = engine::Files::instance();
    std::vector<unsigned char> bytes;
    std::string source = files.fullPath(name);
    if (source.empty() || !files.readBytes(source, bytes)) {
        engine::log("copyData: no packaged %s", name);
        bytes.clear();  // the copy is made all the same, empty
    }
    std::string target = files.writablePath() + name;
    if (!writeWholeFile(target, bytes)) engine::log("copyData: cannot write %s", target.c_str());
    GetAllLevelInfo();
}

bool DateBaseLevel::OpenDB() {
    if (db_) return true;
    sqlite3* db = nullptr;
    std::string path = databasePath();
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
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
    songs_.assign(kSongCount, SongChart());
    int failed = 0;
    for (int n = 1; n <= kSongCount; ++n) {
        char table[32];
        std::snprintf(table, sizeof table, "music_%d", n);
        if (!GetLevelInfo(table, songs_[n - 1])) ++failed;
    }
    if (failed > 0)
        engine::log("GetAllLevelInfo: %d of %d song tables unreadable: %s", failed, kSongCount,
                    db_ ? sqlite3_errmsg(db_) : "cannot open the database");
    if (db_) CloseDB();  // left open by a failing table
}

}  // namespace tiles
