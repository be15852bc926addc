/*
 * Picks one of three pictures from the bright and pressed state at draw time and emits it as a
 * quad, with the caption as a separate text command on top. Of the three, the normal picture alone
 * sets the content size, so a change of state does not resize the button.
 */
#include "engine/ui/button.h"

#include "engine/render/draw_list.h"
#include "engine/render/picture_info.h"
#include "engine/render/text_metrics.h"

namespace engine {

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
    return makeNode<Button>(normal, pressed, disabled);
}

bool Button::init() {
    Widget::init();
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    init();
    loadTextures(normal, pressed, disabled);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    setNormalPicture(normal);
    pressed_ = pressed;
    disabled_ = disabled;
}

void Button::setNormalPicture(const std::string& picture) {
    normal_ = picture;
    // A missing picture keeps the size, so a button sized by its layout stays touchable.
    Size size = pictureSize(picture);
    if (size.width > 0) setContentSize(size);
}

std::string Button::currentPicture() const {
    // Not bright wins over pressed. With disabled_ empty, a dimmed button that is held shows
    // normal_, not pressed_.
    const std::string& shown = !isBright() ? disabled_ : isPressed() ? pressed_ : normal_;
    return shown.empty() ? normal_ : shown;
}

void Button::draw(DrawList& list, const Affine& world) const {
    Size size = getContentSize();
    std::string picture = currentPicture();
    // A picture that cannot be found skips the quad alone; the caption is still drawn.
    if (!picture.empty() && pictureSize(picture).width > 0) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Quad;
        cmd.transform = world;
        cmd.size = size;
        cmd.color = Color4B(getColor(), getOpacity());
        cmd.picture = std::move(picture);
        cmd.node = this;
        list.add(std::move(cmd));
    }
    if (title_.empty()) return;
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.size = measureText(title_, "", titleSize_);
    // Half the leftover space on each axis centres the caption: text 60 wide on a button 100 wide
    // moves right by 20. Wider text gives a negative shift and sticks out equally on both sides.
    text.transform =
        world * Affine{1, 0, 0, 1, (size.width - text.size.width) / 2, (size.height - text.size.height) / 2};
    text.color = Color4B(titleColor_, getOpacity());
    text.text = title_;
    text.fontSize = titleSize_;
    text.align = TextAlign::Center;
    text.node = this;
    list.add(std::move(text));
}

}  // namespace engine
