#pragma once
// State of the falling blocks game that spans the piece, the board and the play scene. Everything
// runs on the engine's main thread, so plain globals serve; resetGlobals() gives the program-start
// values back (tests and headless set-ups call it between runs).

#include <vector>

namespace blocks {

extern int selectGameType;        // 0 classic, 1 level, 2 endgame, 3 timed
extern std::vector<int> g_array;  // colour queue: entry 0 the falling piece, 1..3 the previews
extern bool isBigBlockCreate;     // the board is about to make the falling piece
extern bool isClear;              // the last lock removed rows, or an undo just happened
extern bool isFH;                 // the next new piece does not advance the type sequence
extern bool isWin;                // a level was just won
extern bool isLongTounch;         // a move or down button is held
extern int NowSpecicalBlocks;     // special cells removed so far in this game
extern int parsentMaxRow;         // the lowest empty row after the last lock (20 at start)
extern bool g_isSetSound;         // sound effects on
extern bool g_isSetMusic;         // music on
extern int canju_level;           // endgame level being played
extern int manda_level;           // timed-mode layout being played
extern int manda_whGame;          // timed-mode group 1..5
extern int reviveNum;             // revive offers left (2)

void resetGlobals();  // back to the values at program start

}  // namespace blocks
