#pragma once
// The endgame and timed modes' part of a falling blocks game: their clock and its timers (the game's
// seconds, the timed preparation), the endgame run's level, aim and time-out bonus, and the verdict
// when the clock runs out.

#include "blocks/game_clock.h"
#include "blocks/mode_rules.h"

namespace blocks {

class ElsfkGamesScence;

class PlayClock {
  public:
    explicit PlayClock(ElsfkGamesScence& scene) : scene_(scene) {}
    void reset();         // a new game: no clock, the aim not reached
    void startEndgame();  // the saved run resumes, or a new one starts; two minutes on the clock
    void startTimed();    // a layout of the chosen group; five minutes after the preparation
    int left() const { return clock_.left(); }
    int countdown() const { return clock_.countdown(); }
    bool preparing() const { return clock_.preparing(); }

    void updataTime(float dt);       // the game's clock, every second
    void updataMandaTime(float dt);  // the timed preparation, every second
    void extraTime();                // the endgame's time-out bonus, then the verdict
    void revive();                   // a revive was taken: time is added and the clock runs again
    void showAimReached();           // the endgame level's aim flies to its mark, once
    void setCunDanData();            // saves the endgame run at the level after the one just won

  private:
    void runClock();
    void settle(TimeOutVerdict verdict, OverCase won, OverCase lost);

    ElsfkGamesScence& scene_;
    GameClock clock_;
    bool aimShown_ = false;
};

}  // namespace blocks
