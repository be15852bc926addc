#include "tests/robustness/tour.h"

#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/hall_scene.h"
#include "engine/automation/script.h"
#include "engine/base/log.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/headless_app.h"

namespace robustness {
namespace {

constexpr double kLeaveTimeout = 3;  // a wired button changes the screen well within this
constexpr double kBackTimeout = 2;
constexpr double kStayOnScreen = 2;
constexpr int kWaysBack = 8;  // enough to climb out of the deepest screen the tour opens

// Steps inside each game, by its hall button 1..5, each taken when its node is shown: a tap on a node,
// "swipe:" and a node to swipe across it from right to left, "wait:S" seconds more, or "back" the
// back key; a step holding a space is a script (see engine/automation/script.h), for input at points
// and holds, run as it stands and stopped at its first failure. A game adds its steps on its own line.
const std::vector<std::string> kInside[5] = {
    /* 1 music tiles: the centred song, the exit dialog, back to the song until its countdown ends, its first
       tile; then no touch until a tile passes: the revive offer, declined: the results */
    {"Button_start", "back", "Button_continue", "wait:2", "beginTile", "Button_close", "Button_back"},
    /* 2 star popping: an endless board, its pause, back to the star hall, the map, level 1 cleared in the
       twelve groups that empty its fixed board: the win panel, and back to the map */
    {"star_start", "star_back", "pause_exit", "star_levels", "level_1",
     "tap 27,132\nwait 0.3\ntap 27,186\nwait 0.3\ntap 81,132\nwait 0.3\ntap 81,132\nwait 0.3\n"
     "tap 81,186\nwait 0.3\ntap 135,132\nwait 0.3\ntap 135,132\nwait 0.3\ntap 27,132\nwait 0.3\n"
     "tap 27,132\nwait 0.3\ntap 27,132\nwait 0.3\ntap 81,186\nwait 0.3\ntap 27,132\nwait-for win_back 1",
     "win_back"},
    /* 3 falling blocks: classic, a turn, a move, the pause, leaving by it; level 1 with every piece dropped
       at once until its steps run out: the lost level, and back to the map */
    {"jingdian", "rotate", "right", "stop", "pause_dialog/back", "level", "level_1", "startGame",
     "hold down 1.5\nhold down 1.5\nhold down 1.5\nhold down 1.5\nhold down 1.5\nhold down 1.5\n"
     "hold down 1.5\nhold down 1.5\nhold down 1.5\nhold down 1.5\nhold down 1.5\nhold down 1.5\n"
     "wait-for level_fail 5",
     "level_fail/backHall"},
    /* 4 connect dots: the 9 x 9 grid, level 1, the pause dialog */
    {"flow_size_4", "flow_level_1", "flow_pause"},
    /* 5 sliding puzzle: the 10 x 10 map, level 1, one move, the exit dialog, leaving by it; again from the
       hall, the first 3 x 3 level solved in its five moves: the result */
    {"Button_10", "level_1", "swipe:hr_board", "back", "tips_yes", "Button_game_5", "Button_3", "level_1",
     "swipe 270,465 270,505\nswipe 106.667,465 146.667,465\nswipe 106.667,301.667 106.667,341.667\n"
     "swipe 270,301.667 230,301.667\nswipe 433.333,301.667 393.333,301.667\nwait-for over_next 2"},
};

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

// Takes one step; false when it could not be taken (its node missing or hidden, its script failed).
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

    for (int n = 1; n <= 5; ++n) {
        std::string button = "Button_game_" + std::to_string(n);
        const engine::Scene* hall = stage().getRunningScene();
        if (!driver.tap(button)) continue;  // missing or hidden
        auto left = driver.waitUntil(
            [&] { return stage().getRunningScene() != hall && !stage().inTransition(); }, kLeaveTimeout);
        if (!left) continue;  // this game's screen does not exist yet
        result.entered.push_back(screenName());
        driver.advance(kStayOnScreen);
        for (const std::string& step : kInside[n - 1]) {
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
