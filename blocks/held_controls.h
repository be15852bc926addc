#pragma once
// The held controls of a falling blocks game as plain state: which of the down and move controls
// (on-screen buttons or their keys) are held, which move repeats and how long it has been held. Each
// control keeps its own state, so keys pressed together let go one by one. The play scene turns the
// answers into board moves, the fall interval and the engine's time scale.

namespace blocks {

class HeldControls {
  public:
    static constexpr int kLeft = 1, kRight = 2;   // the move directions, as the play scene numbers them
    static constexpr float kRepeatDelay = 0.15f;  // a held move repeats once held longer than this

    void pressDown() { down_ = true; }
    // Lets go of the down control; false when it was not held (its press did nothing, or everything
    // was let go already).
    bool releaseDown();
    // A move pressed: it becomes the one that repeats, counted from now.
    void pressMove(int direction);
    enum class MoveRelease { NotHeld, OtherRepeats, Released };
    // Lets go of a move. When it was the repeating one, the other move takes over if it is still held;
    // Released says no move repeats any more.
    MoveRelease releaseMove(int direction);
    void releaseAll();  // lets go of everything

    // One tick of the repeat timer while a move repeats: true when the move is due again (it has
    // been held past the delay); the held time grows by dt.
    bool repeatTick(float dt);
    // The engine's time scale while a move repeats: a held move speeds the whole game up.
    static float heldTimeScale(float dt) { return 1 + 8 * dt; }

    int repeating() const { return direction_; }  // 0 when no move repeats
    bool any() const { return down_ || left_ || right_; }
    bool downHeld() const { return down_; }

  private:
    bool& heldFlag(int direction) { return direction == kLeft ? left_ : right_; }

    bool down_ = false, left_ = false, right_ = false;
    int direction_ = 0;  // the held move that repeats: the one pressed last
    float heldTime_ = 0;
};

}  // namespace blocks
