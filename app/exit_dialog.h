#pragma once
// The dialog of the back key during a tile run: leave the song, or continue after a countdown.

#include <functional>

#include "engine/node/scene.h"
#include "engine/ui/widget.h"

namespace app {

// What the game behind the dialog does for its two answers.
struct ExitActions {
    std::function<void()> leave;                // leave the run
    std::function<void(engine::Node*)> resume;  // the dialog is off this parent: continue the run
};

class ExitgameLayer : public engine::ColorLayer {
  public:
    static engine::Ptr<ExitgameLayer> create(ExitActions actions = {});
    using engine::ColorLayer::init;
    bool init() override;

    // Leave: the game's leave action, nothing saved.
    void okCanllBack(engine::Node* sender, engine::TouchPhase touchEventType);
    // Continue or close: off its parent, which the game's resume action then continues.
    void cancleCallBack(engine::Node* sender, engine::TouchPhase touchEventType);

    static constexpr const char* kLeaveName = "Button_leave";
    static constexpr const char* kContinueName = "Button_continue";
    static constexpr const char* kCloseName = "Button_close";
    static constexpr uint8_t kDimOpacity = 140;  // black over the field, as the other dialogs' panels

  private:
    ExitActions actions_;
};

}  // namespace app
