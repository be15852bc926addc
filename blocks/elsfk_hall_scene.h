#pragma once
// The falling blocks hall: the four modes (classic, levels, endgame with its new-or-continue panel,
// timed with its five groups), the saved-run mark and the music toggle. The device back key closes
// an open mode panel, else returns to the app's game hall. Node name of the layer: "ElsfkHallScene"; the
// layout's widgets keep theirs.

#include "engine/node/scene.h"

namespace blocks {

class ElsfkHallScene : public engine::Layer {
  public:
    static bool isInitMusic;  // the sounds were preloaded and the switches read in this run

    // A scene holding the hall layer.
    static engine::Ptr<engine::Scene> create() { return engine::sceneHolding(createLayer()); }
    static engine::Ptr<ElsfkHallScene> createLayer() { return engine::makeNode<ElsfkHallScene>(); }
    bool init() override;
    // The click handler of every hall button, by the button's name.
    void delaButtonClick(engine::Node* sender);
    // The music toggle: stores "setmusic" 1 for the "on" state, 0 for "off".
    void music(engine::Node* sender);

  private:
    engine::Node* layout_ = nullptr;
    engine::Node* endgamePanel_ = nullptr;
    engine::Node* timedPanel_ = nullptr;
};

}  // namespace blocks
