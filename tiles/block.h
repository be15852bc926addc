#pragma once
// One tile of the field: a sprite drawn as a solid rectangle in its colour, with an optional circle.
// Every tile made is listed in Block::vecBlock in creation order; the play layer finds neighbours by
// their place in that list.

#include <string>
#include <vector>

#include "engine/node/sprite.h"

namespace tiles {

class Block : public engine::Sprite {
  public:
    // Not owning: the scene graph owns the tiles. A tile leaves the list when it is destroyed, so the
    // list never holds a dangling pointer.
    static std::vector<Block*> vecBlock;

    // The name and x are accepted and not used. On success the tile is appended to vecBlock.
    static engine::Ptr<Block> create(engine::Size size, const std::string& name, float x,
                                     engine::Color3B colour, bool isLong, bool withCircle);
    using engine::Sprite::init;
    bool init(engine::Size size, const std::string& name, float x, engine::Color3B colour, bool isLong,
              bool withCircle);
    ~Block() override;

    // Forgets this tile in vecBlock (first occurrence); it stays in the scene graph.
    void moveDownAndCleanUp();

    bool isLong() const { return isLong_; }
    engine::Sprite* circle() const { return circle_; }  // a child of this tile, or null

  private:
    engine::Sprite* circle_ = nullptr;
    bool isLong_ = false;
};

}  // namespace tiles
