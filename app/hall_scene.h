#pragma once
// The game hall: the first and central screen, with the sound switch and one button per game.

#include "engine/node/scene.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
}

namespace app {

class HallScene : public engine::Layer {
  public:
    static engine::Ptr<engine::Scene> createScene();  // a scene holding a new hall (or none if it fails)
    static engine::Ptr<HallScene> create();
    bool init() override;
    void onEnter() override;  // the hall song starts whenever the hall is shown
    void onExit() override;   // the hall song never runs on into a game
    // Shared by all six buttons; acts on touch ended, by the sender's name.
    void touchBtnCallBack(engine::Node* sender, engine::TouchPhase touchEventType);

  private:
    static constexpr const char* kMusicAfterTransition = "hallMusic";
    void showMusicPictures(bool soundOn);
    static void playHallMusic();
    engine::Ptr<engine::Button> musicButton_;
};

}  // namespace app
