#pragma once
// Scenes and layers: full-window containers of the node tree.

#include <utility>

#include "engine/node/node.h"

namespace engine {

// The root of what the stage runs; as large as the visible area.
class Scene : public Node {
  public:
    static Ptr<Scene> create() { return makeNode<Scene>(); }  // sized to the visible area
    bool init() override;                                     // as create
    const char* kind() const override { return "scene"; }     // kind name for tree dumps
};

// A new scene holding layer, or an empty scene when layer is null: a screen whose layer fails to
// build still gives the stage something to run, and back still leaves it.
Ptr<Scene> sceneHolding(Node* layer);

// A new scene holding a new T built with args (see makeNode), or an empty scene when T fails to build.
template <class T, class... Args>
Ptr<Scene> sceneHolding(Args&&... args) {
    return sceneHolding(makeNode<T>(std::forward<Args>(args)...));
}

// A plain full-window layer.
class Layer : public Node {
  public:
    static Ptr<Layer> create() { return makeNode<Layer>(); }  // sized to the visible area
    bool init() override;                                     // as create
    const char* kind() const override { return "layer"; }     // kind name for tree dumps
};

// A layer filled with one colour at its own opacity; its children are not affected.
class ColorLayer : public Layer {
  public:
    static Ptr<ColorLayer> create(Color4B color) { return makeNode<ColorLayer>(color); }  // full window
    // Of a given size.
    static Ptr<ColorLayer> create(Color4B color, float width, float height) {
        return makeNode<ColorLayer>(color, width, height);
    }
    using Layer::init;
    bool init(Color4B color);                                       // as create
    bool init(Color4B color, float width, float height);            // as create
    const char* kind() const override { return "colorLayer"; }      // kind name for tree dumps
    void draw(DrawList& list, const Affine& world) const override;  // one solid quad
};

// A layer shaded from a start colour to an end colour along a direction (default: top to bottom).
class GradientLayer : public Layer {
  public:
    // Direction need not be unit length.
    static Ptr<GradientLayer> create(Color4B start, Color4B end, Vec2 direction = {0, -1}) {
        return makeNode<GradientLayer>(start, end, direction);
    }
    using Layer::init;
    bool init(Color4B start, Color4B end, Vec2 direction);          // as create
    const char* kind() const override { return "gradientLayer"; }   // kind name for tree dumps
    void draw(DrawList& list, const Affine& world) const override;  // a polygon with a colour per corner
    Color4B startColor() const { return start_; }                   // as given
    Color4B endColor() const { return end_; }                       // as given
    Vec2 direction() const { return direction_; }                   // as given

  private:
    Color4B start_, end_;
    Vec2 direction_;
};

}  // namespace engine
