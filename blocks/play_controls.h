#pragma once
// The controls of a falling blocks game: the on-screen buttons ("rotate", "down", "left", "right")
// and the keys that press them, turned into board moves. A held down control makes the piece fall
// fast; a held move repeats and speeds the whole game up. The controls do nothing while the piece is
// not in play.

#include "blocks/held_controls.h"
#include "engine/event/listeners.h"
#include "engine/ui/widget.h"

namespace blocks {

class ElsfkGamesScence;

class PlayControls {
  public:
    explicit PlayControls(ElsfkGamesScence& scene) : scene_(scene) {}
    void listenToKeys();                       // the arrows, Space and the back key
    void wireButtons(engine::Node* layout);    // the buttons, and the repeat of a held move
    void forget() { held_ = HeldControls{}; }  // a new game: nothing is held

    void rotation();
    void Blockleft();
    void Blockright();
    void hardDrop();
    void downTouch(engine::TouchPhase phase);
    void moveTouch(int direction, engine::TouchPhase phase);  // 1 left, 2 right
    void blockMoveLeftRight(float dt);
    void releaseAll();  // lets go of every held control without moving the piece

  private:
    void key(int code, bool pressed);
    void syncHeldFlag();  // the global long-press flag the piece's moves read

    ElsfkGamesScence& scene_;
    HeldControls held_;
    engine::Ptr<engine::KeyboardListener> keys_;
};

}  // namespace blocks
