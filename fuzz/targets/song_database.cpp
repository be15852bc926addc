#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "fuzz/targets/targets.h"
#include "tests/support/temp_dir.h"
#include "tiles/song_database.h"

namespace fuzz {

int fuzzSongDatabase(const uint8_t* data, size_t size) {
    static TempDir dir;
    engine::LogCapture quiet;
    engine::Files::instance().setWritablePath(dir.path());
    const std::string path = dir / tiles::kSongDatabase;
    // A journal left by the previous input would be replayed into this one.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::remove((path + suffix).c_str());
    check(tiles::writeWholeFile(path, std::vector<unsigned char>(data, data + size)),
          "the database is written");

    auto* songs = tiles::DateBaseLevel::getInstance();
    songs->copyResource();  // the copy exists, so this reloads it
    check(songs->songs().size() == static_cast<size_t>(tiles::kSongCount), "always sixteen lists");
    check(!songs->isOpen(), "no connection stays open after a load");
    return 0;
}

}  // namespace fuzz
