// The scene a screen's factory hands the stage: holding the new layer, or empty when it fails.

#include <gtest/gtest.h>

#include "engine/node/scene.h"
#include "tests/support/stage_fixture.h"

using namespace engine;

namespace {

// A layer whose init fails when told to.
class Picky : public Layer {
  public:
    using Layer::init;
    bool init(bool ok) { return Layer::init() && ok; }
};

class SceneHoldingTest : public testing_support::StageTest {};

TEST_F(SceneHoldingTest, HoldsTheLayerOrStaysEmpty) {
    auto held = sceneHolding<Picky>(true);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->getChildrenCount(), 1u);
    auto empty = sceneHolding<Picky>(false);
    ASSERT_TRUE(empty) << "a screen that fails to build still gives a scene";
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_EQ(sceneHolding(nullptr)->getChildrenCount(), 0u);
}

}  // namespace
