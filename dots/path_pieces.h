#pragma once
// Which sprite each cell of a path shows and how it is turned. A path is a colour square under every
// cell it covers plus one line piece per cell: a straight piece where it runs through, a corner piece
// where it turns and an end stub where it starts from a dot or ends. The pieces are pictures in their
// unturned shapes (straight: top to bottom; corner: top and right sides; stub: centre to bottom side),
// turned by the node rotation in degrees, clockwise on screen. Directions are cell-index differences:
// +1 right, -1 left, +n down, -n up. Plain functions over numbers, so the rules run without a screen.

#include <string>
#include <vector>

namespace dots {

enum class PieceKind { Square, Straight, Corner, Stub };

// A line piece and its turn.
struct PieceShape {
    PieceKind kind = PieceKind::Straight;
    float angle = 0;
    bool operator==(const PieceShape&) const = default;
};

// The piece of a cell the path entered moving in direction `entered` and leaves in direction `leaving`:
// straight when both agree, else the corner joining the side it came from and the side it leaves by.
// A reversal (leaving back where it came from) has no piece; it gives a straight piece along the axis.
PieceShape throughPiece(int n, int entered, int leaving);
// The turn of an end stub pointing from its cell towards the neighbour in direction `towards`.
float stubAngle(int n, int towards);
// The straight piece of a cell entered in direction d.
PieceShape straightFor(int n, int d);

// One sprite change on the board, in the order they must happen.
struct PieceOp {
    enum Action { Put, Remove } action = Put;
    PieceKind kind = PieceKind::Square;  // Square: the colour square (tag = cell); else the line piece
    int cell = -1;                       // (tag = cell + 100)
    int colour = -1;                     // pair index, for Put
    float angle = 0;                     // for Put of a line piece
    bool operator==(const PieceOp&) const = default;
};

// What one step of a path from its head into a target reads of the board.
struct StepView {
    int n = 5;
    int head = -1;        // the path's head before the step
    int beforeHead = -1;  // the cell before the head; equals head on the stroke's first step
    int target = -1;      // the cell entered (a neighbour of head, or head itself)
    int colour = -1;      // the head's path colour
    bool targetFilled = false;
    bool headIsDot = false;
    bool headHasTail = false;  // the head shows an end stub
    int headPrev = -1;         // the head's previous cell, for redrawing a resumed end stub
};

// The sprite changes of one step: the target's square, the start dot's stub, the corner replacing the
// head's straight piece where the path turns, the resumed stub redrawn, and the target's straight piece.
std::vector<PieceOp> stepPieces(const StepView& step);
// An end stub at `cell` pointing back to `prev`, replacing whatever piece the cell showed.
std::vector<PieceOp> tailPieces(int n, int cell, int prev, int colour);

// Picture of a colour's square or line piece.
std::string piecePicture(PieceKind kind, int colour);
// Piece scale by grid size n (the pictures are drawn for the 87-unit cell of the 5 x 5 grid).
float pieceScale(int n);

}  // namespace dots
