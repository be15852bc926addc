#pragma once
// A picture on the stage. Its content size is the picture's pixel size; without a picture it draws as
// a solid rectangle of its content size in its colour.

#include <string>

#include "engine/node/node.h"

namespace engine {

class Sprite : public Node {
  public:
    static Ptr<Sprite> create();                            // no picture
    static Ptr<Sprite> create(const std::string& picture);  // a missing picture gives size zero
    static Ptr<Sprite> create(const std::string& picture, Rect sourceRect);  // a part of a picture
    bool init() override;
    bool init(const std::string& picture);
    bool init(const std::string& picture, Rect sourceRect);
    const char* kind() const override { return "sprite"; }

    void setPicture(const std::string& picture);  // content size follows the new picture
    void setPicture(const std::string& picture, Rect sourceRect);
    const std::string& getPicture() const { return picture_; }
    Rect getSourceRect() const { return source_; }
    void setFlippedX(bool on) { flipX_ = on; }
    void setFlippedY(bool on) { flipY_ = on; }

    void draw(DrawList& list, const Affine& world) const override;
    std::string describePicture() const override { return picture_; }

  private:
    std::string picture_;
    Rect source_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
