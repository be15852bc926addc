#pragma once
// The end-of-level sweep of the endless game without a screen: the stars left and their bonus, the
// wait while the bonus picture shows, and the pop ticks 0.2 s apart, each with the counter that
// decides how many stars it takes (popFinishStar in play_rules.h).

#include <optional>

namespace star {

class EndSweep {
  public:
    static constexpr float kWaitTickSeconds = 0.5f;

    // The level ended with `starsLeft` stars on the board: with fewer than ten the bonus picture
    // shows and the sweep waits for it; otherwise the sweep starts at once.
    void start(int starsLeft);
    int starsLeft() const { return starsLeft_; }
    int bonus() const;  // what the stars left add to the score
    bool waitsForBonus() const { return waiting_; }
    // One tick of the wait (every kWaitTickSeconds); true when it ends and the sweep starts.
    bool waitTick();
    // Frame time passed: the counter of the pop tick due now, if one is due.
    std::optional<int> advance(float dt);
    void stop();  // the board is empty: what follows is the level's result
    bool running() const { return running_; }

  private:
    int starsLeft_ = 0;
    int counter_ = 10;
    int waitTicks_ = 1;  // counted from 1, so the third tick ends the wait 1.5 s after the picture
    float sinceTick_ = 0;
    bool waiting_ = false;
    bool running_ = false;
};

}  // namespace star
