// The overlays at the end of a run: the revive offer, the result and the exit dialog.

#include "tiles/run_end.h"
#include "app/exit_dialog.h"
#include "engine/stage/stage.h"
#include "tiles/block.h"
#include "tiles/fuhuo_layer.h"
#include "tiles/game_layer.h"
#include "tiles/game_over_layer.h"
#include "tiles/select_qu_scene.h"

namespace tiles {

// The offer finds the play layer as its parent once added.
engine::Ptr<engine::Node> makeReviveOffer(GameLayer*) {
    return FuHuoLayer::create();
}

engine::Ptr<engine::Node> makeResultLayer(int stars, int score) {
    return GameOverLayer::createLayer(stars, score);
}

// Leaving goes back to the song selection; continuing resumes the play layer the dialog was on.
engine::Ptr<engine::Node> makeExitDialog(GameLayer*) {
    return app::ExitgameLayer::create({
        .leave =
            [] {
                Block::vecBlock.clear();
                engine::Stage::instance().replaceScene(SelectQuScene::createScene());
            },
        .resume =
            [](engine::Node* parent) {
                if (auto* game = dynamic_cast<GameLayer*>(parent)) game->resumeWithCountdown();
            },
    });
}

}  // namespace tiles
