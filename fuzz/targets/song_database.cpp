#include <sqlite3.h>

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
    std::vector<tiles::SongChart> songs;
    bool usable = tiles::readSongDatabase(db, songs);
    sqlite3_close(db);
    check(songs.size() == static_cast<size_t>(tiles::kSongCount), "always sixteen lists");
    bool anyChart = false;
    for (const tiles::SongChart& list : songs) anyChart = anyChart || !list.empty();
    check(usable || !anyChart, "charts only from a usable database");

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
