#pragma once
// Where a song's chart puts its tiles on the field, without any node: rows counted from the bottom
// (row 0 the start bar, row 1 the begin tile, the chart from row 2), lanes 0..3 from the left.

#include <vector>

#include "tiles/block_manage.h"

namespace tiles {

inline constexpr float kFieldWidth = 540;
inline constexpr float kFieldHeight = 960;
inline constexpr float kLaneWidth = kFieldWidth / 4;   // W
inline constexpr float kRowHeight = kFieldHeight / 4;  // H
inline constexpr int kBeginLane = 1;                   // the begin tile's lane, the first previous lane
inline constexpr int kFirstChartRow = 2;
inline constexpr double kTickSeconds = 0.018;
// What a chart may ask for: every entry 0..kMaxEntryRows rows (0 builds nothing), the whole song at
// most kMaxChartRows.
// The longest shipped song has under 400 rows and no entry over 16.
inline constexpr int kMaxEntryRows = 64;
inline constexpr int kMaxChartRows = 4096;

// One black tile of the chart: an ordinary row, or a long tile spanning `rows` rows from `row`.
struct PlannedTile {
    int row = 0;
    int rows = 1;
    int lane = 0;
    bool isLong = false;
};

struct FieldPlan {
    std::vector<PlannedTile> tiles;  // in building order
    int endRow = kFirstChartRow;     // first row after the chart; the chart length is endRow · H
};

// Whether a run can be played from a chart: a chart without entries or rows has nothing to play, and
// one whose lists disagree in length or that asks for rows outside the bounds above is damaged.
enum class ChartCheck { Playable, Empty, Damaged };
ChartCheck checkChart(const MusicInfo& song);

// Lays out a song's chart: each long entry one tile, each ordinary entry one tile per row, every
// tile in a lane other than the one before it (the first one other than the begin tile's). A chart
// that is not playable lays out nothing.
FieldPlan planField(const MusicInfo& song, const LaneDraw& draw);

// How far the field scrolls in one tick at the song's speed.
inline double scrollStep(float secondsPerRow, float rowHeight = kRowHeight) {
    return rowHeight * kTickSeconds / secondsPerRow;
}

}  // namespace tiles
