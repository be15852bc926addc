/*
 * Converts a drag's begin and end points into one of the four moves and plays it, and does the
 * reverse by building a drag that reads as a wanted move. playTouch gets its reading from
 * readTouch, stores the distances on the board and then plays the move. It does not consult
 * touchClaimed, which is a separate test on the begin point.
 */
#include "slide/touch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace slide {

namespace {

// Integer part of a cell coordinate, kept in a safe range for points far off the board.
int cellIndex(float offset, float cellSize) {
    float v = offset / cellSize;
    // A zero cell size gives infinity or NaN, neither of which can be cast to int.
    if (!std::isfinite(v)) return 0;
    // Clamping comes before the cast because casting a float beyond int's range is undefined. The
    // cast drops the fraction toward zero, so −0.3 becomes cell 0, not −1.
    v = std::clamp(v, -(kMaxSize + 1.0f), kMaxSize + 1.0f);
    return static_cast<int>(v);
}

}  // namespace

bool touchClaimed(engine::Vec2 begin, float boardWidth) {
    return engine::Rect(kLayerOffset.x, kLayerOffset.y, boardWidth, boardWidth).containsPoint(begin);
}

TouchRead readTouch(const Board& board, engine::Vec2 begin, engine::Vec2 end, float boardWidth) {
    float s = boardWidth / board.size();
    TouchRead t;
    t.touched = {cellIndex(begin.x - kLayerOffset.x, s), cellIndex(begin.y - kLayerOffset.y, s)};
    Cell blank = board.findBlank();
    t.colDistance = std::abs(t.touched.column - blank.column);
    t.rowDistance = std::abs(t.touched.row - blank.row);
    float dx = begin.x - end.x;
    float dy = begin.y - end.y;
    // A tap or an exact diagonal gives false here, yet a move is still picked below.
    t.countsStep = std::fabs(dx) != std::fabs(dy);
    if (std::fabs(dx) > std::fabs(dy))
        t.move = dx + 5 > 0 ? Move::Left : Move::Right;
    else
        t.move = dy + 5 > 0 ? Move::Down : Move::Up;
    return t;
}

TouchOutcome playTouch(Board& board, engine::Vec2 begin, engine::Vec2 end, float boardWidth) {
    TouchRead t = readTouch(board, begin, end, boardWidth);
    board.colDistance = t.colDistance;
    board.rowDistance = t.rowDistance;
    return {board.play(t.move), t.countsStep, t.move};
}

Swipe swipeFor(const Board& board, Move move, float boardWidth) {
    constexpr float kTravel = 40;
    int n = board.size();
    Cell from = board.findBlank();
    engine::Vec2 step;
    switch (move) {
        case Move::Down:
            // The tile that can slide down lies one row above the blank, and y grows upward, so
            // the drag has a negative y step. readTouch then sees dy = 40 and reads Down.
            from.row += 1, step = {0, -kTravel};
            break;
        case Move::Up:
            from.row -= 1, step = {0, kTravel};
            break;
        case Move::Left:
            from.column += 1, step = {-kTravel, 0};
            break;
        case Move::Right:
            from.column -= 1, step = {kTravel, 0};
            break;
    }
    // A blocked move starts on the blank itself: distance 0, nothing slides.
    from.column = std::clamp(from.column, 0, n - 1);
    from.row = std::clamp(from.row, 0, n - 1);
    float s = boardWidth / n;
    engine::Vec2 begin{kLayerOffset.x + (from.column + 0.5f) * s, kLayerOffset.y + (from.row + 0.5f) * s};
    return {begin, begin + step};
}

}  // namespace slide
