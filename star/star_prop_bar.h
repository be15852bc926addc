#pragma once
// The props of the endless play layer on its screen: the three buttons with their count labels and
// stored counts, the glow behind an armed prop, the colour menu with the ring on the star about to
// change, the reward offer when none is left, and the props given back when the layer is left with
// one spent but unused. The node names are listed with StarGameLayer's.

#include "engine/base/geometry.h"
#include "star/prop_stock.h"

namespace engine {
class Node;
class TextLabel;
}  // namespace engine

namespace star {

class Star;
class StarGameLayer;

class StarPropBar {
  public:
    explicit StarPropBar(StarGameLayer& layer) : layer_(layer) {}

    // The buttons, their marks and labels along the right edge of a layer of the given size, with the
    // counts read from the store.
    void build(engine::Size visible);
    const PropStock& stock() const { return stock_; }

    // A press of p's button: arms it, or opens the reward offer when none is left. True when one is
    // spent to be used at once (the reshuffle), which the layer then runs.
    bool press(Prop p);
    void disarm(Prop p);  // the bomb or the colour change is no longer armed
    void openColourMenu(const Star& star);
    void closeColourMenu();
    void refundColour();  // the colour menu closed without a pick: the spent one comes back
    void openOffer();     // the reward offer for the prop `wh_property` names
    void giveBackUnused();

  private:
    void setCount(Prop p, int count);  // shown and stored
    void showArmed(Prop p, bool armed);

    StarGameLayer& layer_;
    PropStock stock_;
    engine::TextLabel* labels_[kPropKinds] = {};
    engine::Vec2 places_[kPropKinds];
    engine::Node* armedGlow_[kPropKinds] = {};
    engine::Node* colourTarget_ = nullptr;
};

}  // namespace star
