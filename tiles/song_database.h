#pragma once
// The song charts. "levelInfo.db" ships among the assets; it is copied once into the writable folder
// and every load reads its tables "music_1" … "music_16" into sixteen lists of chart entries.
// Nothing here reports to the player: a missing or damaged database gives empty lists, and a copy
// that is empty or damaged is replaced from the packaged one.

#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace tiles {

inline constexpr int kSongCount = 16;
inline constexpr const char* kSongDatabase = "levelInfo.db";

// One chart entry: a long tile of `number` rows, or `number` ordinary rows (one tile each).
struct BlockData {
    bool isLong = false;
    int number = 0;
};

using SongChart = std::vector<BlockData>;

// The file-level steps on explicit paths, for the database class and for tests.
bool fileReadable(const std::string& path);
// Creates or truncates path in "w+b" mode and writes all bytes; false when it cannot.
bool writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes);
// A result cell as an integer: its leading decimal number as atoi reads it, 0 for NULL.
int cellInteger(const char* cell);
// Runs "select * from <tableName>" and appends one entry per row, in row order, taking the columns
// named exactly "isLong" and "number". False when the query fails; the list is then unchanged.
bool readChartTable(sqlite3* db, const std::string& tableName, SongChart& list);
// Reads one table into a list; false when it cannot.
using TableReader = std::function<bool(const std::string& tableName, SongChart& list)>;
// Replaces songs with sixteen lists read through readTable from "music_1" … "music_16"; a table that
// fails stays empty. Returns how many failed.
int readSongTables(std::vector<SongChart>& songs, const TableReader& readTable);
// A read-only database in memory holding a copy of the bytes, or null when they cannot be opened
// (no database file's header among them included).
// Close it with sqlite3_close.
sqlite3* openDatabaseBytes(const unsigned char* data, size_t length);
sqlite3* openDatabaseBytes(const std::vector<unsigned char>& bytes);
// Whether a database can serve the charts: its pages pass the quick check and at least one song table
// reads. False for null.
bool songDatabaseUsable(sqlite3* db);
// The same, keeping the sixteen lists read (all empty when the pages do not pass the check).
bool readSongDatabase(sqlite3* db, std::vector<SongChart>& songs);
// Whether a database serves every song the selection shows: usable, and each of the sixteen charts
// playable. False for null.
bool songDatabaseComplete(sqlite3* db);

class DateBaseLevel {
  public:
    static DateBaseLevel* getInstance();

    // Entry point of the song selection: reload from the writable copy, copying it first if it is
    // missing, empty or damaged, or if any song in it has no playable chart.
    void copyResource();
    // Whether writable folder + name can be opened for reading; false for null.
    bool isFileExist(const char* name) const;
    // Copies the packaged asset `name` byte for byte into the writable folder, then reloads. A packaged
    // file that cannot be read or is no usable database is not copied.
    void copyData(const char* name);

    bool OpenDB();   // opens the writable copy unless a connection is already open
    bool CloseDB();  // false when nothing is open or closing fails (the connection is kept then)
    bool GetLevelInfo(const std::string& tableName, SongChart& list);
    // Replaces the sixteen lists with the tables "music_1" … "music_16"; a failing table stays empty.
    void GetAllLevelInfo();

    // Song k+1's chart for k = 0..15; always sixteen lists.
    const std::vector<SongChart>& songs() const { return songs_; }
    bool isOpen() const { return db_ != nullptr; }

  private:
    DateBaseLevel();
    std::string databasePath() const;
    bool copyComplete() const;  // the writable copy opens and passes songDatabaseComplete

    sqlite3* db_ = nullptr;
    std::vector<SongChart> songs_;
};

}  // namespace tiles
