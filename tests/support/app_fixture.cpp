#include "tests/support/app_fixture.h"

#include "app/app_delegate.h"
#include "app/pause_flag.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/files/files.h"
#include "engine/render/picture_info.h"
#include "engine/stage/stage.h"
#include "tests/support/test_host.h"

namespace testing_support {

void AppTest::SetUp() {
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
    if (testHostReady()) setHostAnswers(0, 0);
    driver = std::make_unique<engine::Driver>();
}

void AppTest::TearDown() {
    driver.reset();
    engine::Stage::instance().reset();
    store().close();
    engine::Files::instance().reset();
    engine::clearPictureCache();
    engine::Clock::useSystemTime();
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

}  // namespace testing_support
