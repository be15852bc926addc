/*
 * Gives each shared game variable its start value; resetGlobals() assigns the same values again.
 * The two lists must stay in step, so a changed initialiser or a new global needs the matching
 * line in the reset.
 */
#include "blocks/elsfk_globals.h"

namespace blocks {

int selectGameType = 0;
std::vector<int> g_array;
bool isBigBlockCreate = false;
bool isClear = false;
bool isFH = false;
bool isWin = false;
bool isLongTounch = false;
int NowSpecicalBlocks = 0;
int parsentMaxRow = 20;
bool g_isSetSound = true;
bool g_isSetMusic = true;
int canju_level = 1;
int manda_level = 1;
int manda_whGame = 1;
int reviveNum = 2;

void resetGlobals() {
    selectGameType = 0;
    g_array.clear();
    isBigBlockCreate = false;
    isClear = false;
    isFH = false;
    isWin = false;
    isLongTounch = false;
    NowSpecicalBlocks = 0;
    parsentMaxRow = 20;
    g_isSetSound = true;
    g_isSetMusic = true;
    canju_level = 1;
    manda_level = 1;
    manda_whGame = 1;
    reviveNum = 2;
}

}  // namespace blocks
