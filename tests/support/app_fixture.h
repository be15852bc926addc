#pragma once
// A headless app for tests: the built asset tree, a fresh writable folder and settings store, the
// recording audio back end, a fixed clock and seed, and the test JVM's host stand-ins.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/automation/driver.h"
#include "engine/store/settings_store.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    void launch();             // the app's launch handler: the hall becomes the running scene
    void run(double seconds);  // simulated time in 1/60 s steps
    engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    engine::RecordingAudio& audio() { return *engine::recordingAudio(); }
    engine::Node* find(const std::string& nameOrPath);  // in the running scene, or null

    TempDir data;
    std::unique_ptr<engine::Driver> driver;
};

}  // namespace testing_support
