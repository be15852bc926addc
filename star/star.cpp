/*
 * Builds star sprites for board cells and the particle burst in a star's colour. One table
 * supplies both the picture and the burst colour, so the two match for each known colour. Each
 * sprite carries its own colour and cell, apart from the board's numbers.
 */
#include "star/star.h"

#include "star/board.h"

namespace star {

namespace {
struct ColourLook {
    const char* picture;
    unsigned char r, g, b;
};
// Indexed by the Colour values, so the rows must stay in that enum's order.
constexpr ColourLook kLooks[kColourCount] = {
    {"star/game/star_blue.png", 123, 164, 255},   {"star/game/star_green.png", 69, 208, 90},
    {"star/game/star_purple.png", 212, 129, 255}, {"star/game/star_red.png", 228, 77, 120},
    {"star/game/star_yellow.png", 255, 200, 86},
};
bool known(int colour) {
    return colour >= 0 && colour < kColourCount;
}
}  // namespace

const char* starPicture(int colour) {
    return kLooks[known(colour) ? colour : Yellow].picture;
}

engine::ColorF getColor4F(int colour) {
    // An unknown colour gives white with zero alpha, whereas starPicture falls back to yellow.
    if (!known(colour)) return {1, 1, 1, 0};
    const ColourLook& l = kLooks[colour];
    return {l.r / 255.0f, l.g / 255.0f, l.b / 255.0f, 1.0f};
}

engine::Ptr<Star> Star::create(int colour, int column, int row) {
    engine::Ptr<Star> star(new Star());
    if (!star->init(colour, column, row)) return nullptr;
    return star;
}

bool Star::init(int colour, int column, int row) {
    if (!Sprite::init(starPicture(colour))) return false;
    colour_ = colour;
    setCell(column, row);
    setScale(kStarScale);
    setAnchorPoint({0, 0});
    // Cells are 54 units apart, and the anchor set above makes this the sprite's bottom-left
    // corner. Column 2, row 3 stands at (108, 267).
    setPosition(54.0f * column, 54.0f * row + 105);
    return true;
}

void Star::setStarColor(int colour) {
    colour_ = colour;
    setPicture(starPicture(colour));
    setScale(kStarScale);
}

// Changes only the recorded cell; the sprite stays where it is until its position is set
// separately.
void Star::setCell(int column, int row) {
    column_ = column;
    row_ = row;
}

void starSpecialEffect(const Star* star, engine::Vec2 position, engine::Node* parent, int particleCount) {
    if (!star || !parent || particleCount <= 0) return;
    engine::ParticleSettings s = engine::ParticleSystem::presetSettings(engine::ParticlePreset::Explosion);
    s.totalParticles = particleCount;
    s.picture = "star/game/star.png";
    // Start and end colours are equal, so a particle's base colour does not shift over its life.
    s.startColor = s.endColor = getColor4F(star->getStarColor());
    s.startColorVariance = s.endColorVariance = {0, 0, 0, 1};
    s.startSize = 20;
    s.gravity = {0, -300};
    s.life = 1.5f;
    s.speed = 200;
    s.speedVariance = 10;
    s.autoRemove = true;
    auto burst = engine::ParticleSystem::create(s);
    if (!burst) return;
    burst->setPosition(position);
    parent->addChild(burst, 2);
}

}  // namespace star
