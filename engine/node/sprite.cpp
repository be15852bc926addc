/*
 * Keeps a picture path, its source rectangle and the content size in step, and emits them as one
 * quad per draw. Both setPicture forms overwrite the content size, so a custom size has to be set
 * after them.
 */
#include "engine/node/sprite.h"

#include "engine/render/draw_list.h"
#include "engine/render/picture_info.h"

namespace engine {

Ptr<Sprite> Sprite::create() {
    return makeNode<Sprite>();
}
Ptr<Sprite> Sprite::create(const std::string& picture) {
    return makeNode<Sprite>(picture);
}
Ptr<Sprite> Sprite::create(const std::string& picture, Rect source) {
    return makeNode<Sprite>(picture, source);
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& picture) {
    init();
    setPicture(picture);
    return true;
}

bool Sprite::init(const std::string& picture, Rect source) {
    init();
    setPicture(picture, source);
    return true;
}

void Sprite::setPicture(const std::string& picture) {
    picture_ = picture;
    // The size is zero for an empty path or a picture that is not found, and the source rectangle
    // then becomes empty too.
    Size s = pictureSize(picture);
    source_ = Rect(0, 0, s.width, s.height);
    setContentSize(s);
}

void Sprite::setPicture(const std::string& picture, Rect source) {
    picture_ = picture;
    source_ = source;
    setContentSize(source.size);
}

void Sprite::draw(DrawList& list, const Affine& world) const {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.transform = world;
    cmd.size = getContentSize();
    if (flipX_ || flipY_) {
        // Mirrors within the sprite's own box: the axis is negated, then shifted back by the full
        // size. At width 40, x = 10 becomes -10 + 40 = 30.
        Affine flip{flipX_ ? -1.f : 1.f,         0, 0, flipY_ ? -1.f : 1.f, flipX_ ? cmd.size.width : 0,
                    flipY_ ? cmd.size.height : 0};
        cmd.transform = world * flip;
    }
    cmd.color = Color4B(getColor(), getOpacity());
    cmd.picture = picture_;
    cmd.source = source_;
    cmd.node = this;
    // An empty source must not reach quadUv, which would read it as the whole picture.
    if (!picture_.empty() && source_.size.width <= 0) return;  // a missing picture draws nothing
    list.add(std::move(cmd));
}

}  // namespace engine
