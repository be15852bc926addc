#pragma once
// The once-a-day offer of the song selection: watch a rewarded video for 30 notes.

#include "engine/node/scene.h"

namespace app {

inline constexpr int kVideoRewardNotes = 30;
inline constexpr int kAdPacketFromSelection = 2;  // mode: opened by the song selection

class AdPacketLayer : public engine::ColorLayer {
  public:
    static engine::Ptr<AdPacketLayer> createLayer(int mode);
    using engine::ColorLayer::init;
    bool init(int mode);

    int getMode() const { return mode_; }
    void close();  // "Button_close", and the back key while the offer is shown

  private:
    void takeReward();

    int mode_ = 0;
};

}  // namespace app
