#pragma once
// A picture as a widget, stretched over its content size (which follows the picture when it is loaded).
// Not touch-enabled unless asked; anchored at its centre.

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class ImageView : public Widget {
  public:
    static Ptr<ImageView> create(const std::string& picture = "");  // "" = nothing drawn yet
    using Widget::init;
    bool init(const std::string& picture);                 // as create
    const char* kind() const override { return "image"; }  // kind name for tree dumps

    void loadTexture(const std::string& picture);               // content size follows it when it exists
    const std::string& getPicture() const { return picture_; }  // as loaded
    void setScale9Enabled(bool on) { scale9_ = on; }  // kept for layouts; the picture is simply stretched
    bool isScale9Enabled() const { return scale9_; }  // as set

    void draw(DrawList& list, const Affine& world) const override;     // one quad; nothing when missing
    std::string describePicture() const override { return picture_; }  // for dumps

  private:
    std::string picture_;
    bool scale9_ = false;
};

}  // namespace engine
