/*
 * Runs the shared headless set-up and tear-down around each test and gives it a driver for input
 * and simulated time. Launching is a separate step, so a test can set up the store first.
 */
#include "tests/support/app_fixture.h"

#include "engine/stage/stage.h"
#include "engine/ui/atlas_text_widget.h"
#include "shell/app_delegate.h"
#include "tests/support/headless_app.h"
#include "tests/support/test_host.h"

namespace testing_support {

void AppTest::SetUp() {
    startHeadless(BRISKO_ASSET_ROOT, data.path());
    ASSERT_TRUE(testHostReady()) << "the test JVM";
    setHostAnswers(0, 0);
    driver = std::make_unique<engine::Driver>();
}

// The settings store closes here, before the data folder member is destroyed with the fixture.
void AppTest::TearDown() {
    driver.reset();
    stopHeadless();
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
    // A missing node and one of another type both give "(none)", while an empty label gives "".
    auto* label = dynamic_cast<engine::AtlasTextWidget*>(find(atlasLabel));
    return label ? label->getString() : "(none)";
}

}  // namespace testing_support
