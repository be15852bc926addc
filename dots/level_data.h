#pragma once
// The connect dots level data: the globals naming the current level, the level keys of the settings
// store, the built-in pair strings, the seeding of the store on the first opening, and the parser
// that turns a pair string into dot pairs.
//
// A pair string lists the dot pairs of one level: "a,b;c,d;…", each number a cell index of the
// grid (row-major from the top left) written with one or two digits, pair p getting colour p.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dots {

constexpr int kSizes = 5;           // grids 5×5 … 9×9
constexpr int kMinGrid = 5;         // N of the smallest grid
constexpr int kMaxGrid = 9;         // N of the largest grid
constexpr int kLevelsPerSize = 80;  // levels 1 … 80 of each size
constexpr int kKinds = 4;           // blocks of 20 levels
constexpr int kSlotsPerKind = 100;  // slots 1 … 100 of a block, 20 per size
constexpr int kMaxPairs = 9;        // one dot picture per colour 0 … 8
constexpr int kMaxPairText = 53;    // the longest well-formed string: nine pairs of two-digit cells

// Level selection globals, shared by the screens and the play layer; all start at 0.
extern int whichGame;     // grid size: 0 = 5×5 … 4 = 9×9
extern int persentLevel;  // level number within the size, 1 … 80
extern int kindIndex;     // block of 20 levels: (persentLevel − 1) / 20
extern int sectionIndex;  // slot 1 … 100; also selects the grid size

// Puts the four globals back to 0, as at the start of the app; for tests.
void resetLevelGlobals();

// Sets kindIndex and sectionIndex for level 1 … 80 of a size; a level outside that range changes
// nothing, so "next" after the last level stays on the last level's board.
void changeIndex(int whichGame, int level);

// N of the grid of a slot: 5 for slots 1–20 … 9 for 81–100; slots outside 1 … 100 give 5.
int gridSizeOfSection(int sectionIndex);

// "level%d_%d" of a block and a slot, e.g. "level0_1", "level3_100".
std::string levelKey(int kindIndex, int sectionIndex);

// The built-in pair string of a block (0 … 3) and slot (1 … 100); empty outside that range.
std::string_view builtInLevel(int kindIndex, int sectionIndex);

// The built-in pair string of level 1 … 80 of a size (0 … 4); empty outside that range.
std::string_view builtInLevelOf(int whichGame, int level);

// The two cells of one dot pair.
using Pair = std::array<int, 2>;

// The pairs of a pair string for an N × N grid. Empty for the empty string, and for any string that
// is malformed, longer than kMaxPairs pairs, names a cell outside the grid or repeats a cell; the
// latter cases write one log line, so a damaged store never indexes past the grid.
std::vector<Pair> parsePairs(std::string_view text, int n);

// The pairs of the level in block `kindIndex`, slot `sectionIndex`, from its stored pair string. A
// stored string that gives no pairs (missing, empty or damaged) would open a grid that can never be
// won, so the slot's built-in string is played instead; `repaired` then says so, with one log line.
struct StoredLevel {
    std::vector<Pair> pairs;
    bool repaired = false;  // the stored string was not played: store the built-in one back
};
StoredLevel readStoredLevel(std::string_view stored, int kindIndex, int sectionIndex);
// The level's pairs as the play layer reads them from the settings store (readStoredLevel), a
// repaired string written back.
std::vector<Pair> readLevelPairs(int kindIndex, int sectionIndex);

// Seeds the settings store with every level string the first time the game opens. Has no state; the
// size-choice screen makes a temporary one each time it is built.
class CMydata {
  public:
    // Sets "isSoundOn" = true, then every level key, then "isHaveSaveFileXml" = true, flushing after
    // each, so a process killed midway seeds again on the next opening. Does nothing once
    // "isHaveSaveFileXml" is true.
    void isHaveSaveFile();
};

}  // namespace dots
