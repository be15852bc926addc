/*
 * Works out what a button press means from the counts and flags without changing them, so the
 * caller must spend the prop and set the flag.
 */
#include "star/prop_stock.h"

namespace star {

PropPress PropStock::press(Prop p) const {
    if (menuOpen) return PropPress::Ignored;
    const bool armed = (p == Prop::Bomb && bombArmed) || (p == Prop::Colour && colourArmed);
    // Tested before the armed flag, so pressing an armed bomb with none left gives Offered.
    if (countOf(p) < 1) return PropPress::Offered;
    if (armed) return PropPress::Ignored;
    return p == Prop::Shuffle ? PropPress::Used : PropPress::Armed;
}

std::vector<Prop> PropStock::unused() const {
    std::vector<Prop> props;
    if (bombArmed) props.push_back(Prop::Bomb);
    if (colourArmed || menuOpen) props.push_back(Prop::Colour);
    return props;
}

}  // namespace star
