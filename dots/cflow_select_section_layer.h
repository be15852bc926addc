#pragma once
// The first screen of the connect dots game: the five grid sizes with each size's progress, the rules
// panel, and the way back to the hall.
//
// Node names for scripts: "CFlowSelectSectionLayer" (this layer), "flow_back", "flow_help", the size
// items "flow_size_0" ... "flow_size_4", the labels "flow_max_0" ... "flow_max_4", the rules panel
// "flow_rules" with its close button "flow_rules_close".

#include <memory>

#include "engine/node/scene.h"

namespace dots {

class CFlowManagement;

class CFlowSelectSectionLayer : public engine::Layer {
  public:
    // Built by the manager that shows it.
    static engine::Ptr<CFlowSelectSectionLayer> create(std::shared_ptr<CFlowManagement> manager);
    using Layer::init;
    bool init(std::shared_ptr<CFlowManagement> manager);
    void onEnter() override;  // the back key

    void initUserData();                    // every size starts with level 1 unlocked
    void displayLabel();                    // each size's highest unlocked level of 80
    void addJieshao();                      // the rules panel
    void goToSectionSelect(engine::Node*);  // a size item: its z-order is the size

  private:
    std::shared_ptr<CFlowManagement> manager_;
    engine::Node* container_ = nullptr;
    engine::Size visible_;
};

}  // namespace dots
