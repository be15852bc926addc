#pragma once
// Builds the connect dots screens and switches between them. Every operation makes a fresh scene with
// a freshly built layer; the size choice and the level grid keep the manager that built them, and the
// play layer's handlers make a new one when they need one. Managers are shared: each lives as long as
// a screen holds it, so none leaks and none is used after its screen is gone.

#include <memory>

#include "engine/node/scene.h"

namespace dots {

class CFlowManagement : public std::enable_shared_from_this<CFlowManagement> {
  public:
    static std::shared_ptr<CFlowManagement> create();  // a new manager

    // The size choice in a new scene, for the hall to show without a transition.
    engine::Ptr<engine::Scene> goLoadLayer();
    void goSelectSectionLayer();  // the size choice, through white
    void goSectionSelectLayer();  // the level grid of the current size, through white
    void goGameLayer();           // the play layer of the current level, through white

    engine::Scene* scene() const { return scene_; }  // the scene built last, not owned

  private:
    void fadeTo(engine::Ptr<engine::Scene> scene);
    engine::Scene* scene_ = nullptr;
};

}  // namespace dots
