#pragma once
// The connect dots board as plain numbers: the cell records of an N × N grid, the dot pairs, the
// paths as chains of cells linked both ways, and the touch rules that start, extend, cut, delete and
// finish a path. CFlowGameLayer feeds it touch points in design units and mirrors every visible change
// through a BoardPainter; the board itself needs no engine beyond its point and size types, and no
// settings store: the layer reads the level and hands the board its pairs.

#include <cstdint>
#include <string_view>
#include <vector>

#include "dots/level_data.h"
#include "engine/base/geometry.h"

namespace dots {

// Geometry of one grid size, in design units.
struct GridGeometry {
    int n;           // cells per side
    float step;      // distance between neighbouring cell centres
    float hitHalfX;  // half-width of a cell's hit box
    float hitHalfY;  // half-height of a cell's hit box
};

// The geometry of an N × N grid; sizes outside 5 … 9 give the 5 × 5 one.
const GridGeometry& gridGeometry(int n);

// Half the height of the band in which a touch may begin, around the centre of the screen.
constexpr float kTouchBandHalf = 217.5f;

// One cell of the grid.
struct CellRecord {
    uint8_t isBall = 0;     // the cell holds a dot
    uint8_t isPainted = 0;  // a path occupies the cell; set and cleared together with isFilled
    int ballColor = -1;     // pair index of the dot in this cell
    int lineColor = -1;     // pair index of the path occupying this cell
    int prevCell = -1;      // previous cell of the path, towards the dot it started from
    int nextCell = -1;      // next cell of the path, towards the head
    int rectTag = -1;       // child tag of the cell's colour square (the cell index when set)
    int lineTag = -1;       // child tag of the cell's line piece (cell index + 100 when set)
    uint8_t isFilled = 0;   // the cell counts as covered
    uint8_t hasTail = 0;    // the cell's line piece is an end stub
    bool operator==(const CellRecord&) const = default;
};

// The state of the current touch; cells are cell indices.
struct Stroke {
    int touchCell = -1;        // the last cell whose hit box held the touch point
    int strokeStartCell = -1;  // where the latest touch that began inside the grid began
    int headCell = -1;         // head of the path being drawn
    int beforeHeadCell = -1;   // the cell before the head; the head itself until the first step
    int enterCell = -1;        // the cell the head was last asked to enter
    uint8_t isDrawing = 0;     // the stroke extends a path
    uint8_t onBall = 0;        // the finger is on a dot cell
    uint8_t onLine = 0;        // the finger is on a path cell that is not a dot
    int ballsTouched = 0;      // dot cells entered by the stroke; 2 joins the pair
    uint8_t isFinished = 0;    // the stroke joined its pair
    uint8_t drewSegment = 0;   // the stroke drew at least one line piece
    uint8_t badStep = 0;       // the head was asked to enter a cell that is not its neighbour
};

class FlowBoard;

// Receives every visible change of the paths, at the moment the board decides it. Each call comes
// before the board updates the records it names, unless it says otherwise, so a painter reads the
// state the change starts from. The default of every call is to draw nothing.
class BoardPainter {
  public:
    virtual ~BoardPainter() = default;
    // A dot cell got its colour square; called after the cell is marked painted.
    virtual void dotSquare(int cell) {}
    // The head steps from `head` into `target` (equal when the finger stays on the head);
    // `before` is the cell before the head, equal to the head on the stroke's first step.
    virtual void drawStep(int head, int before, int target) {}
    // The path ends at `cell`: its piece becomes an end stub pointing back to its prevCell.
    virtual void endStub(int cell) {}
    // A cut left `cell` as the head: an end stub pointing back to its prevCell, its old piece
    // already removed.
    virtual void cutStub(int cell) {}
    virtual void removePiece(int cell) {}   // the cell's line piece goes (its lineTag is set)
    virtual void removeSquare(int cell) {}  // the cell's colour square goes (its rectTag is set)
    // The stroke joined the pair of this colour; called after the join is recorded.
    virtual void pairJoined(int colour) {}
};

class FlowBoard {
  public:
    // An empty N × N grid; sizes outside 5 … 9 are taken as 5.
    explicit FlowBoard(int n = kMinGrid);

    int size() const { return n_; }            // N
    int cellCount() const { return n_ * n_; }  // N²
    void setPainter(BoardPainter* painter);    // null draws nothing

    // Cell centres for a visible area of w × h: the grid centred on (w/2, h/2), row 0 at the top.
    void initBallPoint(engine::Size visible);
    engine::Vec2 cellCenter(int cell) const;  // (0, 0) for a cell outside the grid

    // Sets the pairs from a pair string (see parsePairs): none when it is empty or damaged.
    void stringToIntarry(std::string_view text);
    void setPairs(std::vector<Pair> pairs);  // pairs already checked against this grid
    int pairCount() const { return static_cast<int>(pairs_.size()); }  // pairs of the level
    const std::vector<Pair>& pairs() const { return pairs_; }          // in string order
    // Empties every record, then marks the two dots of each pair with its colour.
    void initPoperty();

    const CellRecord& cell(int i) const { return cells_[i]; }        // i in 0 … N² − 1
    const std::vector<CellRecord>& cells() const { return cells_; }  // all N², row-major
    const Stroke& stroke() const { return stroke_; }                 // the current touch

    // The touch rules. Began returns whether the touch is claimed: every touch while unlocked,
    // none once locked. A stroke that begins on a dot starts its path there at once. A move walks
    // the finger's way from the last point to this one and takes every cell it crosses, in order, as
    // a single step of its own, so a quick finger that skips cells between two events loses nothing.
    // Ended returns whether the level is now won (isWon).
    bool touchBegan(engine::Vec2 point);
    void touchMoved(engine::Vec2 point);
    bool touchEnded(engine::Vec2 point);

    // Hit test: touchCell becomes the lowest cell whose hit box strictly holds the point; unchanged
    // when none does. Returns whether one did.
    bool movingPestion(engine::Vec2 point);
    bool isInballbox() const;       // touchCell holds a dot
    bool isInLineBox() const;       // touchCell is a path cell that is not a dot
    int converNum() const;          // covered cells × 100 / N², rounded down
    bool isAllPaint() const;        // every cell is covered
    bool isJoined(int pair) const;  // a path runs from one dot of the pair to the other
    // Every pair joined and every cell covered; a level without pairs is never won.
    bool isWon() const;

    // Deletes the whole path of touchCell's colour (touchCell is a dot or a path cell).
    void deleAll();
    // Cuts the path after touchCell, a path cell that is not a dot, which becomes the head.
    void delePart();
    // Extends the head into touchCell, or stops the stroke when it is not a neighbour.
    void drawLineAndRect();
    // Ends the path at headCell with an end stub.
    void drawLineTail();
    // The cut tail at touchCell: an end stub, or on the 5 × 5 grid the whole path deleted when the
    // previous touch began on the same cell.
    void drawLineTail1();

    bool isLocked() const { return locked_; }  // the level is won; touches are refused
    void lock() { locked_ = true; }            // refuses every further touch

  private:
    int hitCell(engine::Vec2 point) const;  // the cell movingPestion would pick, or -1
    void moveOnto(engine::Vec2 point);      // one move event's rules at a point
    bool neighbours(int a, int b) const;
    void clearCell(int cell);
    void walkAndClear(int from, bool forward);
    void markDot(int cell);
    void markStub(int cell);  // the cell's piece is now an end stub

    int n_;
    std::vector<engine::Vec2> centres_;
    std::vector<CellRecord> cells_;
    std::vector<Pair> pairs_;
    Stroke stroke_;
    float bandCentre_ = 0;    // h/2 of the visible area
    engine::Vec2 lastPoint_;  // where the finger was at the previous event of the touch
    bool locked_ = false;
    BoardPainter* painter_;
};

}  // namespace dots
