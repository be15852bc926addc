#include "tiles/field_plan.h"

#include <algorithm>

namespace tiles {

FieldPlan planField(const MusicInfo& song, const LaneDraw& draw) {
    FieldPlan plan;
    int previous = kBeginLane;
    int row = kFirstChartRow;
    size_t entries = std::min(song.number.size(), song.isLong.size());
    for (size_t n = 0; n < entries; ++n) {
        int count = song.number[n];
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
