#pragma once

namespace engine {
class Node;
}

namespace app {
// True while a music tiles run is paused or has ended.
extern bool IsPause;

// A screen that keeps the background track paused (a paused run, a dialog that stops the music)
// says so here; coming back from the background then leaves the track paused. A hold counts only
// while its screen is in the running scene, so a screen that leaves without letting go holds nothing.
void holdMusic(engine::Node* screen, bool held);
bool musicHeldByScreen();
// Not paused and no holder: the state at load, for hosts that run the app many times in one process.
void resetPauseState();
}  // namespace app
