/*
 * Checks that the song database holds what the charts say and that writing it is reproducible.
 * Charts are parsed from text or from the sixteen chart files, written with writeSongDatabase(),
 * read back one table per song and compared entry by entry. The same comparison is then made on
 * the database in the asset tree and on the lists the game's own loader returns.
 */
#include "tools/songdb/song_db_writer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/files/files.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/sound_files.h"
#include "tiles/song_database.h"

namespace {

using tools::Chart;

std::vector<Chart> committedCharts() {
    std::vector<Chart> charts(16);
    for (int song = 1; song <= 16; ++song) {
        std::string error,
            path = std::string(BRISKO_SOURCE_DIR) + "/assets/charts/song_" + std::to_string(song) + ".txt";
        EXPECT_TRUE(tools::loadChart(path, charts[song - 1], error)) << error;
    }
    return charts;
}

// The database's lists must be the charts' entries, in chart order.
void expectMatchesCharts(const std::vector<tiles::SongChart>& lists, const std::vector<Chart>& charts) {
    // Sizes are asserted before the loops, which index both lists by the same position.
    ASSERT_EQ(lists.size(), charts.size());
    for (size_t s = 0; s < charts.size(); ++s) {
        ASSERT_EQ(lists[s].size(), charts[s].entries.size()) << "song " << s + 1;
        for (size_t i = 0; i < lists[s].size(); ++i) {
            EXPECT_EQ(lists[s][i].isLong, charts[s].entries[i].isLong) << "song " << s + 1 << " entry " << i;
            EXPECT_EQ(lists[s][i].number, charts[s].entries[i].rows) << "song " << s + 1 << " entry " << i;
        }
    }
}

// Tables are named music_1 upward, and song n goes to lists[n - 1]. Opening read-only makes a
// missing file an error instead of creating an empty database.
std::vector<tiles::SongChart> readTables(const std::string& path, int count) {
    std::vector<tiles::SongChart> lists(count);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (int n = 1; n <= count; ++n)
        EXPECT_TRUE(tiles::readChartTable(db, "music_" + std::to_string(n), lists[n - 1])) << n;
    sqlite3_close(db);
    return lists;
}

// Chart a has an ordinary entry whose number is 2, for its two notes, and a long one whose number
// is 3; together they match the 5 rows of its accompaniment.
TEST(SongDatabaseBuilder, SameChartsGiveTheSameBytes) {
    Chart a, b;
    std::string error;
    ASSERT_TRUE(tools::parseChart("title A\nspeed 0.5\nn C4 D4\nL 3 E4\na C3:5\n", a, error)) << error;
    ASSERT_TRUE(tools::parseChart("title B\nspeed 0.5\nL 2 G4\na G2:2\n", b, error)) << error;
    TempDir dir;
    ASSERT_TRUE(tools::writeSongDatabase(dir / "one.db", {a, b}, error)) << error;
    ASSERT_TRUE(tools::writeSongDatabase(dir / "two.db", {a, b}, error)) << error;
    EXPECT_EQ(sound_files::readBytes(dir / "one.db"), sound_files::readBytes(dir / "two.db"));
    expectMatchesCharts(readTables(dir / "one.db", 2), {a, b});

    // Writing over an old file starts afresh.
    ASSERT_TRUE(tools::writeSongDatabase(dir / "one.db", {b}, error)) << error;
    expectMatchesCharts(readTables(dir / "one.db", 1), {b});
}

TEST(BuiltSongDatabase, HoldsTheSixteenChartsAndIsReproducible) {
    const std::string built = std::string(BRISKO_ASSET_ROOT) + "/levelInfo.db";
    std::vector<Chart> charts = committedCharts();
    ASSERT_FALSE(sound_files::readBytes(built).empty()) << built;
    expectMatchesCharts(readTables(built, 16), charts);

    TempDir dir;
    std::string error;
    ASSERT_TRUE(tools::writeSongDatabase(dir / "again.db", charts, error)) << error;
    // Equal bytes also tie the built file to the charts as they stand: a chart edited without
    // rebuilding the database fails here.
    EXPECT_EQ(sound_files::readBytes(dir / "again.db"), sound_files::readBytes(built));
}

TEST(BuiltSongDatabase, LoadsIntoTheGameThroughItsWritableCopy) {
    TempDir writable;
    // Files is one instance for the whole process, so it is reset before the two roots are set and
    // again after the copy, while the temporary directory still exists.
    engine::Files::instance().reset();
    engine::Files::instance().setAssetRoot(BRISKO_ASSET_ROOT);
    engine::Files::instance().setWritablePath(writable.path());
    tiles::DateBaseLevel::getInstance()->copyResource();
    engine::Files::instance().reset();
    expectMatchesCharts(tiles::DateBaseLevel::getInstance()->songs(), committedCharts());
}

}  // namespace
