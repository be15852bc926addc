#pragma once
// The entry screen of the music tiles game: a carousel of song covers moved by swipes, the player's
// notes, the centred song's best stars, and a start button that buys the song first if needed.

#include <cstdint>
#include <deque>

#include "engine/event/listeners.h"
#include "engine/node/scene.h"
#include "engine/ui/button.h"

namespace tiles {

// Time in ms of the last accepted carousel move; 0 until the first.
extern int64_t LastTime;

class SelectQuScene : public engine::Layer {
  public:
    static engine::Ptr<engine::Scene> createScene() { return engine::sceneHolding(create()); }
    static engine::Ptr<SelectQuScene> create() { return engine::makeNode<SelectQuScene>(); }
    bool init() override;

    // Shared by "Button_back", "Button_add" and "Button_start"; acts on touch ended, by name.
    void touchBtnCallBack(engine::Node* sender, engine::TouchPhase touchEventType);
    // A cover of the song at position and scale, at the front or back of the carousel.
    void createMusicBtn(int song, engine::Vec2 position, bool atFront, float scale);
    // Start a move towards the next (left) or previous (right) song; the *_after steps finish it.
    void moveToLeftAction();
    void moveToRightAction();
    void leftMove_after(float dt);
    void rightMove_after(float dt);
    // The 600 ms rate limit of moves, on the engine clock.
    bool delayTouch();

    // Engine callbacks.
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onKeyReleased(int keyCode);

    // State, for tests.
    int getCurrentSong() const { return song_; }
    const std::deque<engine::Ptr<engine::Button>>& getCovers() const { return covers_; }

    static constexpr const char* kCoverName = "LeftAndRight";

  private:
    void refresh();
    void previewSong();

    int song_ = 1;
    engine::Vec2 touchStart_;
    std::deque<engine::Ptr<engine::Button>> covers_;
    engine::Ptr<engine::Node> layout_;
    engine::Ptr<engine::Button> startButton_;
};

}  // namespace tiles
