/*
 * Sets up screen-sized containers anchored at the bottom left and turns the coloured layers into
 * draw commands. The Stage's visible size is read once during init, so a later change does not
 * resize them. A flat layer emits one quad, a gradient layer one polygon with a colour per corner.
 */
#include "engine/node/scene.h"

#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"

namespace engine {

bool Scene::init() {
    setAnchorPoint({0, 0});
    setContentSize(Stage::instance().getVisibleSize());
    return true;
}

Ptr<Scene> sceneHolding(Node* layer) {
    auto scene = Scene::create();
    // A layer that already has a parent is refused by addChild, which leaves the scene empty.
    if (layer) scene->addChild(layer);
    return scene;
}

bool Layer::init() {
    setAnchorPoint({0, 0});
    setContentSize(Stage::instance().getVisibleSize());
    return true;
}

bool ColorLayer::init(Color4B c) {
    Size s = Stage::instance().getVisibleSize();
    return init(c, s.width, s.height);
}

bool ColorLayer::init(Color4B c, float w, float h) {
    Layer::init();
    // Must follow Layer::init, which sets the full visible size.
    setContentSize({w, h});
    setColor({c.r, c.g, c.b});
    setOpacity(c.a);
    return true;
}

void ColorLayer::draw(DrawList& list, const Affine& world) const {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.transform = world;
    cmd.color = Color4B(getColor(), getOpacity());
    cmd.size = getContentSize();
    cmd.node = this;
    list.add(std::move(cmd));
}

bool GradientLayer::init(Color4B start, Color4B end, Vec2 direction) {
    Layer::init();
    start_ = start, end_ = end, direction_ = direction;
    return true;
}

void GradientLayer::draw(DrawList& list, const Affine& world) const {
    // Each corner takes the colour of how far along the direction it lies.
    Size s = getContentSize();
    float len = direction_.length();
    // A zero direction cannot be normalised and falls back to straight down.
    Vec2 dir = len > 0 ? direction_ / len : Vec2{0, -1};
    Vec2 corners[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
    float lo = 0, hi = 0, along[4];
    for (int i = 0; i < 4; ++i) {
        along[i] = corners[i].x * dir.x + corners[i].y * dir.y;
        // Corner 0 seeds the range. For 100 x 50 and direction (0, -1) the values are 0, 0, -50,
        // -50, so t becomes 1, 1, 0, 0: start colour on top, end colour below.
        lo = i ? std::fmin(lo, along[i]) : along[i];
        hi = i ? std::fmax(hi, along[i]) : along[i];
    }
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Polygon;
    cmd.transform = world;
    cmd.node = this;
    cmd.color = Color4B(getColor(), getOpacity());
    auto mix = [](uint8_t a, uint8_t b, float t) {
        return static_cast<uint8_t>(std::lround(a + (b - a) * t));
    };
    for (int i = 0; i < 4; ++i) {
        // If the corners all project to one value, as at zero size, t stays 0 and avoids a
        // division by zero.
        float t = hi > lo ? (along[i] - lo) / (hi - lo) : 0;
        cmd.points.push_back(corners[i]);
        cmd.pointColors.push_back({mix(start_.r, end_.r, t), mix(start_.g, end_.g, t),
                                   mix(start_.b, end_.b, t), mix(start_.a, end_.a, t)});
    }
    list.add(std::move(cmd));
}

}  // namespace engine
