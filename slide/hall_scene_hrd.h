#pragma once
// The puzzle hall: one button per board size, "Button_3" … "Button_10" (tag = size) from the layout
// "hall/NewUi.ExportJson". Node name of the layer: "HallSceneHrd".

#include "engine/node/scene.h"
#include "engine/ui/widget.h"

namespace slide {

class HallSceneHrd : public engine::Layer {
  public:
    static engine::Ptr<engine::Scene> createScene() { return engine::sceneHolding<HallSceneHrd>(); }
    bool init() override;
    // Every size button: on release, store the size and open its level map.
    void but_click(engine::Node* sender, engine::TouchPhase phase);
};

}  // namespace slide
