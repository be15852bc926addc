#pragma once
// The game hall: the first and central screen, with the sound switch and one button per game.

#include <string>

#include "engine/node/scene.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
}

namespace app {

class HallScene : public engine::Layer {
  public:
    // A scene holding a new hall (empty if the hall fails to build).
    static engine::Ptr<engine::Scene> createScene() { return engine::sceneHolding(create()); }
    static engine::Ptr<HallScene> create();
    bool init() override;
    // Shared by the sound switch and every game's button; acts on touch ended, by the sender's name.
    void touchBtnCallBack(engine::Node* sender, engine::TouchPhase touchEventType);
    static std::string gameButtonName(int hallSlot);  // the layout's button of a game's hall slot

  private:
    void showMusicPictures(bool soundOn);
    // The hall song plays whenever the hall is shown and never runs on into a game.
    static std::string hallTrack();
    static void playHallMusic();
    engine::Ptr<engine::Button> musicButton_;
};

}  // namespace app
