#pragma once
// A fresh settings store in a temporary folder and the level globals at their start values, for the
// connect dots tests that run without a screen.

#include <gtest/gtest.h>

#include "dots/level_data.h"
#include "engine/store/settings_store.h"
#include "tests/support/temp_dir.h"

namespace dots_test {

class DotsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dots::resetLevelGlobals();
        ASSERT_TRUE(store().open(dir / "settings.db"));
    }
    void TearDown() override {
        store().close();
        dots::resetLevelGlobals();
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

    TempDir dir;
};

}  // namespace dots_test
