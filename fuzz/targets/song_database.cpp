#include <sqlite3.h>

#include <vector>

#include "engine/base/log.h"
#include "fuzz/targets/targets.h"
#include "tiles/block_manage.h"
#include "tiles/field_plan.h"
#include "tiles/song_database.h"

namespace fuzz {
namespace {

// The reader alone: the bytes opened in memory (no file per input) and read as the tiles game reads
// its copy.
std::vector<tiles::SongChart> readChecked(const uint8_t* data, size_t size) {
    sqlite3* db = tiles::openDatabaseBytes(data, size);
    std::vector<tiles::SongChart> songs;
    bool usable = tiles::readSongDatabase(db, songs);
    sqlite3_close(db);
    check(songs.size() == static_cast<size_t>(tiles::kSongCount), "always sixteen lists");
    bool anyChart = false;
    for (const tiles::SongChart& list : songs) anyChart = anyChart || !list.empty();
    check(usable || !anyChart, "charts only from a usable database");
    return songs;
}

}  // namespace

int fuzzSongDatabase(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    readChecked(data, size);
    return 0;
}

int fuzzSongFields(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    std::vector<tiles::SongChart> songs = readChecked(data, size);
    // Every chart as the play screen would lay it out: nothing at all unless it can be played.
    long draws = 0;
    bool everyPlayable = true;
    for (const tiles::MusicInfo& chart : tiles::buildMusicInfo(songs)) {
        tiles::FieldPlan plan = tiles::planField(chart, [&draws] { return draws++; });
        bool playable = tiles::checkChart(chart) == tiles::ChartCheck::Playable;
        everyPlayable = everyPlayable && playable;
        check(playable != plan.tiles.empty(), "a playable chart lays out tiles, any other none");
        check(plan.endRow <= tiles::kFirstChartRow + tiles::kMaxChartRows, "a bounded field");
    }
    // The stored copy is kept only when the selection can start every song from it.
    sqlite3* db = tiles::openDatabaseBytes(data, size);
    check(tiles::songDatabaseComplete(db) == everyPlayable,
          "a copy is complete exactly when every chart plays");
    sqlite3_close(db);
    return 0;
}

}  // namespace fuzz
