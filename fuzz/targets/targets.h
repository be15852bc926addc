#pragma once
// The fuzz targets as plain functions: the libFuzzer programs call them, and so does the corpus
// replay in the normal test suite. Each returns 0; a broken invariant aborts with a message.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A layout document, parsed, and the tree that loads dumped.
int fuzzLayout(const uint8_t* data, size_t size);
// A layout document: parsed, and when it loads, run on the stage for a frame, touched, drawn and dumped.
int fuzzLayoutStage(const uint8_t* data, size_t size);
// The size table of an asset tree, up to the first NUL, then the bytes of one picture: the picture's
// size as nodes take it, from its header or else from the table.
int fuzzPictureSize(const uint8_t* data, size_t size);
// Stored values written over a played settings store, then the tour of every screen on it: records of
// a key byte (an index into the played store's keys), a length byte (255: deleted, 254: NULL) and
// that many bytes of text.
int fuzzStoreScreens(const uint8_t* data, size_t size);
// A settings text: set, read back as every type before and after a flush and through the clamped
// integer reader (bytes 0 and 1 give its range); also used as a key.
int fuzzSettings(const uint8_t* data, size_t size);
// Byte 0 picks the board size, byte 1 the level, the rest is a sliding puzzle level file.
int fuzzSlideLevel(const uint8_t* data, size_t size);
// Byte 0 marks a run as saved, then the stored level and score texts split by a NUL: the endgame run
// restore of the falling blocks game.
int fuzzEndgameRun(const uint8_t* data, size_t size);
// A whole song database file, read as the tiles game reads its copy in the writable folder.
int fuzzSongDatabase(const uint8_t* data, size_t size);
// The same, then every chart laid out as the play screen lays it out, and the copy judged complete
// exactly when every song can start from it.
int fuzzSongFields(const uint8_t* data, size_t size);
// Byte 0 picks the song (bit 7: play it), then chart entries of 5 bytes (flags, bit 0 long, bit 7 last; the
// row count as a little-endian int32), then touch points of 2 bytes: the entries checked and laid out as a
// field.
int fuzzChartField(const uint8_t* data, size_t size);
// The same input: a chart that cannot be played starts no run; a short one, when asked, is played for a
// few frames with those touches.
int fuzzChartPlay(const uint8_t* data, size_t size);
// 100 four-byte cell values of a saved star board, restored by the plain board reader.
int fuzzStarSave(const uint8_t* data, size_t size);
// The same cells stored as a saved endless game and continued on the stage; bytes after them are taps.
int fuzzStarSaveScreen(const uint8_t* data, size_t size);

// Byte 0 picks the grid size, the rest is a connect dots pair string, parsed and played on a board.
int fuzzDotsPairs(const uint8_t* data, size_t size);
// Byte 0 picks the grid size, then a pair string up to '|', then touch points through cells played on
// the connect dots board, whose path pieces must mirror its cell records after every event.
int fuzzDotsStrokes(const uint8_t* data, size_t size);
// The same input played on the connect dots play layer through the stage: byte 0 picks the size of
// level 1, whose stored string is the pair string; the layer's sprites must mirror its records.
int fuzzDotsScreen(const uint8_t* data, size_t size);
// Bytes 0 and 1 pick a block and a slot, the rest is that level's stored pair string, read as the play
// layer reads it (a damaged one falls back to the built-in level).
int fuzzDotsLevel(const uint8_t* data, size_t size);

// An automation script or a recorded session, read as the runner reads one before it plays: every
// line reads alone as it does in the script, every number accepted is finite and in reach, a header
// written out reads back the same, and a refused script plays nothing.
int fuzzAutomationScript(const uint8_t* data, size_t size);

// Aborts with `what` unless ok.
void check(bool ok, const char* what);
// A folder for the files targets write per input, kept for the process.
const std::string& scratchFolder();

}  // namespace fuzz
