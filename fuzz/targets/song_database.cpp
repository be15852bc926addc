#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "fuzz/targets/targets.h"
#include "tiles/block_manage.h"
#include "tiles/field_plan.h"
#include "tiles/song_database.h"

namespace fuzz {

int fuzzSongDatabase(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    // In memory: the same reader as on the writable copy, without a file per input.
    sqlite3* db = tiles::openDatabaseBytes(std::vector<unsigned char>(data, data + size));
    bool usable = tiles::songDatabaseUsable(db);
    std::vector<tiles::SongChart> songs;
    int failed = tiles::readSongTables(songs, [db](const std::string& table, tiles::SongChart& list) {
        return db && tiles::readChartTable(db, table, list);
    });
    sqlite3_close(db);
    check(songs.size() == static_cast<size_t>(tiles::kSongCount), "always sixteen lists");
    check(!usable || failed < tiles::kSongCount, "a usable database has a song table");

    // Every chart as the play layer would lay it out: nothing at all unless it can be played.
    long draws = 0;
    for (const tiles::MusicInfo& chart : tiles::buildMusicInfo(songs)) {
        tiles::FieldPlan plan = tiles::planField(chart, [&draws] { return draws++; });
        bool playable = tiles::checkChart(chart) == tiles::ChartCheck::Playable;
        check(playable != plan.tiles.empty(), "a playable chart lays out tiles, any other none");
        check(plan.endRow <= tiles::kFirstChartRow + tiles::kMaxChartRows, "a bounded field");
    }
    return 0;
}

}  // namespace fuzz
