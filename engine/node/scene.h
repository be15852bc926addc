#pragma once
// Scenes and layers: full-window containers of the node tree.

#include "engine/node/node.h"

namespace engine {

// The root of what the stage runs; as large as the visible area.
class Scene : public Node {
  public:
    static Ptr<Scene> create() { return makeNode<Scene>(); }
    bool init() override;
    const char* kind() const override { return "scene"; }
};

// A plain full-window layer.
class Layer : public Node {
  public:
    static Ptr<Layer> create() { return makeNode<Layer>(); }
    bool init() override;
    const char* kind() const override { return "layer"; }
};

// A layer filled with one colour at its own opacity; its children are not affected.
class ColorLayer : public Layer {
  public:
    static Ptr<ColorLayer> create(Color4B color) { return makeNode<ColorLayer>(color); }
    static Ptr<ColorLayer> create(Color4B color, float width, float height) {
        return makeNode<ColorLayer>(color, width, height);
    }
    using Layer::init;
    bool init(Color4B color);
    bool init(Color4B color, float width, float height);
    const char* kind() const override { return "colorLayer"; }
    void draw(DrawList& list, const Affine& world) const override;
};

// A layer shaded from a start colour to an end colour along a direction (default: top to bottom).
class GradientLayer : public Layer {
  public:
    static Ptr<GradientLayer> create(Color4B start, Color4B end, Vec2 direction = {0, -1}) {
        return makeNode<GradientLayer>(start, end, direction);
    }
    using Layer::init;
    bool init(Color4B start, Color4B end, Vec2 direction);
    const char* kind() const override { return "gradientLayer"; }
    void draw(DrawList& list, const Affine& world) const override;
    Color4B startColor() const { return start_; }
    Color4B endColor() const { return end_; }
    Vec2 direction() const { return direction_; }

  private:
    Color4B start_, end_;
    Vec2 direction_;
};

}  // namespace engine
