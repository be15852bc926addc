#pragma once
// The results of a falling blocks game, one per game whoever asks first: the classic result with the
// best score, the level mode's fail and win (with its stars and the next level), and the endgame and
// timed results, which also keep the endgame run and pick the next timed layout.

#include "blocks/mode_rules.h"

namespace blocks {

class ElsfkGamesScence;

class PlayResults {
  public:
    explicit PlayResults(ElsfkGamesScence& scene) : scene_(scene) {}
    void reset() { shown_ = false; }  // a new game
    bool shown() const { return shown_; }
    // True the first time in a game: the caller shows the result. A time-out and a full board racing
    // each other end the game once.
    bool claim();

    void overPopup(OverCase overCase);  // the endgame and timed results
    void classicResult();
    void gameOverFail();
    void gameOverSucc();
    void gameOverStart(int score);  // the level win's stars, one after the other

  private:
    ElsfkGamesScence& scene_;
    bool shown_ = false;
};

}  // namespace blocks
