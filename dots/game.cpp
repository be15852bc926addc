// The connect dots game as the shell, the tour and the tests know it.

#include "app/game_descriptor.h"
#include "dots/cflow_management.h"
#include "dots/level_data.h"

namespace dots {

const app::GameDescriptor& gameDescriptor() {
    static const app::GameDescriptor game{
        .id = "dots",
        .hallSlot = 4,
        .openEntry = [] { return CFlowManagement::create()->goLoadLayer(); },
        .resetGlobals = [] { resetLevelGlobals(); },
        .assetFolder = "",
        // The 9 x 9 grid, level 1, the pause dialog.
        .tourSteps = {"flow_size_4", "flow_level_1", "flow_pause"},
        .playSteps = {"flow_size_4", "flow_level_1"},
        .fuzzCorpora = {"dots_level", "dots_pairs", "dots_strokes", "dots_screen"},
    };
    return game;
}

}  // namespace dots
