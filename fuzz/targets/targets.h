#pragma once
// The fuzz targets as plain functions: the libFuzzer programs call them, and so does the corpus
// replay in the normal test suite. Each returns 0; a broken invariant aborts with a message.

#include <cstddef>
#include <cstdint>

namespace fuzz {

// A layout document: parsed, and when it loads, run on the stage for a frame, drawn and dumped.
int fuzzLayout(const uint8_t* data, size_t size);
// A settings text: set, read back as every type before and after a flush; also used as a key.
int fuzzSettings(const uint8_t* data, size_t size);
// Byte 0 picks the board size, byte 1 the level, the rest is a sliding puzzle level file.
int fuzzSlideLevel(const uint8_t* data, size_t size);
// A whole song database file, opened in memory and read as the tiles game reads its copy, then every
// chart laid out as a field.
// Byte 0 marks a run as saved, then the stored level and score texts split by a NUL: the endgame run
// restore of the falling blocks game.
int fuzzEndgameRun(const uint8_t* data, size_t size);
// A whole song database file, read as the tiles game reads its copy in the writable folder.
int fuzzSongDatabase(const uint8_t* data, size_t size);
// Byte 0 picks the song (bit 7: play it), then chart entries of 5 bytes (flags, bit 0 long, bit 7 last; the
// row count as a little-endian int32), then touch points of 2 bytes: the entries laid out as a field and,
// when asked and the chart is short, played for a few frames with those touches.
int fuzzChartField(const uint8_t* data, size_t size);
// 100 four-byte cell values of a saved star board, restored as the endless game restores it.
int fuzzStarSave(const uint8_t* data, size_t size);

// Byte 0 picks the grid size, the rest is a connect dots pair string, parsed and played on a board.
int fuzzDotsPairs(const uint8_t* data, size_t size);
// Byte 0 picks the grid size, then a pair string up to '|', then touch points through cells played on
// the connect dots board, whose path pieces must mirror its cell records after every event.
int fuzzDotsStrokes(const uint8_t* data, size_t size);

// An automation script or a recorded session, read as the runner reads one before it plays: every
// line reads alone as it does in the script, every number accepted is finite and in reach, a header
// written out reads back the same, and a refused script plays nothing.
int fuzzAutomationScript(const uint8_t* data, size_t size);

// Aborts with `what` unless ok.
void check(bool ok, const char* what);

}  // namespace fuzz
