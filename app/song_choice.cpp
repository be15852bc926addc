/*
 * Reads the saved song number back within range and turns a number into its track path.
 */
#include "app/song_choice.h"

#include <cstdio>

#include "app/counters.h"

namespace app {

int storedSongChoice() {
    return readStoredInt(kSongChoiceKey, 1, kSongCount, 1);
}

std::string songTrack(int song) {
    char path[32];
    std::snprintf(path, sizeof path, "audio/song%d.mp3", song);
    return path;
}

}  // namespace app
