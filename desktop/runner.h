#pragma once
// The desktop runner: hosts the game library in an SDL2 window (or headless), with the frame loop,
// input, audio, the Java host and the script and driver modes.

#include "desktop/options.h"

namespace desktop {

// Runs the app as the options say; returns the process exit code: 0 done, 1 a script failed,
// 3 the window or renderer could not start, 4 the data folder is in use, 5 a recording's start differs.
int run(const Options& options);

}  // namespace desktop
