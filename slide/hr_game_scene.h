#pragma once
// The puzzle scene holder: a process-wide layer with the background and the play layer, loaded
// with the level of "at_present_level". Every way out of the puzzle (or into a new one) calls
// getInstance then clear before building the next scene. Node name: "HRGameScene".

#include "engine/node/scene.h"

namespace slide {

class HRGameScene : public engine::Layer {
  public:
    // Made on first use and kept until clear.
    static HRGameScene* getInstance();
    // Forgets the holder; the next getInstance makes a new one.
    static void clear();
    // A new scene holding getInstance().
    static engine::Ptr<engine::Scene> createScene();

    bool init() override;
    void initBG();  // background, play layer, level
};

}  // namespace slide
