#include "tests/support/app_fixture.h"

#include "app/app_delegate.h"
#include "app/pause_flag.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/files/files.h"
#include "engine/render/picture_info.h"
#include "engine/stage/stage.h"
#include "engine/ui/atlas_text_widget.h"
#include "tests/support/test_host.h"
#include "tiles/block.h"
#include "tiles/select_qu_scene.h"

namespace testing_support {

// Globals of the tiles game that outlive a test.
static void resetTilesGlobals() {
    tiles::LastTime = 0;
    tiles::Block::vecBlock.clear();
}

void AppTest::SetUp() {
    resetTilesGlobals();
    engine::Stage::instance().reset();
    auto& files = engine::Files::instance();
    files.reset();
    files.setAssetRoot(BRISKO_ASSET_ROOT);
    files.setWritablePath(data.path());
    engine::clearPictureCache();
    store().open(data / "settings.db");
    engine::setAudioBackend(nullptr);
    engine::Clock::setLocalTime(2026, 3, 7, 10, 0);
    engine::Random::seed(1);
    app::IsPause = false;
    ASSERT_TRUE(testHostReady()) << "the test JVM";
    setHostAnswers(0, 0);
    driver = std::make_unique<engine::Driver>();
}

void AppTest::TearDown() {
    driver.reset();
    engine::Stage::instance().reset();
    store().close();
    engine::Files::instance().reset();
    engine::clearPictureCache();
    engine::Clock::useSystemTime();
    resetTilesGlobals();
}

void AppTest::launch() {
    app::BriskoApp application;
    ASSERT_TRUE(application.onLaunch());
    engine::Stage::instance().step(0);  // the first scene enters
}

void AppTest::run(double seconds) {
    driver->advance(seconds);
}

engine::Node* AppTest::find(const std::string& nameOrPath) {
    return driver->find(nameOrPath);
}

std::string AppTest::text(const std::string& atlasLabel) {
    auto* label = dynamic_cast<engine::AtlasTextWidget*>(find(atlasLabel));
    return label ? label->getString() : "(none)";
}

}  // namespace testing_support
