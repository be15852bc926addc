#pragma once
// A progress bar: the part of its picture given by a percentage, revealed from the left or the right
// edge. The content size is the whole bar (the picture's size unless set); anchored at its centre.

#include <string>

#include "engine/ui/widget.h"

namespace engine {

// The edge the bar fills from.
enum class BarDirection { FromLeft, FromRight };

class LoadingBar : public Widget {
  public:
    static Ptr<LoadingBar> create(const std::string& picture = "", float percent = 100);  // full by default
    using Widget::init;
    bool init(const std::string& picture, float percent);       // as create
    const char* kind() const override { return "loadingBar"; }  // kind name for tree dumps

    void loadTexture(const std::string& picture);               // content size follows it when it exists
    const std::string& getPicture() const { return picture_; }  // as loaded
    void setPercent(float percent);                             // clamped to 0..100
    float getPercent() const { return percent_; }               // 0..100
    void setDirection(BarDirection direction) { direction_ = direction; }  // default FromLeft
    BarDirection getDirection() const { return direction_; }               // the edge it fills from

    void draw(DrawList& list, const Affine& world) const override;     // one quad of the revealed part
    std::string describePicture() const override { return picture_; }  // for dumps

  private:
    std::string picture_;
    float percent_ = 100;
    BarDirection direction_ = BarDirection::FromLeft;
};

}  // namespace engine
