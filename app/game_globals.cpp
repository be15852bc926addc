#include "app/game_globals.h"

#include <vector>

namespace app {
namespace {
// Built on first use, so registrations from any file's static initialisation find it.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

GlobalsReset::GlobalsReset(std::function<void()> reset) {
    if (reset) resets().push_back(std::move(reset));
}

void resetGameGlobals() {
    for (const auto& reset : resets()) reset();
}

}  // namespace app
