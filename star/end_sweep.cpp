/*
 * Times the end-of-level pops: start chooses between waiting and running, waitTick turns the wait
 * into a run, and advance hands out a falling counter until stop is called.
 */
#include "star/end_sweep.h"

#include <algorithm>

#include "star/board.h"

namespace star {

namespace {
constexpr float kTickSeconds = 0.2f;
constexpr int kFewStars = 10;  // fewer than this earn the bonus picture; the counter starts at most here
}  // namespace

void EndSweep::start(int starsLeft) {
    starsLeft_ = starsLeft;
    counter_ = std::min(starsLeft, kFewStars);
    waiting_ = starsLeft < kFewStars;
    running_ = !waiting_;
}

int EndSweep::bonus() const {
    return endBonus(starsLeft_);
}

bool EndSweep::waitTick() {
    if (!waiting_ || ++waitTicks_ < 4) return false;
    waiting_ = false;
    running_ = true;
    waitTicks_ = 0;
    return true;
}

std::optional<int> EndSweep::advance(float dt) {
    if (!running_) return std::nullopt;
    sinceTick_ += dt;
    if (sinceTick_ <= kTickSeconds) return std::nullopt;
    // Time beyond the tick is dropped, so a long frame yields one pop and not several.
    sinceTick_ = 0;
    return counter_--;
}

void EndSweep::stop() {
    running_ = false;
}

}  // namespace star
