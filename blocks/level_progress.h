#pragma once
// The level mode's part of a falling blocks game: the level's task, its step allowance with the
// extra-step offer, the progress bar with its star marks, and the win sequence that turns the steps
// left into points before the verdict.

#include "blocks/mode_rules.h"
#include "blocks/play_rules.h"

namespace engine {
class Node;
}

namespace blocks {

class ElsfkGamesScence;

class LevelProgress {
  public:
    explicit LevelProgress(ElsfkGamesScence& scene) : scene_(scene) {}
    void start(engine::Node* layout);  // the stored level, its task, steps and star marks
    int level() const { return level_; }
    const LevelGoal& goal() const { return goal_; }
    const StepBudget& steps() const { return steps_; }

    void levelType(int level);  // which task the layout shows: rows or special cells
    void setStepNum();          // a new piece costs a step; running out offers more or ends the level
    void grantSteps();          // the extra-step offer was taken
    void showScore(int score);  // "totalNum", the bar and the star marks
    void showTaskCount(int totalLines, int specialCells);  // "NowDele"

    void setStartPo();  // the star marks' places along the bar
    void setStartVi(int score);
    void setProgressBar(float percent);

    // The win sequence.
    void calculateNums();
    void bonusTime();
    void playSchedule();
    void NumUpdateF(float dt);
    void isVictory();

  private:
    engine::Node* layout() const;

    ElsfkGamesScence& scene_;
    int level_ = 1;
    LevelGoal goal_;
    StepBudget steps_;
    LevelBonus bonus_;
};

}  // namespace blocks
