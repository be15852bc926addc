#pragma once
// A star on the board: a sprite of its colour, anchored at its bottom-left corner, with its cell.
// Also the particle burst of a removed star and the colours the bursts use.

#include "engine/base/geometry.h"
#include "engine/node/particles.h"
#include "engine/node/sprite.h"

namespace star {

constexpr float kStarScale = 0.75f;  // the 72-pixel pictures fill a 54-unit cell

class Star : public engine::Sprite {
  public:
    static engine::Ptr<Star> create(int colour, int column, int row);  // null when building fails
    using engine::Sprite::init;
    // Picture, scale, anchor and the position of the cell.
    virtual bool init(int colour, int column, int row);

    int getStarColor() const { return colour_; }
    // Takes the colour and its picture, at the star scale again.
    void setStarColor(int colour);
    int column() const { return column_; }
    int row() const { return row_; }
    void setCell(int column, int row);  // the fields only; the layer moves the sprite
    bool selected = false;

  private:
    int colour_ = 0;
    int column_ = 0;
    int row_ = 0;
};

// The picture of a colour; anything but 0..4 shows the yellow one.
const char* starPicture(int colour);
// A colour's particle tint: each byte / 255 with alpha 1; white with alpha 0 for other values.
engine::ColorF getColor4F(int colour);
// A burst of particleCount particles in the star's colour at position, added to parent at z-order 2.
void starSpecialEffect(const Star* star, engine::Vec2 position, engine::Node* parent, int particleCount);

}  // namespace star
