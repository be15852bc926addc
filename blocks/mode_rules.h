#pragma once
// What scores and what ends a falling blocks game in each mode, as plain numbers: the tally of a
// game, a level's task and stars, the level win's bonus count-up, the verdict when the clock runs
// out. ElsfkGamesScence asks these and updates its labels and popups.

#include "blocks/elsfk_define.h"

namespace blocks {

// The endgame and timed modes run a clock: once it is out, the piece is no longer in play while the
// verdict is made.
bool clockedMode(int mode);
// Seconds a taken revive puts on the clock: 30 in the endgame, 300 in the timed mode.
int reviveSeconds(int mode);

// The numbers one game counts, whatever its mode.
struct GameTally {
    int score = 0;       // points of the rows cleared in this game
    int totalLines = 0;  // rows cleared in this game
    int levelScore = 0;  // level mode ("totalNum"): the score, then the points of the bonus steps
    int earlier = 0;     // endgame: points of the run's earlier levels
    int timeBonus = 0;   // endgame: the time-out bonus
    // "NowP" of the endgame: the run's points so far.
    int endgamePoints() const { return earlier + score + timeBonus; }
    // The points a mode shows and judges: the run's points in the endgame, else the game's score.
    int points(int mode) const;
};

// A level-mode level's task and stars.
struct LevelGoal {
    int target = 0;        // rows, or special cells, to remove
    bool lineTask = true;  // the task counts rows; else special cells
    StarThresholds stars;
    // The task's count so far ("NowDele").
    int done(int totalLines, int specialCells) const { return lineTask ? totalLines : specialCells; }
    // The progress bar's fill in percent for a score: full at the third star.
    float percent(int score) const;
    // A finished task with a score below the first star loses the level.
    bool won(int levelScore) const { return levelScore >= stars.star1; }
};

// The level win's count-up: each step left turns into 50 points, one at a time.
class LevelBonus {
  public:
    static constexpr int kPointsPerStep = 50;
    explicit LevelBonus(int steps = 0) : steps_(steps), extra_(kPointsPerStep * steps + 10) {}
    int steps() const { return steps_; }
    // One tick: true when a step was turned into points (none are left after the last).
    bool count() { return counted_ < steps_ ? (++counted_, true) : false; }
    bool finished() const { return counted_ >= steps_; }
    int stepsShown() const { return counted_ < steps_ ? steps_ - counted_ : 0; }
    // The score the bar and the star marks show during the count-up: a share of the sequence's extra
    // points on top, so the marks light as the steps turn.
    int shownScore(int levelScore) const { return levelScore + extra_ / steps_; }

  private:
    int steps_;
    int extra_;
    int counted_ = 0;
};

// What the rows cleared so far mean for the game, by mode.
enum class ClearVerdict {
    PlayOn,
    LevelTaskDone,  // level mode: the task is done, the win sequence starts
    AimReached,     // endgame: the level's aim is reached; play goes on until the clock ends
    TimedWon,       // timed mode: the group's aim is reached, the game is won at once
};
// aim: the endgame level's needed points or the timed group's aim; specialCells: those removed so far.
ClearVerdict clearVerdict(int mode, const GameTally& tally, const LevelGoal& goal, int specialCells, int aim);

// How an endgame or timed game ended, for its result popup.
enum class OverCase { EndgameWon, EndgameLost, TimedWon, TimedLost };

// What happens when the clock of an endgame or timed game runs out.
enum class TimeOutVerdict { Won, Lost, Revive };
// An endgame level is won once its aim is reached; otherwise, and always in the timed mode, a revive is
// offered while any are left.
TimeOutVerdict timeOutVerdict(int mode, int points, int aim, int revivesLeft);

}  // namespace blocks
