#pragma once
// The star burst of a won level: while left steps turn into points, a glowing bloom flies from the
// step counter up to the score's corner, once per converted step.

#include "engine/action/action.h"
#include "engine/base/geometry.h"
#include "engine/node/node.h"

namespace blocks {

class ElsfkParabola {
  public:
    // A Bézier move of `duration` to (20, 921) with control points (a + 241, a + 780) and
    // (20, a + 780), eased by a sine ease-out.
    static engine::Ptr<engine::Action> createUp(float duration, float a);
};

class ElsfkEffect : public engine::Node {
  public:
    static constexpr int kBurstTag = 1;
    static ElsfkEffect* getInstance();  // made on first use; lives until the process ends
    bool init() override;               // remembers the visible size
    // Adds one bloom to node (z 1, tag 1) at (462, 639) on its flight; it removes itself after landing.
    void gameSuc(engine::Node* node);
    engine::Size visibleSize() const { return visible_; }

  private:
    engine::Size visible_;
};

}  // namespace blocks
