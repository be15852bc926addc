/*
 * Tracks which controls are down and which single move repeats: a new press takes over the repeat,
 * and a release hands it to the move still held.
 */
#include "blocks/held_controls.h"

namespace blocks {

bool HeldControls::releaseDown() {
    if (!down_) return false;
    down_ = false;
    return true;
}

void HeldControls::pressMove(int direction) {
    heldFlag(direction) = true;
    direction_ = direction;
    heldTime_ = 0;
}

HeldControls::MoveRelease HeldControls::releaseMove(int direction) {
    bool& held = heldFlag(direction);
    if (!held) return MoveRelease::NotHeld;
    held = false;
    if (direction_ != direction) return MoveRelease::OtherRepeats;
    // The held time restarts from 0, so a move taking over waits out the delay before it repeats.
    heldTime_ = 0;
    direction_ = left_ ? kLeft : right_ ? kRight : 0;
    return direction_ == 0 ? MoveRelease::Released : MoveRelease::OtherRepeats;
}

void HeldControls::releaseAll() {
    down_ = left_ = right_ = false;
    direction_ = 0;
    heldTime_ = 0;
}

bool HeldControls::repeatTick(float dt) {
    const bool due = heldTime_ > kRepeatDelay;
    heldTime_ += dt;
    return due;
}

}  // namespace blocks
