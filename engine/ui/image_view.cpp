/*
 * Draws one picture stretched over the content size, tinted by the widget's colour and opacity.
 * Loading a picture sets that size, and setting another size afterwards stretches the picture.
 */
#include "engine/ui/image_view.h"

#include "engine/render/draw_list.h"
#include "engine/render/picture_info.h"

namespace engine {

Ptr<ImageView> ImageView::create(const std::string& picture) {
    return makeNode<ImageView>(picture);
}

bool ImageView::init(const std::string& picture) {
    Widget::init();
    loadTexture(picture);
    return true;
}

void ImageView::loadTexture(const std::string& picture) {
    picture_ = picture;
    Size size = pictureSize(picture);
    // An unknown picture reports no width and leaves the earlier size in place.
    if (size.width > 0) setContentSize(size);
}

void ImageView::draw(DrawList& list, const Affine& world) const {
    if (picture_.empty() || pictureSize(picture_).width <= 0) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.transform = world;
    cmd.size = getContentSize();
    cmd.color = Color4B(getColor(), getOpacity());
    cmd.picture = picture_;
    cmd.node = this;
    list.add(std::move(cmd));
}

}  // namespace engine
