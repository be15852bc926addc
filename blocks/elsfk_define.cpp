/*
 * Answers questions about levels: their preset rows in three game modes, and the steps, targets
 * and star scores that go with a level number. Rule lookups pass through ruleIndex, which turns a
 * level counted from 1 into a list index. Preset rows are copied from the layout functions into
 * one map per mode when presetRows is called, and callers get a pointer into that map. The copying
 * goes through the shared member scratchRows, so two calls must not overlap.
 */
#include "blocks/elsfk_define.h"

#include <cstdlib>

#include "blocks/level_layouts.h"
#include "blocks/row_rules.h"
#include "engine/base/log.h"

namespace blocks {

// Built on the first call. The extra retain keeps the count from falling to zero, so pointers
// handed out by presetRows remain usable.
ElsfkDefine* ElsfkDefine::getInstance() {
    static ElsfkDefine* instance = [] {
        engine::logLine("###1");
        auto* made = new ElsfkDefine();
        made->retain();  // the process keeps it
        return made;
    }();
    return instance;
}

// The steps, target and three star lists run in parallel with 80 entries each, at index level - 1:
// level 1 has 10 steps, target 2 and stars at 20, 50 and 100. A new level needs an entry in all
// five. lineTaskLevels differs, as it holds level numbers themselves.
ElsfkDefine::ElsfkDefine()
    : stepsByLevel{"10", "25", "25", "28", "35", "20", "30", "15", "25", "25", "30", "40", "30", "25",
                   "35", "25", "25", "40", "40", "40", "40", "28", "35", "50", "45", "40", "50", "30",
                   "25", "40", "30", "30", "30", "40", "50", "50", "50", "35", "50", "60", "60", "50",
                   "40", "40", "30", "60", "35", "35", "55", "30", "45", "45", "80", "38", "55", "30",
                   "50", "50", "35", "70", "55", "60", "55", "60", "55", "30", "25", "55", "75", "80",
                   "22", "25", "75", "38", "70", "32", "45", "50", "61", "60"},
      targetByLevel{2,  3,  5,  5,  5,  2, 2, 4, 4,  2,  2,  2,  2,  4, 2,  10, 4,  4,  14, 6,
                    4,  4,  8,  10, 8,  8, 8, 8, 2,  6,  8,  8,  3,  6, 6,  10, 15, 11, 6,  7,
                    18, 12, 8,  6,  6,  2, 4, 4, 18, 10, 15, 18, 25, 4, 10, 9,  8,  4,  6,  6,
                    18, 18, 18, 20, 15, 8, 4, 5, 24, 12, 6,  6,  4,  8, 12, 12, 12, 15, 24, 25},
      lineTaskLevels{1,  2,  3,  4,  5,  26, 27, 28, 31, 32, 36, 37, 38, 41, 42, 43,
                     49, 50, 51, 52, 53, 61, 62, 63, 64, 65, 76, 77, 78, 79, 80},
      star1ByLevel{20,  30,  50,  50,  50,  10,  60,  10,  20,  20,  30,  50,  20,  30,  90,  50,
                   60,  130, 150, 100, 500, 500, 80,  500, 180, 120, 120, 300, 200, 150, 300, 300,
                   200, 300, 300, 300, 180, 120, 300, 150, 200, 120, 600, 100, 150, 150, 100, 100,
                   100, 150, 150, 300, 250, 100, 200, 80,  200, 250, 200, 300, 200, 250, 200, 200,
                   200, 120, 50,  200, 300, 350, 30,  50,  240, 120, 200, 120, 120, 150, 300, 300},
      star2ByLevel{50,  80,  100, 100, 100, 100, 120, 80,  50,  50,  80,  150, 100, 200, 150, 100,
                   120, 180, 250, 300, 800, 800, 200, 800, 300, 300, 800, 900, 300, 250, 350, 350,
                   300, 900, 900, 900, 500, 360, 900, 400, 300, 500, 900, 300, 300, 900, 200, 200,
                   150, 300, 200, 600, 750, 150, 600, 160, 600, 400, 600, 600, 500, 300, 400, 400,
                   600, 300, 90,  600, 600, 450, 300, 200, 400, 300, 800, 200, 200, 300, 500, 500},
      star3ByLevel{100,  150, 200, 200,  200,  200,  250,  120,  100,  100,  150,  300,  300,  250,
                   300,  200, 350, 450,  400,  800,  1200, 1200, 400,  1200, 500,  500,  1200, 1200,
                   500,  400, 500, 500,  800,  1000, 1200, 1200, 1000, 720,  1200, 800,  800,  1000,
                   1200, 700, 800, 1800, 850,  850,  800,  550,  500,  900,  1250, 800,  1000, 800,
                   1000, 600, 900, 1000, 900,  750,  600,  600,  1000, 600,  450,  1000, 1000, 750,
                   600,  600, 800, 750,  1600, 400,  300,  600,  600,  600} {}

// Layout 0 becomes level 1. scratchRows must be empty on entry and is emptied after each level, or
// rows would run on into the next one.
void ElsfkDefine::fill(std::map<int, std::vector<std::string>>& table, const std::vector<Layout>& layouts) {
    for (size_t i = 0; i < layouts.size(); ++i) {
        for (const auto& row : layouts[i]) scratchRows.push_back(row);
        table.emplace(static_cast<int>(i) + 1, scratchRows);  // keeps an entry already there
        scratchRows.clear();
    }
}

// Repeating this, as presetRows does, leaves existing entries untouched, so pointers given out
// earlier still hold.
void ElsfkDefine::addLevel() {
    fill(levelRows, levelModeLayouts());
}

void ElsfkDefine::addCJLevel() {
    fill(endgameRows, endgameLayouts());
}

void ElsfkDefine::addMDLevel() {
    fill(timedRows, timedLayouts());
}

// Levels 1 and 2 are set apart because the line for 3 to 10 would give them 50 and 300. Level 3
// needs 250 * 3 - 200 = 550, level 10 needs 2300, and level 12 needs 400 * 12 - 1300 = 3500.
int ElsfkDefine::CanJuNeddScoreByLevel(int level) const {
    if (level <= 0) return 0;
    if (level == 1) return 100;
    if (level == 2) return 250;
    if (level <= 10) return 250 * level - 200;
    if (level == 11) return 0;
    return 400 * level - 1300;
}

// Asks the layout lists directly, so unlike presetRows it fills no table and logs nothing when a
// level is missing. Modes without presets give false.
bool ElsfkDefine::hasLevel(int mode, int level) const {
    switch (mode) {
        case kModeLevel:
            return level >= 1 && level <= static_cast<int>(levelModeLayouts().size());
        case kModeEndgame:
            return level >= 1 && level <= static_cast<int>(endgameLayouts().size());
        case kModeTimed:
            return level >= 1 && level <= static_cast<int>(timedLayouts().size());
        default:
            return false;
    }
}

// The first request for a mode copies all its levels. The pointer belongs to the map and survives
// later insertions, since map entries do not move.
const std::vector<std::string>* ElsfkDefine::presetRows(int mode, int level) {
    std::map<int, std::vector<std::string>>* table = nullptr;
    switch (mode) {
        case kModeLevel:
            addLevel();
            table = &levelRows;
            break;
        case kModeEndgame:
            addCJLevel();
            table = &endgameRows;
            break;
        case kModeTimed:
            addMDLevel();
            table = &timedRows;
            break;
        default:
            break;
    }
    if (table) {
        // find is used because operator[] would add an empty entry for a missing level and make it
        // look present.
        auto found = table->find(level);
        if (found != table->end()) return &found->second;
    }
    engine::log("no preset rows for mode %d level %d", mode, level);
    return nullptr;
}

// The range comes from targetByLevel alone, so the other parallel lists must be at least as long.
// index is written only on success: level 80 gives 79, while 0 and 81 are logged and refused.
bool ElsfkDefine::ruleIndex(int level, int& index) const {
    if (level < 1 || level > static_cast<int>(targetByLevel.size())) {
        engine::log("no rules for level %d", level);
        return false;
    }
    index = level - 1;
    return true;
}

// Steps are stored as text: level 4 reads "28" at index 3 and returns 28. A result of 0 means
// there is no such level.
int ElsfkDefine::stepsOf(int level) const {
    int i = 0;
    return ruleIndex(level, i) ? std::atoi(stepsByLevel[i].c_str()) : 0;
}

int ElsfkDefine::targetOf(int level) const {
    int i = 0;
    return ruleIndex(level, i) ? targetByLevel[i] : 0;
}

bool ElsfkDefine::isLineTask(int level) const {
    int i = 0;
    if (!ruleIndex(level, i)) return false;
    // Compares level numbers, so the index from ruleIndex serves only as the range check.
    for (int l : lineTaskLevels)
        if (l == level) return true;
    return false;
}

// Level 5 gives 50, 100 and 200; a level out of range gives a default-made value.
StarThresholds ElsfkDefine::starsOf(int level) const {
    int i = 0;
    if (!ruleIndex(level, i)) return {};
    return {star1ByLevel[i], star2ByLevel[i], star3ByLevel[i]};
}

}  // namespace blocks
