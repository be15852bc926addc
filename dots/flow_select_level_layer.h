#pragma once
// The level grid of one size: 80 cells in five columns on a scrolling panel, the unlocked ones as
// buttons with the newest marked, the locked ones greyed. A drag scrolls wherever it starts; a tap on
// an unlocked cell opens its level.
//
// Node names for scripts: "FlowSelectLevelLayer" (this layer), the layout's "ScrollView_1" and
// "panel_1", the cells "flow_level_1" ... "flow_level_80" (buttons when unlocked, sprites when locked),
// and the badge "flow_new".

#include <memory>

#include "engine/node/scene.h"

namespace dots {

class CFlowManagement;

class FlowSelectLevelLayer : public engine::Layer {
  public:
    // Built by the manager that shows it.
    static engine::Ptr<FlowSelectLevelLayer> create(std::shared_ptr<CFlowManagement> manager);
    using Layer::init;
    bool init(std::shared_ptr<CFlowManagement> manager);
    void onEnter() override;  // the back key

    void menuCallback(engine::Node* sender);  // an unlocked cell: its tag is the level
    int getMaxLevel() const { return maxLevel_; }

  private:
    std::shared_ptr<CFlowManagement> manager_;
    int maxLevel_ = 1;
};

}  // namespace dots
