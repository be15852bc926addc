#pragma once
// The dialog of the back key during a tile run: leave the song, or continue after a countdown.

#include "engine/node/scene.h"
#include "engine/ui/widget.h"

namespace app {

class ExitgameLayer : public engine::ColorLayer {
  public:
    static engine::Ptr<ExitgameLayer> create();
    using engine::ColorLayer::init;
    bool init() override;

    // Leave: back to the song selection, nothing saved.
    void okCanllBack(engine::Node* sender, engine::TouchPhase touchEventType);
    // Continue or close: off the play layer, which resumes with its countdown.
    void cancleCallBack(engine::Node* sender, engine::TouchPhase touchEventType);

    static constexpr const char* kLeaveName = "Button_leave";
    static constexpr const char* kContinueName = "Button_continue";
    static constexpr const char* kCloseName = "Button_close";
    static constexpr uint8_t kDimOpacity = 140;  // black over the field, as the other dialogs' panels
};

}  // namespace app
