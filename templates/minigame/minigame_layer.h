#pragma once
// The template game's one screen: its title, and the back key to the hall.

#include "engine/node/scene.h"

namespace minigame {

class MinigameLayer : public engine::Layer {
  public:
    static engine::Ptr<engine::Scene> createScene() { return engine::sceneHolding<MinigameLayer>(); }
    bool init() override;
};

}  // namespace minigame
