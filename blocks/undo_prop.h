#pragma once
// The undo prop of a falling blocks game: the "back" button, lit only while the last lock can be
// taken back, the props' badge, and the undo itself, spending a prop or, with none left, offering a
// video for it.

#include <string>

#include "engine/event/listeners.h"

namespace engine {
class Node;
}

namespace blocks {

class ElsfkGamesScence;

class UndoProp {
  public:
    explicit UndoProp(ElsfkGamesScence& scene) : scene_(scene) {}
    void wire(engine::Node* layout);  // the button starts dim; the board's undo event lights it
    void stopListening();             // before the play layer goes away
    void showProps(engine::Node* layout, const std::string& count);  // the badge, its number fitted inside
    void backStepF();                                                // the button's click
    void undoLastLock();

  private:
    ElsfkGamesScence& scene_;
    engine::Ptr<engine::CustomListener> listener_;
};

}  // namespace blocks
