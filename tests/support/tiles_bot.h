#pragma once
// A player for the music tiles game: each frame it taps the black tiles whose cell centre is in the
// lower half of the window and holds a long tile until its top has passed the finger. One finger; it
// idles while the field takes no touches.

#include <functional>

#include "engine/automation/driver.h"
#include "tiles/block.h"
#include "tiles/game_layer.h"

namespace testing_support {

class TilesBot {
  public:
    // game: the play layer now (it may change when a run is replayed).
    TilesBot(engine::Driver& driver, std::function<tiles::GameLayer*()> game)
        : driver_(driver), game_(std::move(game)) {}
    void frame();  // one frame's touches; call between frames
    bool holding() const { return held_ != nullptr; }

  private:
    engine::Driver& driver_;
    std::function<tiles::GameLayer*()> game_;
    tiles::Block* held_ = nullptr;
    engine::Vec2 finger_;
};

}  // namespace testing_support
