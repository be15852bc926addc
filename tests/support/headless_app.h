#pragma once
// The one set-up of a headless app shared by the tests, the tour and the benchmarks: the engine's
// singletons fresh (stage with time scale 1 and no pause, files on an asset root and a writable
// folder, picture sizes, settings store, recording audio, fixed clock and seed), every game's
// globals back to their load-time values and the shell connected (the way back to the hall, the
// games' asset folders). A new game's globals join through its descriptor; nothing here changes.

#include <string>

namespace testing_support {

// Before a run: everything fresh, the settings store open in dataDir.
void startHeadless(const std::string& assetRoot, const std::string& dataDir);
// After a run: the stage emptied, the store closed, the clock real again, the games' globals reset.
void stopHeadless();

}  // namespace testing_support
