#pragma once
// The revive offer after a failed run: pay 20 notes, take a free revive (a daily pool, with a video
// where the host shows videos), or decline and see the result. Added on top of the play layer.

#include "engine/node/scene.h"
#include "engine/ui/button.h"

namespace tiles {

class FuHuoLayer : public engine::ColorLayer {
  public:
    static engine::Ptr<FuHuoLayer> create();
    using engine::ColorLayer::init;
    bool init() override;

    engine::Button* getNotesButton() const { return fuhuobi_; }
    engine::Button* getFreeButton() const { return free_; }

  private:
    void reviveWithNotes();
    void freeRevive();
    void decline();
    // Off the play layer, which resumes with its countdown.
    void continueRun();

    engine::Ptr<engine::Button> fuhuobi_, free_;
};

}  // namespace tiles
