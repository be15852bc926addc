#pragma once
// The result layer after a solve: this time, the best time, and the back / again / next buttons.
//
// Node names: "HRWinLayer", "over_logo", "over_time", "over_best", "over_back", "over_again",
// "over_next".

#include "engine/node/scene.h"

namespace slide {

class HRWinLayer : public engine::Layer {
  public:
    static engine::Ptr<HRWinLayer> create() { return engine::makeNode<HRWinLayer>(); }
    bool init() override;
    void initBG();
    // The back button, also the device back key on the result: forget the puzzle, show the level map.
    static void backToMap();

  private:
    engine::Size visible_;
    int level_ = 0;  // the level just played
};

}  // namespace slide
