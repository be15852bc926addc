#include "tiles/field_plan.h"

#include <algorithm>

namespace tiles {

ChartCheck checkChart(const MusicInfo& song) {
    if (song.number.size() != song.isLong.size()) return ChartCheck::Damaged;
    if (song.number.empty()) return ChartCheck::Empty;
    int rows = 0;
    for (int count : song.number) {
        if (count < 0 || count > kMaxEntryRows) return ChartCheck::Damaged;
        rows += count;  // never past kMaxChartRows + kMaxEntryRows, so it cannot overflow
        if (rows > kMaxChartRows) return ChartCheck::Damaged;
    }
    // Entries of 0 rows build nothing; a chart of nothing but those has nothing to play.
    return rows == 0 ? ChartCheck::Empty : ChartCheck::Playable;
}

FieldPlan planField(const MusicInfo& song, const LaneDraw& draw) {
    FieldPlan plan;
    if (checkChart(song) != ChartCheck::Playable) return plan;
    int previous = kBeginLane;
    int row = kFirstChartRow;
    size_t entries = std::min(song.number.size(), song.isLong.size());
    for (size_t n = 0; n < entries; ++n) {
        int count = song.number[n];
        if (count == 0) continue;  // no rows, no tile
        if (song.isLong[n]) {
            previous = chooseLane(previous, draw);
            plan.tiles.push_back({row, count, previous, true});
        } else {
            for (int k = 0; k < count; ++k) {
                previous = chooseLane(previous, draw);
                plan.tiles.push_back({row + k, 1, previous, false});
            }
        }
        row += count;
    }
    plan.endRow = row;
    return plan;
}

}  // namespace tiles
