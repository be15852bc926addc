/*
 * Reveals part of a picture by cutting the quad and its source rectangle by the same fraction, so
 * the picture is uncovered rather than squeezed. The content size stays that of the full bar at
 * any percentage.
 */
#include "engine/ui/loading_bar.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/picture_info.h"

namespace engine {

Ptr<LoadingBar> LoadingBar::create(const std::string& picture, float percent) {
    return makeNode<LoadingBar>(picture, percent);
}

bool LoadingBar::init(const std::string& picture, float percent) {
    Widget::init();
    loadTexture(picture);
    setPercent(percent);
    return true;
}

void LoadingBar::loadTexture(const std::string& picture) {
    picture_ = picture;
    Size size = pictureSize(picture);
    if (size.width > 0) setContentSize(size);
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.f, 100.f);
}

void LoadingBar::draw(DrawList& list, const Affine& world) const {
    Size pixels = pictureSize(picture_);
    float part = percent_ / 100;
    if (pixels.width <= 0 || part <= 0) return;
    Size size = getContentSize();
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.size = {size.width * part, size.height};
    cmd.source = Rect(0, 0, pixels.width * part, pixels.height);
    cmd.transform = world;
    // Filling from the right moves both rectangles past the hidden part. At 25 percent, a picture
    // 200 pixels wide on a bar 100 wide is read from x = 150 and drawn from x = 75.
    if (direction_ == BarDirection::FromRight) {
        cmd.source.origin.x = pixels.width - cmd.source.size.width;
        cmd.transform = world * Affine{1, 0, 0, 1, size.width - cmd.size.width, 0};
    }
    cmd.color = Color4B(getColor(), getOpacity());
    cmd.picture = picture_;
    cmd.node = this;
    list.add(std::move(cmd));
}

}  // namespace engine
