#pragma once
// The exit confirmation opened by the back key during play. Node names: "HREscCouncilLayer",
// "tips_yes" (leave for the game hall), "tips_esc" (close the dialog).

#include "engine/node/scene.h"

namespace slide {

class HREscCouncilLayer : public engine::Layer {
  public:
    static engine::Ptr<HREscCouncilLayer> create();
    bool init() override;
    void endClick();  // forget the scene holder, go to the game hall
    void back();      // remove the dialog; its holder stays with the play layer
};

}  // namespace slide
