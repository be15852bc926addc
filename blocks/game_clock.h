#pragma once
// The clocks of the endgame and timed modes as plain numbers: the game's seconds left, and the timed
// mode's preparation (a 30-second countdown, then a 3-second curtain) while the piece waits at the
// top. The play scene ticks them once a second and shows what they say.

namespace blocks {

class GameClock {
  public:
    static constexpr int kPreparationSeconds = 30;
    static constexpr int kCurtainSeconds = 3;

    void start(int seconds) { left_ = seconds; }
    void add(int seconds) { left_ += seconds; }
    // One second of play: true when the clock is out (it stays at 0).
    bool tick();
    int left() const { return left_; }

    void startPreparation() { preparing_ = true; }
    enum class Preparation { Counting, CurtainUp, Started };
    // One second of the preparation: still counting, the countdown just ended and the curtain rises,
    // or the curtain ended and the game starts.
    Preparation prepTick();
    bool preparing() const { return preparing_; }
    bool curtain() const { return curtain_; }
    int countdown() const { return countdown_; }  // may be below 0 for a moment; shown as 0

  private:
    int left_ = 0;
    bool preparing_ = false;
    bool curtain_ = false;
    int countdown_ = kPreparationSeconds;
};

}  // namespace blocks
