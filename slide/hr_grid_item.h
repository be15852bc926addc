#pragma once
// One board cell: a number (0 = the blank) drawn as digits on a coloured square.

#include "engine/node/node.h"

namespace engine {
class CharMapLabel;
class ColorLayer;
}  // namespace engine

namespace slide {

class HRGridItem : public engine::Node {
  public:
    // A cell of cellSize × cellSize holding the blank.
    static engine::Ptr<HRGridItem> createItem(float cellSize);
    using engine::Node::init;
    bool init(float cellSize);

    void setNum(int n);  // stores n and refreshes the cell
    int getNum() const { return number_; }
    engine::CharMapLabel* getLabel() const { return label_; }
    void setLabel(engine::CharMapLabel* label) { label_ = label; }
    // Blank: no text on white. Tile: its number on blue.
    void updataBG();

  private:
    int number_ = 0;
    engine::CharMapLabel* label_ = nullptr;     // a child
    engine::ColorLayer* background_ = nullptr;  // a child
};

}  // namespace slide
