/*
 * Draws a board cell as a blue square with its number, or as a white square without text for 0.
 * init lays a digit label over a colour layer, and setNum stores a new number and has updataBG
 * bring both into line with it.
 */
#include "slide/hr_grid_item.h"

#include <string>

#include "engine/node/char_map_label.h"
#include "engine/node/scene.h"

namespace slide {

namespace {
constexpr engine::Color3B kBlankColor{255, 255, 255};
constexpr engine::Color3B kTileColor{46, 88, 167};
}  // namespace

engine::Ptr<HRGridItem> HRGridItem::createItem(float cellSize) {
    return engine::makeNode<HRGridItem>(cellSize);
}

bool HRGridItem::init(float cellSize) {
    setContentSize({cellSize, cellSize});
    auto label = engine::CharMapLabel::create("", "1-9.png", 22, 30, '0');
    if (!label) return false;
    label->setColor({255, 255, 255});
    label->setPosition(cellSize / 2, cellSize / 2);
    addChild(label, 1);
    label_ = label;
    // Two units smaller than the cell, so neighbours show a white seam.
    auto background = engine::ColorLayer::create({255, 255, 255, 255}, cellSize - 2, cellSize - 2);
    background->setPosition(1, 1);
    addChild(background, 0);
    background_ = background;
    updataBG();
    return true;
}

void HRGridItem::setNum(int n) {
    number_ = n;
    updataBG();
}

void HRGridItem::updataBG() {
    // The null tests let setNum run before init has made the children; init's own call of updataBG
    // then draws the stored number.
    if (label_) label_->setString(number_ == 0 ? "" : std::to_string(number_));
    if (background_) background_->setColor(number_ == 0 ? kBlankColor : kTileColor);
}

}  // namespace slide
