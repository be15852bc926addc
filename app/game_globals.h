#pragma once
// Process-wide state of the games that outlives a screen (a game's globals, a held scene, a flag), and
// the one call that puts all of it back to its load-time values. The app itself never needs it; a
// headless app that runs the games many times in one process (tests, tours, benchmarks) calls
// resetGameGlobals() before and after every run.
//
// How a game hooks in: one line in the .cpp file that defines the globals (that file is always
// linked, so the registration always runs):
//
//     static const app::GlobalsReset kResetGlobals([] { level = 1; grade = 0; });
//
// Nothing else needs to change: the headless set-up calls every registered reset.

#include <functional>

namespace app {

class GlobalsReset {
  public:
    // Registers reset; it runs at every resetGameGlobals() call, in registration order.
    explicit GlobalsReset(std::function<void()> reset);
};

// Runs every registered reset.
void resetGameGlobals();

}  // namespace app
