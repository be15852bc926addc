#pragma once
// The song the player last chose in the music tiles game: the hall plays it, the song selection
// centres it and the result's replay starts it again.

#include <string>

namespace app {

inline constexpr const char* kSongChoiceKey = "last_select_music_index";
inline constexpr int kSongCount = 16;

// The stored choice read within 1..16 (a damaged value reads as song 1 and is repaired).
int storedSongChoice();
// The track of song 1..16.
std::string songTrack(int song);

}  // namespace app
