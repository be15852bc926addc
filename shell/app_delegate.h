#pragma once
// The game library's entry: the host calls these on launch and when the app leaves or regains the screen.

#include <memory>

#include "engine/stage/stage.h"

namespace app {

class BriskoApp : public engine::AppDelegate {
  public:
    bool onLaunch() override;      // configures the view and runs the game hall
    void onBackground() override;  // stops the frame loop and pauses audio
    void onForeground() override;  // restarts the loop; resumes audio unless the shown screen holds it
};

}  // namespace app
