#pragma once
// A picture revealed from its left edge by a percentage. The content size is the whole picture, so the bar
// lines up with a frame of the same size; anchored at its centre by default.

#include <string>

#include "engine/node/node.h"

namespace engine {

class FillBar : public Node {
  public:
    // Content size = the picture's size; starts at the percentage given.
    static Ptr<FillBar> create(const std::string& picture, float percentage = 0);
    bool init() override;                                     // anchored at its centre
    bool init(const std::string& picture, float percentage);  // sized to the picture
    const char* kind() const override { return "fillBar"; }   // kind name for tree dumps

    void setPercentage(float percentage);                       // clamped to 0..100
    float getPercentage() const { return percentage_; }         // 0..100
    const std::string& getPicture() const { return picture_; }  // the whole bar
    Rect shownRect() const;  // pixel rectangle of the picture that is drawn, from its left edge

    void draw(DrawList& list, const Affine& world) const override;     // the shown part, if any
    std::string describePicture() const override { return picture_; }  // for dumps

  private:
    std::string picture_;
    float percentage_ = 0;
};

}  // namespace engine
