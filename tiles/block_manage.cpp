/*
 * Turns the loaded song lists into one record per song, serves them by song number from 1, and
 * picks lanes for tiles. The records are built once, when getInstance() is first called.
 */
#include "tiles/block_manage.h"

namespace tiles {

std::vector<MusicInfo> buildMusicInfo(const std::vector<SongChart>& songs) {
    std::vector<MusicInfo> records(kSongCount);
    for (int k = 0; k < kSongCount; ++k) {
        MusicInfo& r = records[k];
        r.speed = kSongSpeeds[k];
        // A song with no list keeps its speed and has empty isLong and number lists.
        if (k >= static_cast<int>(songs.size())) continue;
        for (const BlockData& e : songs[k]) r.isLong.push_back(e.isLong);
        for (const BlockData& e : songs[k]) r.number.push_back(e.number);
    }
    return records;
}

BlockManage* BlockManage::getInstance() {
    static BlockManage* instance = [] {
        auto* m = new BlockManage();  // lives until the process ends
        m->init();
        return m;
    }();
    return instance;
}

void BlockManage::init() {
    records_ = buildMusicInfo(DateBaseLevel::getInstance()->songs());
}

const MusicInfo& BlockManage::getMusicInfo(int song) const {
    // Static, so the reference returned for a number out of range stays valid.
    static const MusicInfo kNone;
    if (song < 1 || song > static_cast<int>(records_.size())) return kNone;
    return records_[song - 1];
}

int chooseLane(int previousLane, const LaneDraw& draw) {
    int lane;
    // Draws again until the lane changes, so the source must in time give another one. A draw of
    // -3 leaves -3, which becomes lane 1.
    do {
        lane = static_cast<int>(draw() % 4);
        if (lane < 0) lane += 4;  // a draw source that is not lrand48-like
    } while (lane == previousLane);
    return lane;
}

}  // namespace tiles
