#pragma once
// The notice shown past the last level: a shade over the screen, a panel with the message and an OK
// button that removes the notice. Swallows every touch while shown. Node names: "ElsfkFinishTipsLayer",
// its button "finish_yes".

#include <functional>

#include "engine/node/scene.h"

namespace blocks {

class ElsfkFinishTipsLayer : public engine::Layer {
  public:
    static engine::Ptr<ElsfkFinishTipsLayer> create();
    bool init() override;
    void ok();  // removes the notice (and runs the closing hook, if any)
    void setOnClose(std::function<void()> hook) { onClose_ = std::move(hook); }

  private:
    std::function<void()> onClose_;
};

}  // namespace blocks
