#pragma once
// The star hall: a new endless game, the saved one continued, or the level map. Grants the starting
// props on the very first visit.
//
// Node names: "StarHallScene" (this scene), "star_start", "star_continue", "star_saved" (the badge of a
// saved game), "star_levels" with "levels_max", "levels_slash", "levels_count"; the lamps "lamp_1" …
// "lamp_3".

#include "engine/node/scene.h"

namespace star {

class StarHallScene : public engine::Scene {
  public:
    static engine::Ptr<engine::Scene> createScene() { return engine::makeNode<StarHallScene>(); }
    bool init() override;
    void startGame();
    void continueGame();
    void chuangGuan();

  private:
    void openTips();
};

}  // namespace star
