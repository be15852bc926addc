#pragma once
// The endless game's three props without a screen: their counts, which one the next tap uses, and
// what a press of a prop's button comes to.

#include <vector>

namespace star {

enum class Prop { Bomb = 0, Colour = 1, Shuffle = 2 };
inline constexpr int kPropKinds = 3;

// What a press of a prop's button comes to.
enum class PropPress {
    Ignored,  // the colour menu is open, or the prop is armed and one is left
    Armed,    // one is spent and the next tap uses it (bomb, colour change)
    Used,     // one is spent and used at once (reshuffle)
    Offered,  // none left: the reward offer opens instead
};

struct PropStock {
    int count[kPropKinds] = {};
    bool bombArmed = false;
    bool colourArmed = false;  // the next tap picks the star to change
    bool menuOpen = false;     // the colour menu is open over the picked star

    int countOf(Prop p) const { return count[static_cast<int>(p)]; }
    PropPress press(Prop p) const;
    // The props spent but not used yet: the armed bomb, and the colour change armed or with its menu
    // open. Leaving the level gives them back.
    std::vector<Prop> unused() const;
};

}  // namespace star
