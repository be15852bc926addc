#pragma once
// The level map of the star level mode: 75 buttons on a road over five pairs of backgrounds, the
// last score on each completed level, the lock tip for the others, dragged up and down.
//
// Node names: "StarLevel" (this layer), "level_container" (what scrolls), "level_1" … "level_75"
// (buttons, tag = level), "level_num_<L>", "level_grade_<L>" (children of completed levels' buttons),
// "level_sprite" and "level_man" (the marks on the highest unlocked level), the tips dialog
// "StarPassLevelLayer" (tag 1000).

#include "app/level_road.h"
#include "engine/node/scene.h"

namespace star {

class StarLevel : public engine::Layer {
  public:
    static engine::Ptr<engine::Scene> createScene() { return engine::sceneHolding<StarLevel>(); }
    bool init() override;
    void initUI();
    void initgrade();
    void enterGame(int chosen);

    engine::Node* container() const { return container_; }
    int highestUnlocked() const { return maxLevel_; }

  private:
    void openTips();
    void keyBack();

    engine::Size visible_;
    int maxLevel_ = 1;
    engine::Node* container_ = nullptr;
    app::RoadScroller scroller_;
};

}  // namespace star
