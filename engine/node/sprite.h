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
    bool init() override;                                                    // no picture
    bool init(const std::string& picture);                                   // as create
    bool init(const std::string& picture, Rect sourceRect);                  // as create
    const char* kind() const override { return "sprite"; }                   // kind name for tree dumps

    void setPicture(const std::string& picture);                   // content size follows the new picture
    void setPicture(const std::string& picture, Rect sourceRect);  // content size = the rectangle
    const std::string& getPicture() const { return picture_; }     // as set
    Rect getSourceRect() const { return source_; }                 // pixel rectangle drawn
    void setFlippedX(bool on) { flipX_ = on; }                     // mirrored left to right
    void setFlippedY(bool on) { flipY_ = on; }                     // mirrored top to bottom

    void draw(DrawList& list, const Affine& world) const override;     // one quad
    std::string describePicture() const override { return picture_; }  // for dumps

  private:
    std::string picture_;
    Rect source_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
