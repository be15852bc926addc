/*
 * Builds tiles and keeps the shared list in step with them. create appends a tile only after
 * makeNode has delivered one, and both moveDownAndCleanUp and the destructor take it out, so a
 * tile already forgotten is simply not found when it is destroyed.
 */
#include "tiles/block.h"

#include <algorithm>

namespace tiles {

std::vector<Block*> Block::vecBlock;

engine::Ptr<Block> Block::create(engine::Size size, const std::string& name, float x, engine::Color3B colour,
                                 bool isLong, bool withCircle) {
    auto tile = engine::makeNode<Block>(size, name, x, colour, isLong, withCircle);
    if (tile) vecBlock.push_back(tile.get());
    return tile;
}

bool Block::init(engine::Size size, const std::string&, float, engine::Color3B colour, bool isLong,
                 bool withCircle) {
    if (!Sprite::init()) return false;
    isLong_ = isLong;
    setContentSize(size);
    setColor(colour);
    if (withCircle) {
        auto circle = engine::Sprite::create("picture/GameScene/circle.png");
        if (circle) {
            circle_ = circle.get();
            addChild(circle_, 19);
        }
        // The corner anchor is set only together with the circle; a tile made without one gets its
        // anchor from the caller, as the start bar does.
        setAnchorPoint({0, 0});
        if (isLong) {
            if (circle_) circle_->setPosition(size.width / 2, 54);
            setScale(0.75f);  // about the bottom-left corner, children included
        } else if (circle_) {
            circle_->setPosition(size.width / 2, size.height / 2);
            circle_->setScale(0.75f);
        }
    }
    return true;
}

Block::~Block() {
    std::erase(vecBlock, this);
}

void Block::moveDownAndCleanUp() {
    auto it = std::find(vecBlock.begin(), vecBlock.end(), this);
    if (it != vecBlock.end()) vecBlock.erase(it);
}

}  // namespace tiles
