/*
 * Works out, as plain data, which sprites change when a path grows by one cell or gets an end
 * stub. stepPieces and tailPieces return ordered lists of puts and removals, taking shapes and
 * turns from throughPiece, straightFor and stubAngle. Those three read a direction as the
 * difference of two neighbouring cell indexes, so they need the grid width n. piecePicture and
 * pieceScale supply the picture and size for drawing.
 */
#include "dots/path_pieces.h"

#include <cstdio>

namespace dots {

namespace {

// Directions as table rows and columns: right, left, down, up.
int directionIndex(int n, int d) {
    if (d == 1) return 0;
    if (d == -1) return 1;
    if (d == n) return 2;
    // Any other difference also lands here as up, so callers must pass a real neighbour step.
    return 3;
}

}  // namespace

PieceShape straightFor(int n, int d) {
    return {PieceKind::Straight, d == 1 || d == -1 ? 90.f : 0.f};
}

PieceShape throughPiece(int n, int entered, int leaving) {
    constexpr PieceKind S = PieceKind::Straight, C = PieceKind::Corner;
    // Rows: the direction the path entered the cell in; columns: the direction it leaves in.
    static const PieceShape table[4][4] = {
        {{S, 90}, {S, 90}, {C, 180}, {C, -90}},  // moving right
        {{S, 90}, {S, 90}, {C, 90}, {C, 0}},     // moving left
        {{C, 0}, {C, -90}, {S, 0}, {S, 0}},      // moving down
        {{C, 90}, {C, 180}, {S, 0}, {S, 0}},     // moving up
    };
    // With n = 5, the path 6, 7, 12 enters cell 7 by +1 and leaves by +5: row 0, column 2, a
    // corner turned 180 that joins left and bottom.
    return table[directionIndex(n, entered)][directionIndex(n, leaving)];
}

float stubAngle(int n, int towards) {
    static const float angles[4] = {-90, 90, 0, 180};  // right, left, down, up
    return angles[directionIndex(n, towards)];
}

std::vector<PieceOp> stepPieces(const StepView& s) {
    std::vector<PieceOp> ops;
    const int d = s.target - s.head;
    auto line = [&](int cell, PieceShape shape) {
        ops.push_back({PieceOp::Put, shape.kind, cell, s.colour, shape.angle});
    };
    auto removeLine = [&](int cell) { ops.push_back({PieceOp::Remove, PieceKind::Straight, cell, -1, 0}); };
    if (!s.targetFilled) ops.push_back({PieceOp::Put, PieceKind::Square, s.target, s.colour, 0});
    // Without a move there is no direction, so at most the square is put.
    if (s.target == s.head) return ops;
    if (s.headIsDot) line(s.head, {PieceKind::Stub, stubAngle(s.n, d)});
    // Equal cells mean the stroke's first step, where the entry direction has to come from
    // headPrev instead.
    if (s.head == s.beforeHead) {
        // A resumed path: its end stub becomes the piece from the predecessor towards the new cell.
        if (s.headHasTail && !s.headIsDot && s.headPrev != -1) {
            removeLine(s.head);
            line(s.head, throughPiece(s.n, s.head - s.headPrev, d));
        }
    } else if (const int e = s.head - s.beforeHead; d != e) {
        // The head got a straight piece when it was entered, so it changes only on a turn; going
        // straight on leaves it as it is.
        removeLine(s.head);
        line(s.head, throughPiece(s.n, e, d));
    }
    line(s.target, straightFor(s.n, d));
    return ops;
}

std::vector<PieceOp> tailPieces(int n, int cell, int prev, int colour) {
    // The removal matters most when prev is -1: the cell then ends with no line piece at all.
    std::vector<PieceOp> ops{{PieceOp::Remove, PieceKind::Straight, cell, -1, 0}};
    if (prev != -1) ops.push_back({PieceOp::Put, PieceKind::Stub, cell, colour, stubAngle(n, prev - cell)});
    return ops;
}

std::string piecePicture(PieceKind kind, int colour) {
    const char* pattern = kind == PieceKind::Square     ? "game_online/rect%d.png"
                          : kind == PieceKind::Straight ? "game_online/line%d_0.png"
                          : kind == PieceKind::Corner   ? "game_online/line%d_1.png"
                                                        : "game_online/line%d_2.png";
    char path[40];
    std::snprintf(path, sizeof path, pattern, colour);
    return path;
}

float pieceScale(int n) {
    // The factors are 5 / n to four decimals, for example 5 / 7 = 0.7143; other sizes stay
    // unscaled.
    switch (n) {
        case 6:
            return 0.8333f;
        case 7:
            return 0.7143f;
        case 8:
            return 0.625f;
        case 9:
            return 0.5556f;
        default:
            return 1;
    }
}

}  // namespace dots
