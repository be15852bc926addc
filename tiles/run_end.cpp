// The overlays at the end of a run: the revive offer, the result and the exit dialog.

#include "tiles/run_end.h"
#include "app/exit_dialog.h"
#include "tiles/fuhuo_layer.h"
#include "tiles/game_layer.h"
#include "tiles/game_over_layer.h"

namespace tiles {

// The offer finds the play layer as its parent once added.
engine::Ptr<engine::Node> makeReviveOffer(GameLayer*) {
    return FuHuoLayer::create();
}

engine::Ptr<engine::Node> makeResultLayer(int stars, int score) {
    return GameOverLayer::createLayer(stars, score);
}

// The dialog finds the play layer as its parent once added.
engine::Ptr<engine::Node> makeExitDialog(GameLayer*) {
    return app::ExitgameLayer::create();
}

}  // namespace tiles
