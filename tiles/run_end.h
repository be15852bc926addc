#pragma once
// The overlays the play layer shows over a run: the revive offer after a failure, the result, and the
// exit dialog of the back key. The play layer adds them (z-order 30; the exit dialog at 40, named
// "exitLayer"); these factories only build them, so the play layer needs none of the dialogs' headers.

#include "engine/node/node.h"

namespace tiles {

class GameLayer;

// Offers a revive; continuing calls game->resumeWithCountdown(), declining
// game->showGameOverOrFuhuoLayer(true). Null when building fails.
engine::Ptr<engine::Node> makeReviveOffer(GameLayer* game);
// Shows the result of a run with its stars and score. Null when building fails.
engine::Ptr<engine::Node> makeResultLayer(int stars, int score);
// Asks whether to leave the song; continuing calls game->resumeWithCountdown(). Null when building fails.
engine::Ptr<engine::Node> makeExitDialog(GameLayer* game);

}  // namespace tiles
