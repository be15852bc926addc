/*
 * Shows the left part of a picture in proportion to a percentage. The percentage changes only
 * shownRect, which draw uses, while the content size stays that of the whole picture.
 */
#include "engine/node/fill_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/picture_info.h"

namespace engine {

Ptr<FillBar> FillBar::create(const std::string& picture, float percentage) {
    return makeNode<FillBar>(picture, percentage);
}

bool FillBar::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool FillBar::init(const std::string& picture, float percentage) {
    init();
    picture_ = picture;
    setContentSize(pictureSize(picture));
    setPercentage(percentage);
    return true;
}

void FillBar::setPercentage(float percentage) {
    // NaN is caught separately because clamp's comparisons are all false for it and would let it
    // through.
    percentage_ = std::isnan(percentage) ? 0.f : std::clamp(percentage, 0.f, 100.f);
}

Rect FillBar::shownRect() const {
    Size s = getContentSize();
    // A picture 200 pixels wide at 25 percent shows its first 50 pixels.
    return Rect(0, 0, s.width * percentage_ / 100, s.height);
}

void FillBar::draw(DrawList& list, const Affine& world) const {
    Rect shown = shownRect();
    // An empty source would mean the whole picture to the renderer: an empty bar draws nothing.
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.transform = world;
    cmd.size = shown.size;
    cmd.color = Color4B(getColor(), getOpacity());
    cmd.picture = picture_;
    // Source and drawn size are the same rectangle, so the picture is cropped, not squeezed.
    cmd.source = shown;
    cmd.node = this;
    list.add(std::move(cmd));
}

}  // namespace engine
