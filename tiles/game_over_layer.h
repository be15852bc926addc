#pragma once
// The result of a run: score, stars revealed one by one and a notes reward that a video doubles;
// then back to the song selection or the same song again. Added on top of the play layer.

#include "engine/node/scene.h"
#include "engine/ui/atlas_text_widget.h"
#include "engine/ui/image_view.h"

namespace tiles {

class GameOverLayer : public engine::Layer {
  public:
    static engine::Ptr<GameOverLayer> createLayer(int stars, int score);
    using engine::Layer::init;
    bool init(int stars, int score);

    // Reveal star 1, 2 or 3 with a pulse and a chime.
    void starAction1();
    void starAction2();
    void starAction3();
    void goBack();   // to the song selection
    void toReset();  // the song just played, again

  private:
    void starAction(int index);
    void takeReward(int stars, bool withVideo);
    static void leaveRun();

    engine::Ptr<engine::Node> bg_, bg1_;
    engine::Ptr<engine::Node> stars_[3];
    engine::Ptr<engine::AtlasTextWidget> note1Label_;
};

}  // namespace tiles
