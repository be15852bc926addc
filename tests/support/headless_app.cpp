/*
 * Puts the engine's singletons and the games' globals into a known state before a run and clears
 * them after it, so runs in one process do not inherit from each other.
 */
#include "tests/support/headless_app.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/files/files.h"
#include "engine/render/picture_info.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "shell/game_list.h"

namespace testing_support {

void startHeadless(const std::string& assetRoot, const std::string& dataDir) {
    engine::Stage::instance().reset();  // also time scale 1 and the engine running
    app::resetGameGlobals();
    auto& files = engine::Files::instance();
    // The reset comes before the two paths are set, so they apply to a fresh state.
    files.reset();
    files.setAssetRoot(assetRoot);
    files.setWritablePath(dataDir);
    app::connectShell();
    engine::clearPictureCache();
    engine::SettingsStore::instance().open(dataDir + "/settings.db");
    // A null back end leaves the recording one in use.
    engine::setAudioBackend(nullptr);
    engine::Clock::setLocalTime(2026, 3, 7, 10, 0);
    engine::Random::seed(1);
}

void stopHeadless() {
    // The stage empties first, while the settings store is still open and the files still have
    // their paths.
    engine::Stage::instance().reset();
    app::resetGameGlobals();
    engine::SettingsStore::instance().close();
    engine::Files::instance().reset();
    engine::clearPictureCache();
    engine::Clock::useSystemTime();
}

}  // namespace testing_support
