#include "app/pause_flag.h"

#include "engine/base/ref.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"

namespace app {
bool IsPause = false;
namespace {
// Retained, so a holder that left is still safe to ask where it is; never destroyed, so no node
// outlives the stage at exit.
engine::Ptr<engine::Node>& musicHolder() {
    static auto* holder = new engine::Ptr<engine::Node>();
    return *holder;
}

bool inRunningScene(const engine::Node* node) {
    if (!node->isRunning()) return false;
    while (node->getParent()) node = node->getParent();
    return node == engine::Stage::instance().getRunningScene();
}
}  // namespace

void resetPauseState() {
    IsPause = false;
    musicHolder() = nullptr;
}

void holdMusic(engine::Node* screen, bool held) {
    if (held)
        musicHolder() = screen;
    else if (musicHolder().get() == screen)
        musicHolder() = nullptr;
}

bool musicHeldByScreen() {
    if (musicHolder() && !inRunningScene(musicHolder().get())) musicHolder() = nullptr;
    return musicHolder() != nullptr;
}
}  // namespace app
