#pragma once
// The level map of one board size: 100 level buttons on a scrolling road, best times on the solved
// ones, the lock tip for the others.
//
// Node names: "HRLevel" (this scene), "level_container" (what scrolls), "level_1" … "level_100"
// (buttons, tag = level), "level_num_<L>" (their numbers), "best_min", "best_colon", "best_sec"
// (children of a solved level's button), "level_sprite" and "level_man" (the marks on the highest
// unlocked level), "HRPassLevelLayer" with its button "tips_yes" (the lock tip, tag 1301).

#include "app/level_road.h"
#include "engine/base/geometry.h"
#include "engine/node/scene.h"

namespace slide {

class HRLevel : public engine::Scene {
  public:
    static constexpr int kTipTag = 1301;
    static constexpr int kOldTipTag = 1298;  // removed with the tip as well
    static constexpr int kGlideTag = app::RoadScroller::kGlideTag;

    static engine::Ptr<engine::Scene> createScene() { return engine::makeNode<HRLevel>(); }
    bool init() override;
    void initUI();
    void minUsedTime();  // best times on the buttons of the solved levels
    void enterGame(int level);

    engine::Node* container() const { return container_; }
    int highestUnlocked() const { return maxLevel_; }

  private:
    enum class BackState { Map, Tip };

    void openTip();
    void keyReleased(int keyCode);

    engine::Size visible_;
    int n_ = 0;
    int maxLevel_ = 1;
    engine::Node* container_ = nullptr;
    app::RoadScroller scroller_;  // drags the container, from the background or a button
    BackState state_ = BackState::Map;
};

// The lock tip over a level that is not unlocked yet; swallows touches.
class HRPassLevelLayer : public engine::Layer {
  public:
    static engine::Ptr<HRPassLevelLayer> create();
    bool init() override;
    void back();  // removes the tip
};

}  // namespace slide
