/*
 * Exercises a key-value settings store backed by an SQLite file, both through its own interface
 * and through a second connection that shows what has really reached the file. Values that are set
 * stay pending in memory, where reads already see them, until a flush writes them; closing drops
 * what was not flushed. Most tests share a fixture that opens a new file in a temporary folder,
 * and several run the same checks on pending values and again after a reopen. The rest cover files
 * that cannot be used: a damaged one is renamed and replaced, while a locked or unreachable one
 * leaves the store working in memory.
 */
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "tests/support/temp_dir.h"

namespace {
using engine::SettingsStore;

// A second, independent connection to the store's file.
class Peer {
  public:
    // Opened without the create flag, so looking at a missing file does not bring it into being.
    explicit Peer(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Peer() { sqlite3_close(db_); }
    // Returns the first column of the first row as text, "(none)" if the statement yields no row
    // and "(error)" if it cannot be prepared or run. The text belongs to the statement, so it is
    // copied before the statement is finalized. Finalizing each time also ends the read, which
    // lets the next query see a later flush.
    std::string value(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out = "(error)";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (rc == SQLITE_DONE) out = "(none)";
        }
        sqlite3_finalize(stmt);
        return out;
    }

  private:
    sqlite3* db_ = nullptr;
};

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(store.open(dbPath)); }

    // Flushes, closes and opens the same file again, so reads come from the database.
    void reopen() {
        // The flush has to come first, because closing discards pending values.
        store.flush();
        store.close();
        ASSERT_TRUE(store.open(dbPath));
    }

    // The order of these members matters: the path is built from the folder, and the store is
    // destroyed first, before the folder it has a file in.
    TempDir tmp;
    std::string dbPath = tmp / "settings.db";
    SettingsStore store;
};

TEST_F(StoreTest, StoredTextConvertsOnRead) {
    struct Case {
        std::string text;
        bool asBool;
        int asInt;
        float asFloat;
    };
    // A boolean is true only for exactly "true" or "1". Numbers are read from the start of the
    // text as far as they go: "1e3" is 1 as an integer, which stops at the 'e', but 1000 as a
    // float. Integers out of range are clamped to the nearest limit.
    const Case cases[] = {
        {"true", true, 0, 0},
        {"1", true, 1, 1},
        {"TRUE", false, 0, 0},
        {"false", false, 0, 0},
        {"0", false, 0, 0},
        {"", false, 0, 0},
        {"abc", false, 0, 0},
        {"12abc", false, 12, 12},
        {" 42", false, 42, 42},
        {"+5", false, 5, 5},
        {"-3.75", false, -3, -3.75f},
        {"1e3", false, 1, 1000},
        {"99999999999", false, INT_MAX, 1e11f},
        {"-99999999999999999999999", false, INT_MIN, -1e23f},
    };
    for (bool fromDatabase : {false, true}) {
        for (size_t i = 0; i < std::size(cases); ++i) store.setString("k" + std::to_string(i), cases[i].text);
        if (fromDatabase) reopen();
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            const std::string key = "k" + std::to_string(i);
            SCOPED_TRACE("\"" + c.text + "\"" + (fromDatabase ? " from the database" : " pending"));
            // The defaults differ from the expected results on purpose: text that is present but
            // not a number must read as 0 or false and not fall back to the default.
            EXPECT_EQ(store.getString(key, "x"), c.text);
            EXPECT_EQ(store.getBool(key, true), c.asBool);
            EXPECT_EQ(store.getInt(key, 77), c.asInt);
            EXPECT_FLOAT_EQ(store.getFloat(key, 7.5f), c.asFloat);
        }
    }
}

TEST_F(StoreTest, TypedValuesRoundTrip) {
    for (bool fromDatabase : {false, true}) {
        SCOPED_TRACE(fromDatabase ? "from the database" : "pending");
        store.setBool("b_on", true);
        store.setBool("b_off", false);
        store.setInt("i_min", INT_MIN);
        store.setInt("i_max", INT_MAX);
        store.setFloat("f_tenth", 0.1f);
        store.setFloat("f_tiny", 1.5e-7f);
        store.setFloat("f_neg", -1234.5f);
        // Quotes and SQL inside a value must come back as ordinary text and leave the table
        // intact.
        store.setString("s_sql", "it's'; DROP TABLE settings; --");
        store.setString("s_utf8", "音乐 ✓");
        if (fromDatabase) reopen();
        EXPECT_TRUE(store.getBool("b_on"));
        // The default is the opposite of the stored value, so a lost key would show.
        EXPECT_FALSE(store.getBool("b_off", true));
        EXPECT_EQ(store.getString("b_on"), "true");
        EXPECT_EQ(store.getInt("i_min"), INT_MIN);
        EXPECT_EQ(store.getInt("i_max"), INT_MAX);
        EXPECT_EQ(store.getFloat("f_tenth"), 0.1f);  // exactly the float that was set
        EXPECT_EQ(store.getString("f_tenth"), "0.1");
        EXPECT_EQ(store.getFloat("f_tiny"), 1.5e-7f);
        EXPECT_EQ(store.getFloat("f_neg"), -1234.5f);
        EXPECT_EQ(store.getString("s_sql"), "it's'; DROP TABLE settings; --");
        EXPECT_EQ(store.getString("s_utf8"), "音乐 ✓");
    }
}

TEST_F(StoreTest, MissingKeysReadTheirDefaults) {
    EXPECT_TRUE(store.getBool("none", true));
    EXPECT_EQ(store.getInt("none", -9), -9);
    EXPECT_EQ(store.getFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("none", "d"), "d");
    // Asking for a missing key with a default must not store that default.
    EXPECT_FALSE(store.has("none"));
    EXPECT_TRUE(store.all().empty());
}

TEST_F(StoreTest, ReadsSeeSetsBeforeFlush) {
    store.setInt("level", 3);
    store.flush();
    store.setInt("level", 4);
    store.setString("b", "new");
    EXPECT_EQ(store.getInt("level"), 4);
    EXPECT_TRUE(store.has("b"));
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Pending and flushed values are merged into one list sorted by key, with the pending 4 hiding
    // the flushed 3.
    EXPECT_EQ(store.all(), (Pairs{{"b", "new"}, {"level", "4"}}));

    Peer peer(dbPath);  // the file still holds the flushed value only
    EXPECT_EQ(peer.value("SELECT value FROM settings WHERE key = 'level'"), "3");
    EXPECT_EQ(peer.value("SELECT value FROM settings WHERE key = 'b'"), "(none)");
    store.flush();
    EXPECT_EQ(peer.value("SELECT value FROM settings WHERE key = 'level'"), "4");
}

TEST_F(StoreTest, CloseKeepsFlushedAndDropsUnflushed) {
    store.setInt("kept", 1);
    store.setString("also", "yes");
    store.flush();
    store.flush();  // nothing pending
    store.setInt("kept", 2);
    store.setInt("dropped", 3);
    store.close();
    ASSERT_TRUE(store.open(dbPath));
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The change to 2 was still pending at the close, so the flushed 1 comes back.
    EXPECT_EQ(store.all(), (Pairs{{"also", "yes"}, {"kept", "1"}}));
    EXPECT_FALSE(store.has("dropped"));
}

TEST_F(StoreTest, PragmasAreSetOnEveryOpen) {
    // The first round covers a newly created file and the second one that already exists. The
    // journal mode is stored in the file, so the peer can see it as well.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        store.setInt("x", round);
        store.flush();
        EXPECT_EQ(Peer(dbPath).value("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(store.pragma("journal_mode"), "wal");
        EXPECT_EQ(store.pragma("synchronous"), "1");  // per connection, so only the store's own shows it
        store.close();
        ASSERT_TRUE(store.open(dbPath));
    }
    EXPECT_EQ(store.pragma("synchronous; DROP TABLE settings"), "");
}

// Files an earlier run might leave behind that the store cannot use.
void writeGarbage(const std::string& path) {
    // Lacks the header that SQLite expects at the start of a database.
    std::ofstream(path, std::ios::binary) << std::string(3000, '\x5a');
}

void writeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // A valid database whose settings table has neither a key nor a value column, so it fails only
    // when the table is used.
    sqlite3_exec(db, "CREATE TABLE settings(name TEXT, other INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST_F(StoreTest, DamagedDatabaseIsSetAsideOnce) {
    store.close();
    struct Case {
        const char* what;
        void (*make)(const std::string&);
        std::string aside;
    };
    // The order matters: the first case leaves its ".damaged" file behind, which forces the second
    // to take the next name.
    const Case cases[] = {
        {"garbage bytes", writeGarbage, dbPath + ".damaged"},
        {"foreign table", writeForeignDatabase, dbPath + ".damaged2"},  // the first name is taken
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dbPath);
        c.make(dbPath);
        const std::string damaged = readFile(dbPath);
        {
            engine::LogCapture log;
            EXPECT_TRUE(store.open(dbPath));
            // One line tells of the renaming. The count is checked again after the reopen, when
            // the replacement must open without another message.
            EXPECT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.contains(c.aside));
            EXPECT_TRUE(store.all().empty());
            store.setInt("fresh", 5);
            store.flush();
            reopen();
            EXPECT_EQ(store.getInt("fresh"), 5);
            EXPECT_EQ(log.lines().size(), 1u);
        }
        // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
        EXPECT_TRUE(readFile(c.aside) == damaged) << "the damaged file is kept as it was";
        store.close();
    }
}

TEST_F(StoreTest, LockedDatabaseIsNotSetAside) {
    store.setInt("kept", 1);
    store.flush();
    store.close();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &holder), SQLITE_OK);
    // In WAL mode an exclusive transaction would still let others read, so the file is first
    // switched to a rollback journal. That switch needs the file to itself, hence the close above.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    store.setBusyTimeoutMs(1);  // the lock is held for the whole check: no need to wait a second
    {
        engine::LogCapture log;
        EXPECT_FALSE(store.open(dbPath));  // waits out the busy timeout, then works in memory
        EXPECT_EQ(log.lines().size(), 1u);
        // A locked file is healthy and may be in use elsewhere; renaming it would lose its values,
        // which the last lines show are still there.
        EXPECT_FALSE(std::filesystem::exists(dbPath + ".damaged"));
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_TRUE(store.open(dbPath));
    EXPECT_EQ(store.getInt("kept"), 1);
}

TEST_F(StoreTest, UnopenableDatabaseKeepsValuesInMemory) {
    tmp.write("plain.txt", "a file, not a folder");
    engine::LogCapture log;
    // The path uses a plain file as a folder, so no database can be opened or created there.
    EXPECT_FALSE(store.open(tmp / "plain.txt/settings.db"));
    EXPECT_EQ(log.lines().size(), 1u);
    store.setInt("a", 1);
    // With no file to write to, a flush must still keep the value readable.
    store.flush();
    store.setString("b", "two");
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(store.getString("b"), "two");
    EXPECT_EQ(store.all().size(), 2u);
    EXPECT_EQ(store.pragma("synchronous"), "");
}

TEST(StoreInstanceTest, OpensInTheWritableFolderOnFirstUse) {
    TempDir tmp;
    SettingsStore& store = SettingsStore::instance();
    // The instance is shared by the whole process, so it is closed first: the folder set next
    // takes effect only when the store opens again, which the first setInt does by itself.
    store.close();
    engine::Files::instance().setWritablePath(tmp / "data");
    store.setInt("first", 1);
    store.flush();
    EXPECT_EQ(store.path(), tmp / "data/settings.db");
    EXPECT_EQ(Peer(store.path()).value("SELECT value FROM settings WHERE key = 'first'"), "1");
    // Closed before the temporary folder goes away, and the writable path is put back for later
    // tests.
    store.close();
    engine::Files::instance().reset();
}

}  // namespace
