/*
 * Builds small SQLite files in test folders, one as the packaged database and one as the player's
 * copy, and checks how the song charts are read from them. Most tests go through copyResource(),
 * which keeps a usable copy or replaces it from the packaged file, fills one list for each of the
 * sixteen songs and closes the connection. Others drive the open, close and single table calls by
 * hand, where the order decides whether a connection is still open. The last two need no database
 * folder: they read a database from bytes in memory and single cells as integers.
 */
#include "tiles/song_database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"
#include "tests/tiles/database_fixture.h"

namespace {

namespace fs = std::filesystem;

// Song N's table holds N rows (n % 2, n) for n = 1..N.
std::string sixteenTables(int offset = 0) {
    std::string sql;
    for (int song = 1; song <= tiles::kSongCount; ++song) {
        sql += "CREATE TABLE music_" + std::to_string(song) + " (isLong INTEGER, number INTEGER);";
        // The flag comes from n and not from the shifted number, so an offset changes the numbers
        // alone: with 100 the first row is (1, 101). As song N has N rows, the size of a list
        // tells which table it came from.
        for (int n = 1; n <= song; ++n)
            sql += "INSERT INTO music_" + std::to_string(song) + " VALUES (" + std::to_string(n % 2) + ", " +
                   std::to_string(n + offset) + ");";
    }
    return sql;
}

void expectEntries(const tiles::SongChart& list, const std::vector<std::pair<bool, int>>& want) {
    // Stops here on a different size, so the loop cannot index past a shorter list. This leaves
    // only the helper; the calling test goes on.
    ASSERT_EQ(list.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(list[i].isLong, want[i].first) << "entry " << i;
        EXPECT_EQ(list[i].number, want[i].second) << "entry " << i;
    }
}

using SongDatabaseTest = tiles_testing::DatabaseTest;
using tiles_testing::makeDatabase;

TEST_F(SongDatabaseTest, FirstRunCopiesTheAssetByteForByteAndReadsEverySong) {
    makeDatabase(asset(), sixteenTables());
    // Makes sure that this really is a first run and no copy is left over.
    ASSERT_FALSE(db().isFileExist("levelInfo.db"));

    db().copyResource();

    ASSERT_TRUE(fs::exists(copy()));
    EXPECT_EQ(readFile(copy()), readFile(asset()));
    ASSERT_EQ(db().songs().size(), 16u);
    for (int song = 1; song <= 16; ++song) EXPECT_EQ(db().songs()[song - 1].size(), size_t(song)) << song;
    expectEntries(db().songs()[2], {{true, 1}, {false, 2}, {true, 3}});
    EXPECT_FALSE(db().isOpen());
}

TEST_F(SongDatabaseTest, LaterRunsKeepTheCopyAndReloadFromIt) {
    makeDatabase(asset(), sixteenTables());
    db().copyResource();
    // The copy is dated a day back, so even a rewrite with the same bytes would show in its time.
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(copy(), old);
    const std::string copied = readFile(copy());

    // A newer packaged database does not replace an existing copy.
    fs::remove(asset());
    // Song 2 would read 101 and 102 from this file. Reading 1 and 2 below shows that the lists
    // came from the old copy.
    makeDatabase(asset(), sixteenTables(100));
    db().copyResource();

    EXPECT_EQ(fs::last_write_time(copy()), old);
    EXPECT_EQ(readFile(copy()), copied);
    expectEntries(db().songs()[1], {{true, 1}, {false, 2}});
}

TEST_F(SongDatabaseTest, ReloadingReplacesTheListsInsteadOfExtendingThem) {
    makeDatabase(asset(), sixteenTables());
    db().copyResource();
    // If the second load added to the lists, song 16 would have 32 rows or there would be 32
    // lists.
    db().copyResource();
    ASSERT_EQ(db().songs().size(), 16u);
    for (int song = 1; song <= 16; ++song) EXPECT_EQ(db().songs()[song - 1].size(), size_t(song)) << song;
}

TEST_F(SongDatabaseTest, ReadsRowsInOrderWithTheCellsAsAtoiReadsThem) {
    // The ids fall from 9 to 5 while the rows are expected as inserted, so sorting by id would
    // show. For the flag any number but 0 is true, as the '2' shows. NULL and empty text read as
    // 0, which gives (false, 0) for the fourth row.
    makeDatabase(asset(),
                 "CREATE TABLE music_1 (id INTEGER, isLong TEXT, number TEXT);"
                 "INSERT INTO music_1 VALUES (9, '1', '3');"
                 "INSERT INTO music_1 VALUES (8, '0', '2');"
                 "INSERT INTO music_1 VALUES (7, '2', '2abc');"
                 "INSERT INTO music_1 VALUES (6, NULL, '');"
                 "INSERT INTO music_1 VALUES (5, '1', NULL);"
                 // a table without "isLong" keeps the default, names are matched exactly
                 "CREATE TABLE music_2 (number INTEGER, IsLong INTEGER);"
                 "INSERT INTO music_2 VALUES (4, 1);");
    db().copyResource();
    expectEntries(db().songs()[0], {{true, 3}, {false, 2}, {true, 2}, {false, 0}, {true, 0}});
    expectEntries(db().songs()[1], {{false, 4}});
    // A missing table leaves an empty list in its place, so the songs after it keep their index.
    for (int k = 2; k < 16; ++k) EXPECT_TRUE(db().songs()[k].empty()) << "missing table " << k + 1;
    EXPECT_FALSE(db().isOpen());
}

TEST_F(SongDatabaseTest, AnUnreadablePackagedDatabaseIsNotCopiedAndGivesEmptyListsWithOneLogLine) {
    // An empty string means that no file is written at all, and "-" stands for a file of zero
    // bytes.
    const std::pair<const char*, std::string> cases[] = {
        {"missing", ""}, {"empty", "-"}, {"not a database", std::string(4096, 'x')}};
    for (auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        fs::remove(asset());
        if (!bytes.empty()) std::ofstream(asset(), std::ios::binary) << (bytes == "-" ? "" : bytes);
        engine::LogCapture log;
        db().copyResource();
        EXPECT_FALSE(fs::exists(copy())) << "no copy is written from what cannot be read";
        // The sixteen lists exist even without a database, so looking up a song by its index stays
        // within bounds.
        ASSERT_EQ(db().songs().size(), 16u);
        for (auto& list : db().songs()) EXPECT_TRUE(list.empty());
        EXPECT_FALSE(db().isOpen());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("packaged levelInfo.db is missing or unreadable")) << log.lines()[0];
    }
}

TEST_F(SongDatabaseTest, AnEmptyOrDamagedCopyIsReplacedFromThePackagedOne) {
    makeDatabase(asset(), sixteenTables());
    std::string valid = readFile(asset());
    // The last two begin with the real SQLite header, which is 100 bytes long, so a look at the
    // header alone would accept them.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"random bytes", std::string(4096, 'x')},
        {"cut short", valid.substr(0, valid.size() / 2)},
        {"header only", valid.substr(0, 100)},
    };
    for (auto& [what, damaged] : cases) {
        SCOPED_TRACE(what);
        std::ofstream(copy(), std::ios::binary | std::ios::trunc) << damaged;
        db().copyResource();
        EXPECT_EQ(readFile(copy()), valid);
        for (int song = 1; song <= 16; ++song) EXPECT_EQ(db().songs()[song - 1].size(), size_t(song)) << song;
    }
    // A readable copy that leaves any song without a playable chart is replaced as well.
    const std::pair<const char*, std::string> partial[] = {
        {"only music_1 left",
         "CREATE TABLE music_1 (isLong INTEGER, number INTEGER); INSERT INTO music_1 VALUES (0, 9);"},
        {"all sixteen tables empty",
         [] {
             std::string sql;
             for (int song = 1; song <= 16; ++song)
                 sql += "CREATE TABLE music_" + std::to_string(song) + " (isLong INTEGER, number INTEGER);";
             return sql;
         }()},
        {"one song's rows out of bounds", sixteenTables() + "INSERT INTO music_7 VALUES (0, -1);"},
    };
    // These files open without error, so their rows have to be checked. In the last one all
    // sixteen songs have their rows, and a single added row with -1 in song 7 is enough to replace
    // the whole copy.
    for (auto& [what, sql] : partial) {
        SCOPED_TRACE(what);
        fs::remove(copy());
        makeDatabase(copy(), sql);
        db().copyResource();
        EXPECT_EQ(readFile(copy()), valid);
        for (int song = 1; song <= 16; ++song) EXPECT_EQ(db().songs()[song - 1].size(), size_t(song)) << song;
    }
    // A complete copy is the player's and stays, even where it differs from the packaged one.
    fs::remove(copy());
    // Offset 1 makes the first song's number 2 where the packaged file has 1, so the check at the
    // end shows which of the two was read.
    makeDatabase(copy(), sixteenTables(1));
    const std::string kept = readFile(copy());
    db().copyResource();
    EXPECT_EQ(readFile(copy()), kept);
    expectEntries(db().songs()[0], {{true, 2}});
}

TEST_F(SongDatabaseTest, ARelativeAssetRootIsReadAndCopied) {
    makeDatabase(asset(), sixteenTables());
    fs::path cwd = fs::current_path();
    // The asset root below is only a folder name, so it resolves only while the working folder is
    // its parent.
    fs::current_path(fs::path(assets.path()).parent_path());
    engine::Files::instance().setAssetRoot(fs::path(assets.path()).filename().string());
    db().copyResource();
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before other tests run.
    fs::current_path(cwd);
    EXPECT_EQ(readFile(copy()), readFile(asset()));
    EXPECT_EQ(db().songs()[15].size(), 16u);
}

TEST_F(SongDatabaseTest, ConnectionOpensOnceAndClosesOnce) {
    makeDatabase(asset(), sixteenTables());
    db().copyResource();
    // copyResource() has closed its connection already, and closing with none open gives false.
    // Opening twice is not counted: both calls give true, but one close ends it.
    EXPECT_FALSE(db().CloseDB());
    EXPECT_TRUE(db().OpenDB());
    EXPECT_TRUE(db().OpenDB());
    EXPECT_TRUE(db().CloseDB());
    EXPECT_FALSE(db().CloseDB());
    EXPECT_FALSE(db().isFileExist(nullptr));
}

TEST_F(SongDatabaseTest, AFailedTableReadKeepsTheListAndTheConnection) {
    makeDatabase(asset(), sixteenTables());
    db().copyResource();
    // The entry already in the list shows both outcomes. The failed read leaves it alone, and the
    // good one adds the two rows of music_2 behind it, which makes three. A read does not clear
    // the list; the caller must.
    tiles::SongChart list{{true, 7}};
    EXPECT_FALSE(db().GetLevelInfo("music_99", list));
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(db().GetLevelInfo("music_2", list));  // reuses it, then closes
    EXPECT_FALSE(db().isOpen());
    EXPECT_EQ(list.size(), 3u);
}

TEST(SongDatabaseBytes, ReadFromMemoryInEitherJournalModeAndRefuseWhatIsNoDatabase) {
    const fs::path corpus = fs::path(BRISKO_SOURCE_DIR) / "fuzz" / "corpus" / "song_database";
    struct Case {
        const char* file;
        bool usable;
        int tables;
    } cases[] = {{"sixteen_songs.db", true, 16},
                 {"wal_mode.db", true, 1},
                 {"not_a_database", false, 0},
                 {"empty", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string bytes = readFile((corpus / c.file).string());
        sqlite3* db = tiles::openDatabaseBytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
        EXPECT_EQ(tiles::songDatabaseUsable(db), c.usable);
        std::vector<tiles::SongChart> songs;
        // readSongTables() asks for each song's table and counts the refusals, so 16 minus that
        // count is the number of tables read. The check of db makes every table fail when the
        // bytes gave no connection. One table is enough to be usable, as wal_mode.db shows.
        int failed = tiles::readSongTables(songs, [db](const std::string& t, tiles::SongChart& list) {
            return db && tiles::readChartTable(db, t, list);
        });
        EXPECT_EQ(16 - failed, c.tables);
        // Closing a null connection does nothing in SQLite, so the cases without a database need
        // no branch.
        sqlite3_close(db);
    }
}

TEST(SongDatabaseCells, ReadTheLeadingInteger) {
    // Reading skips leading blanks and stops at the first character that is no digit, so "1.9"
    // gives 1. Numbers too large for an int end at its limits. The lowest is written as a
    // subtraction because 2147483648 does not fit an int.
    struct Case {
        const char* cell;
        int value;
    } cases[] = {{"3", 3},
                 {"2abc", 2},
                 {"", 0},
                 {nullptr, 0},
                 {"abc", 0},
                 {" 12", 12},
                 {"-4", -4},
                 {"1.9", 1},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    // A null char pointer must not be streamed into the message, so it is printed as NULL.
    for (auto& c : cases) EXPECT_EQ(tiles::cellInteger(c.cell), c.value) << (c.cell ? c.cell : "NULL");
}

}  // namespace
