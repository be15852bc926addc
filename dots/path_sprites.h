#pragma once
// Puts the path pieces on the play layer: each sprite at its cell's centre, scaled for the grid, as a
// plain child tagged by its cell (square = cell, line piece = cell + 100), so a cell has at most one of
// each and either can be removed by its tag.

#include <vector>

#include "dots/path_pieces.h"
#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace dots {

constexpr int kLineTagOffset = 100;  // a cell's line piece tag is the cell + this

// Applies the changes in order. A put replaces the cell's sprite of that kind if there is one.
void applyPieces(engine::Node* layer, int n, const std::vector<PieceOp>& ops,
                 const std::vector<engine::Vec2>& centres);

}  // namespace dots
