#pragma once
// The pause dialog over the play layer: continue, play the level again, or back to the level grid. It
// swallows every touch, so the board below gets none while it is open.
//
// Node names for scripts: "CFlowLoseLayer" (this layer), "pause_again", "pause_back", "pause_continue".

#include "engine/node/scene.h"

namespace dots {

class CFlowLoseLayer : public engine::GradientLayer {
  public:
    static engine::Ptr<CFlowLoseLayer> create();
    using GradientLayer::init;
    bool init() override;

    void goContinue();     // closes the dialog; the clock stays stopped
    void replayGame();     // the same level afresh, at once
    void goToMenuLayer();  // the level grid of the current size
};

// A new scene holding a new play layer of the current level, replacing the running one at once.
void replayCurrentLevel();
// Back to the level grid of the current size, through a new manager.
void backToLevelGrid();

}  // namespace dots
