#pragma once
// A headless app and a scripted tour of it, shared by the robustness tests and the benchmarks: the
// hall's sound switch, then every game button whose screen exists, back to the hall each time.

#include <string>
#include <vector>

#include "engine/automation/driver.h"

namespace robustness {

// The app on an asset tree and a data folder: recording audio, fixed clock and seed, no JVM, the
// engine log kept instead of printed. Resets the engine's singletons on both ends.
class HeadlessApp {
  public:
    HeadlessApp(const std::string& assetRoot, const std::string& dataDir);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    bool launch();  // the launch handler, then the first step: the hall is the running scene
    engine::Driver& driver() { return driver_; }
    const std::vector<std::string>& logLines() const { return log_; }

  private:
    engine::Driver driver_;
    std::vector<std::string> log_;
};

struct TourResult {
    std::vector<std::string> entered;   // name of the top node of each game screen entered
    std::vector<std::string> problems;  // e.g. a screen with no way back to the hall
    std::vector<std::string> missed;    // steps not taken: the game button and the step's first line
    bool endedInHall = false;
};

// Runs the tour on a launched app. Buttons missing from the layout are skipped.
TourResult runTour(engine::Driver& driver);

// One step of a game's tour or play steps (see app::GameDescriptor::tourSteps), then a stay on the
// screen it leads to; false when it could not be taken (its node missing or hidden, its script failed).
bool takeStep(engine::Driver& driver, const std::string& step);

// Whether the running scene holds the hall.
bool inHall(const engine::Driver& driver);

}  // namespace robustness
