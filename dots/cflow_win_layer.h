#pragma once
// The result over a won level: the level number, the time, the coin progress of first-time wins (ten
// pay 20 coins), and the ways on: back to the level grid, again, or the next level.
//
// Node names for scripts: "CFlowWinLayer" (this layer), the layout's "panel_over", "level", "usetime",
// "over_back", "over_again", "over_next", the bar "flow_coin_bar" and the label "flow_coin_count".

#include "engine/node/scene.h"

namespace engine {
class Node;
}

namespace dots {

class CFlowWinLayer : public engine::GradientLayer {
  public:
    static engine::Ptr<CFlowWinLayer> create();
    using GradientLayer::init;
    bool init() override;

    void initDialog();                               // the layout and its buttons
    void dealLoadingBar();                           // the coin progress, paying the reward at the tenth win
    void getData(int seconds, bool win, int level);  // the time and the level shown
    void dealButtonClick(engine::Node* sender);      // by the button's name

  private:
    void goToNextSection();
    engine::Node* panel_ = nullptr;
    engine::Node* level_ = nullptr;
    engine::Node* usetime_ = nullptr;
    engine::Node* image_ = nullptr;
};

}  // namespace dots
