#pragma once
// A headless stage for tests: a fresh stage and a running scene, reset again afterwards.

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"

namespace testing_support {

class StageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Stage::instance().reset();
        // These tests drive the dispatcher's own rules; the settle time of new screens has its own.
        engine::Stage::instance().setTouchSettleSeconds(0);
        scene = engine::Scene::create();
        engine::Stage::instance().runWithScene(scene);
    }
    void TearDown() override {
        scene = nullptr;
        engine::Stage::instance().reset();
        engine::Clock::useSystemTime();
    }
    // Steps the stage `frames` times by dt.
    void run(int frames, float dt = 1.f / 60) {
        for (int i = 0; i < frames; ++i) engine::Stage::instance().step(dt);
    }
    // Steps by dt until `seconds` of simulated time have passed (the last step may overshoot less than dt).
    void runFor(double seconds, float dt = 1.f / 60) {
        double t = 0;
        while (t + 1e-9 < seconds) {
            engine::Stage::instance().step(dt);
            t += dt;
        }
    }
    engine::Ptr<engine::Scene> scene;
};

}  // namespace testing_support
