#pragma once
// The level map of the level mode: a tall road of 100 level buttons over 20 screens of background,
// the unlocked ones opening the level's task popup, the levels past the last one the finish notice.
// A drag scrolls the map wherever it begins, on a button too; a tap still opens the level. The
// device back key closes an open popup, else returns to the falling blocks hall.
//
// Node names: "ElsfkLevel" (this layer), "level_container" (what scrolls), "level_1" … "level_100"
// (buttons, tag = level), "level_num_<L>", "level_sprite" and "level_man" (the marks on the highest
// unlocked level), "level_avatar" (hidden); the task popup "task" with the widgets of its layout.

#include "app/level_road.h"
#include "blocks/elsfk_define.h"
#include "engine/base/geometry.h"
#include "engine/node/scene.h"
#include "engine/ui/widget.h"

namespace blocks {

class ElsfkLevel : public engine::Layer {
  public:
    static constexpr int kLevelButtons = kLevelMapButtons;

    static engine::Ptr<engine::Scene> createScene() { return engine::sceneHolding<ElsfkLevel>(); }
    bool init() override;
    void onEnter() override;  // brings the highest unlocked level into view
    // A level button was released: the finish notice past the last level, else the task popup.
    void enterGame(engine::Node* sender, engine::TouchPhase touchEventType, int level);
    void tesk(int level);  // opens the task popup of a level

    engine::Node* container() const { return container_; }
    int maxLevel() const { return maxLevel_; }

  private:
    bool popupOpen() const;
    void backKey();  // closes the notice or the task popup, else returns to the falling blocks hall

    engine::Size visible_;
    int maxLevel_ = 1;
    engine::Node* container_ = nullptr;
    app::RoadScroller scroller_;
};

}  // namespace blocks
