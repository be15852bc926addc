/*
 * Judges a game by mode from the numbers passed in and keeps no state, so the caller carries out
 * each verdict. Rows cleared and a clock running out are judged by separate functions.
 */
#include "blocks/mode_rules.h"

#include "blocks/row_rules.h"

namespace blocks {

bool clockedMode(int mode) {
    return mode == kModeEndgame || mode == kModeTimed;
}

int reviveSeconds(int mode) {
    return mode == kModeEndgame ? 30 : 300;
}

int GameTally::points(int mode) const {
    return mode == kModeEndgame ? endgamePoints() : score;
}

float LevelGoal::percent(int score) const {
    // A score of 1500 against a third star at 3000 gives 50; a level without a third star counts
    // as full instead of dividing by zero.
    return stars.star3 > 0 ? 100.0f * score / stars.star3 : 100.0f;
}

ClearVerdict clearVerdict(int mode, const GameTally& tally, const LevelGoal& goal, int specialCells,
                          int aim) {
    switch (mode) {
        case kModeLevel:
            return goal.done(tally.totalLines, specialCells) >= goal.target ? ClearVerdict::LevelTaskDone
                                                                            : ClearVerdict::PlayOn;
        case kModeEndgame:
            return tally.endgamePoints() >= aim ? ClearVerdict::AimReached : ClearVerdict::PlayOn;
        case kModeTimed:
            return tally.score >= aim ? ClearVerdict::TimedWon : ClearVerdict::PlayOn;
        default:
            return ClearVerdict::PlayOn;
    }
}

TimeOutVerdict timeOutVerdict(int mode, int points, int aim, int revivesLeft) {
    // The timed mode has no win here: its aim is judged when rows are cleared.
    if (mode == kModeEndgame && points >= aim) return TimeOutVerdict::Won;
    return revivesLeft < 1 ? TimeOutVerdict::Lost : TimeOutVerdict::Revive;
}

}  // namespace blocks
