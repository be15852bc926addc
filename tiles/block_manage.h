#pragma once
// Per-song chart records for the play layer: each song's entry counts, long flags and its speed,
// built once from the loaded song database; and the random lane choice of the tile rows.

#include <array>
#include <functional>
#include <vector>

#include "tiles/song_database.h"

namespace tiles {

// Seconds for the field to scroll by one row, song 1 first.
inline constexpr std::array<float, kSongCount> kSongSpeeds = {
    0.2984496f,  0.48969072f, 0.24260356f, 0.22979797f, 0.22807017f, 0.24285714f, 0.19917013f, 0.2486631f,
    0.33255813f, 0.42937854f, 0.21674877f, 0.21040724f, 0.22797927f, 0.18237083f, 0.27586207f, 0.27586207f};

// One song's record: the chart entries' `number` and `isLong` values in chart order, and its speed.
struct MusicInfo {
    std::vector<int> number;
    std::vector<bool> isLong;
    float speed = 0;
};

// Records for the sixteen songs from their charts (missing charts give empty lists).
std::vector<MusicInfo> buildMusicInfo(const std::vector<SongChart>& songs);

class BlockManage {
  public:
    // Built on the first call from DateBaseLevel's lists, which must be loaded by then; later
    // reloads of the database do not reach it.
    static BlockManage* getInstance();
    void init();

    const MusicInfo& getMusicInfo(int song) const;  // song 1..16
    const std::vector<MusicInfo>& records() const { return records_; }

  private:
    BlockManage() = default;
    std::vector<MusicInfo> records_;
};

// A source of non-negative random integers (engine::Random::next in play, a script in tests).
using LaneDraw = std::function<long()>;

// A lane 0..3 other than previousLane: draw mod 4, drawn again while it equals previousLane.
int chooseLane(int previousLane, const LaneDraw& draw);

}  // namespace tiles
