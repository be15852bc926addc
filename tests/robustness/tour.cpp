#include "tests/robustness/tour.h"

#include <string>
#include <vector>

#include "engine/automation/script.h"
#include "engine/base/log.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "engine/ui/scroll_view.h"
#include "shell/app_delegate.h"
#include "shell/game_list.h"
#include "shell/hall_scene.h"
#include "tests/support/headless_app.h"

namespace robustness {
namespace {

constexpr double kLeaveTimeout = 3;  // a wired button changes the screen well within this
constexpr double kBackTimeout = 2;
constexpr double kStayOnScreen = 2;
constexpr int kWaysBack = 8;  // enough to climb out of the deepest screen the tour opens

engine::Stage& stage() {
    return engine::Stage::instance();
}

std::string screenName() {
    return engine::Driver::screenName();
}

bool settled(const engine::Driver& driver) {
    return inHall(driver) && !stage().inTransition();
}

// As a player drags a list until the entry to tap shows: a named node inside a scroll view and out of
// its view is scrolled towards, a third of the view a drag.
void scrollIntoView(engine::Driver& driver, const std::string& name) {
    for (int drags = 0; drags < 12; ++drags) {
        engine::Node* node = driver.find(name);
        engine::ScrollView* view = nullptr;
        for (engine::Node* n = node ? node->getParent() : nullptr; n && !view; n = n->getParent())
            view = dynamic_cast<engine::ScrollView*>(n);
        if (!view) return;
        const engine::Rect r = engine::Driver::worldRect(node), v = engine::Driver::worldRect(view);
        if (r.minY() >= v.minY() && r.maxY() <= v.maxY()) return;
        const float step = (r.maxY() < v.minY() ? 1.f : -1.f) * v.size.height / 3;
        driver.swipe({v.midX(), v.midY() - step / 2}, {v.midX(), v.midY() + step / 2}, 0.5);
        driver.advance(0.5);
    }
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Buttons that lead out of a dialog or an overlay, tried before the back key.
constexpr const char* kWaysOut[] = {"tips_yes",      "Button_leave", "Button_close",     "Button_back",
                                    "Button_back_1", "pause_exit",   "pause_dialog/back"};

// Until the hall shows: a way out where one is shown, else the back key.
bool backToHall(engine::Driver& driver) {
    auto home = [&] { return settled(driver); };
    for (int i = 0; i < kWaysBack && !home(); ++i) {
        bool tapped = false;
        for (const char* button : kWaysOut) {
            if ((tapped = bool(driver.tap(button)))) break;
        }
        if (!tapped) driver.back();
        driver.waitUntil(home, kBackTimeout);
    }
    return home();
}

}  // namespace

bool takeStep(engine::Driver& driver, const std::string& step) {
    const std::string swipe = "swipe:", wait = "wait:";
    if (step.find(' ') != std::string::npos) {
        return engine::ScriptRunner(driver, {}).run(step).ok;  // a failure leaves the screen where it stopped
    } else if (step == "back") {
        driver.back();
    } else if (startsWith(step, wait)) {
        driver.advance(std::stod(step.substr(wait.size())));
        return true;
    } else if (startsWith(step, swipe)) {
        engine::Rect r;
        if (!driver.rectOf(step.substr(swipe.size()), r)) return false;
        float y = r.midY();
        driver.swipe({r.maxX() - 5, y}, {r.minX() + 5, y});
    } else if (scrollIntoView(driver, step), !driver.tap(step)) {
        return false;
    }
    driver.advance(kStayOnScreen);
    return true;
}

HeadlessApp::HeadlessApp(const std::string& assetRoot, const std::string& dataDir) {
    engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
    testing_support::startHeadless(assetRoot, dataDir);
}

HeadlessApp::~HeadlessApp() {
    testing_support::stopHeadless();
    engine::setLogSink(nullptr);
}

bool HeadlessApp::launch() {
    app::BriskoApp application;
    if (!application.onLaunch()) return false;
    stage().step(0);  // the first scene enters
    return inHall(driver_);
}

bool inHall(const engine::Driver& driver) {
    return driver.find("HallLayer") != nullptr;
}

TourResult runTour(engine::Driver& driver) {
    TourResult result;
    driver.advance(1);
    // The sound switch, off and on again.
    for (int i = 0; i < 2; ++i)
        if (driver.tap("Button_music")) driver.advance(0.5);

    // Each game's own steps (its descriptor's tourSteps), in hall-slot order.
    for (const app::GameDescriptor* game : app::games()) {
        const std::string button = app::HallScene::gameButtonName(game->hallSlot);
        const engine::Scene* hall = stage().getRunningScene();
        if (!driver.tap(button)) continue;  // missing or hidden
        auto left = driver.waitUntil(
            [&] { return stage().getRunningScene() != hall && !stage().inTransition(); }, kLeaveTimeout);
        if (!left) continue;  // this game's screen does not exist yet
        result.entered.push_back(screenName());
        driver.advance(kStayOnScreen);
        for (const std::string& step : game->tourSteps) {
            const engine::Scene* before = stage().getRunningScene();
            if (!takeStep(driver, step))
                result.missed.push_back(button + ": " + step.substr(0, step.find('\n')));
            if (stage().getRunningScene() != before) result.entered.push_back(screenName());
        }

        if (!backToHall(driver)) {
            result.problems.push_back(button + ": no way back to the hall from " + screenName());
            stage().replaceScene(app::HallScene::createScene());
            driver.waitUntil([&] { return settled(driver); }, kBackTimeout);
        }
    }
    driver.advance(0.5);
    result.endedInHall = settled(driver);
    return result;
}

}  // namespace robustness
