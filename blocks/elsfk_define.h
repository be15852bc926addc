#pragma once
// The single holder of the falling blocks game's built-in content: the preset rows of every level of
// the level, endgame and timed modes, and the level mode's rules (task, steps, target, star
// thresholds). Everything is compiled in. Asking for a level a table does not hold logs one line and
// yields nothing, so a caller can show its finish notice instead of crashing.

#include <map>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace blocks {

constexpr int kLevelModeLevels = 80;
constexpr int kLevelMapButtons = 100;  // the map's road goes on past the last level
constexpr int kEndgameLevels = 20;
constexpr int kTimedLevels = 15;

// The three score thresholds of a level-mode level; all 0 for a level the table does not hold.
struct StarThresholds {
    int star1 = 0, star2 = 0, star3 = 0;
};

class ElsfkDefine : public engine::Ref {
  public:
    static ElsfkDefine* getInstance();  // made on first use (logs "###1"), lives until the process ends

    void addLevel();    // fills levelRows with the 80 level-mode layouts; again changes nothing
    void addCJLevel();  // fills endgameRows with the 20 endgame layouts; again changes nothing
    void addMDLevel();  // fills timedRows with the 15 timed layouts; again changes nothing
    int CanJuNeddScoreByLevel(int level) const;  // the score an endgame level needs (0 for level <= 0)

    // The preset rows of a level of mode 1, 2 or 3 (filling the table first), bottom row first; null
    // with a log line for a mode or level the tables do not hold.
    const std::vector<std::string>* presetRows(int mode, int level);
    bool hasLevel(int mode, int level) const;  // the table of that mode holds the level

    // Level-mode rules of level n (1..80); out of range they log and give 0, false or zeros.
    int stepsOf(int level) const;             // pieces allowed, read from stepsByLevel
    int targetOf(int level) const;            // rows to clear or special cells to remove
    bool isLineTask(int level) const;         // clearing rows; otherwise removing special cells
    StarThresholds starsOf(int level) const;  // one-, two- and three-star scores

    // The tables as the game keeps them.
    std::map<int, std::vector<std::string>> levelRows;          // level mode: 1..80 → preset rows
    std::vector<std::string> scratchRows;                       // working list while a table is filled
    std::map<int, std::vector<std::string>> endgameRows;        // endgame: 1..20 → preset rows
    std::map<int, std::vector<std::string>> timedRows;          // timed: 1..15 → preset rows
    std::vector<std::string> stepsByLevel;                      // level n's steps at n - 1, as decimal text
    std::vector<int> targetByLevel;                             // level n's target at n - 1
    std::vector<int> lineTaskLevels;                            // the levels whose task is clearing rows
    std::vector<int> star1ByLevel, star2ByLevel, star3ByLevel;  // level n's thresholds at n - 1

  private:
    ElsfkDefine();
    void fill(std::map<int, std::vector<std::string>>& table,
              const std::vector<std::vector<std::string>>& layouts);
    bool ruleIndex(int level, int& index) const;  // index = level - 1 when 1..80, else logs
};

}  // namespace blocks
