#pragma once
// The end of an endless level on its screen: the stars left and their bonus added to the score, the
// bonus picture while the sweep waits for it, the stars popped one by one and then all together with
// their reward labels, and the result after a pause once the board is empty. The node names are
// listed with StarGameLayer's.

#include "star/end_sweep.h"

namespace star {

class StarGameLayer;

class StarEndSweep {
  public:
    static constexpr float kResultDelaySeconds = 2.0f;  // from the empty board to the result

    explicit StarEndSweep(StarGameLayer& layer) : layer_(layer) {}

    void start();  // the level is over with the stars now on the board
    void update(float dt);
    bool running() const { return sweep_.running(); }

    void updataBonusNum(float dt);  // one tick of the wait for the bonus picture
    void popFinishStar(int a);      // one tick of the sweep with counter a
    void rewardMove(int i);         // the reward label of i stars left

  private:
    StarGameLayer& layer_;
    EndSweep sweep_;
};

}  // namespace star
