#pragma once
// A container widget: an optional background (a picture stretched over its size, or a solid colour)
// behind its children, and optional clipping of the children to its rectangle. Anchored bottom left.

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class Panel : public Widget {
  public:
    static Ptr<Panel> create();                            // an empty panel without background, not clipping
    bool init() override;                                  // anchor (0, 0)
    const char* kind() const override { return "panel"; }  // kind name for tree dumps

    void setClipping(bool on) { clipping_ = on; }  // children are cut to the rectangle, also for touches
    bool isClipping() const { return clipping_; }  // default false
    void setBackgroundPicture(const std::string& picture) { background_ = picture; }  // "" = none
    const std::string& getBackgroundPicture() const { return background_; }           // "" = none
    void setBackgroundColor(Color3B color, uint8_t opacity = 255);  // drawn when there is no picture
    void clearBackgroundColor() { hasFill_ = false; }               // no solid fill
    bool hasBackgroundColor() const { return hasFill_; }            // a solid fill is set
    Color4B getBackgroundColor() const { return fill_; }            // the fill and its opacity

    bool clipsChildren() const override { return clipping_; }              // the clipping flag
    void visit(DrawList& list, const Affine& parentWorld) const override;  // wraps the children in a clip
    void draw(DrawList& list, const Affine& world) const override;         // the background
    std::string describePicture() const override { return background_; }   // for dumps

  protected:
    // Drawn after the children, still inside the clip.
    virtual void drawOverChildren(DrawList& list, const Affine& world) const {}

  private:
    bool clipping_ = false;
    std::string background_;
    bool hasFill_ = false;
    Color4B fill_;
};

}  // namespace engine
