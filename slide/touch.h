#pragma once
// Reading a touch on the board into one of the four moves. Points are in scene coordinates; the
// play layer (and so the board's bottom-left corner) stands at (25, 220) in the scene.

#include "engine/base/geometry.h"
#include "slide/board.h"

namespace slide {

constexpr engine::Vec2 kLayerOffset{25, 220};

// Board width W for a visible width: 25 units of margin on either side.
constexpr float boardWidth(float visibleWidth) {
    return visibleWidth - 50;
}

// Touch began: the layer claims the touch only when it starts on the board (edges included).
bool touchClaimed(engine::Vec2 begin, float boardWidth);

struct TouchRead {
    Cell touched;  // integer part of the begin point over the cell size; may be N on the far edges
    int colDistance = 0;
    int rowDistance = 0;
    bool countsStep = false;  // |dx| != |dy|, whether or not a tile moves
    Move move = Move::Down;
};

// dx = begin − end (likewise dy). The longer axis picks the line, a tie going to the vertical;
// dx + 5 > 0 reads as left, so a right (or up) move needs at least 5 units of travel that way and
// a tap reads as Move::Down.
TouchRead readTouch(const Board& board, engine::Vec2 begin, engine::Vec2 end, float boardWidth);

struct TouchOutcome {
    int result = kNothingMoved;
    bool countsStep = false;
    Move move = Move::Down;
};

// Touch ended: reads the touch, hands its distances to the board and plays the move.
TouchOutcome playTouch(Board& board, engine::Vec2 begin, engine::Vec2 end, float boardWidth);

// A swipe (begin, end) that plays `move` for exactly one tile: it starts on the centre of the tile
// next to the blank and travels 40 units. For bots; the move may still be blocked by an edge.
struct Swipe {
    engine::Vec2 begin;
    engine::Vec2 end;
};
Swipe swipeFor(const Board& board, Move move, float boardWidth);

}  // namespace slide
