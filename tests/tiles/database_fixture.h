#pragma once
// Song databases made on the spot, and a fixture that points the file service at temporary folders.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/files/files.h"
#include "tests/support/temp_dir.h"
#include "tiles/song_database.h"

namespace tiles_testing {

// Makes a database file from an SQL script, in one transaction.
inline void makeDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string script = "BEGIN;" + sql + "COMMIT;";
    ASSERT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Assets and the writable folder in fresh temporary folders; "levelInfo.db" names the asset.
class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Files::instance().reset();
        engine::Files::instance().setAssetRoot(assets.path());
        engine::Files::instance().setWritablePath(writable.path());
    }
    void TearDown() override {
        if (db().isOpen()) db().CloseDB();
        engine::Files::instance().reset();
    }

    std::string asset() const { return assets / "levelInfo.db"; }
    std::string copy() const { return writable / "levelInfo.db"; }
    tiles::DateBaseLevel& db() { return *tiles::DateBaseLevel::getInstance(); }

    TempDir assets, writable;
};

}  // namespace tiles_testing
