#pragma once
// A headless app for tests: the built asset tree, a fresh writable folder and settings store, the
// recording audio back end, a fixed clock and seed, and the test JVM's host stand-ins.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/automation/driver.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    void launch();             // the app's launch handler: the hall becomes the running scene
    void run(double seconds);  // simulated time in 1/60 s steps
    // A tap on a shown node (a failure when there is none), then one frame, as a player's tap ends.
    void tapAndStep(const std::string& name) {
        ASSERT_TRUE(driver->tap(name)) << name;
        driver->advanceFrames(1);
    }
    void backAndStep() {  // the back key, then one frame
        driver->back();
        driver->advanceFrames(1);
    }
    engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    engine::RecordingAudio& audio() { return *engine::recordingAudio(); }
    // The path of the latest call of one audio method, or "" when there was none.
    std::string lastPath(const std::string& op) {
        const auto* call = audio().last(op);
        return call ? call->path : "";
    }
    engine::Node* find(const std::string& nameOrPath);  // in the running scene, or null
    std::string text(const std::string& atlasLabel);    // its string, or "(none)"
    // The running scene's first child as a T, or null.
    template <class T = engine::Node>
    static T* runningLayer() {
        auto* scene = engine::Stage::instance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren()[0].get());
    }

    TempDir data;
    std::unique_ptr<engine::Driver> driver;
};

}  // namespace testing_support
