#include <vector>

#include "dots/flow_board.h"
#include "dots/path_pieces.h"
#include "engine/base/log.h"
#include "fuzz/targets/dots_touches.h"
#include "fuzz/targets/targets.h"

namespace fuzz {
namespace {

constexpr int kLineTag = 100;  // a cell's line piece has its cell + 100 as tag

// The sprites a play layer would show, kept by tag from the pieces the board asks for: one flag a
// tag, so the check after every event stays cheap.
class SpriteMirror : public dots::BoardPainter {
  public:
    explicit SpriteMirror(const dots::FlowBoard& board)
        : board_(board), shown_(static_cast<size_t>(kLineTag + board.cellCount()), 0) {}

    // Every square and piece on show belongs to a record that names it, and the other way round.
    void checkAgainst(const char* when) const {
        for (int i = 0; i < board_.cellCount(); ++i) {
            const dots::CellRecord& c = board_.cell(i);
            check(shown_[static_cast<size_t>(i)] == (c.rectTag != -1), when);
            check(shown_[static_cast<size_t>(i + kLineTag)] == (c.lineTag != -1), when);
        }
    }

  private:
    void apply(const std::vector<dots::PieceOp>& ops) {
        for (const dots::PieceOp& op : ops) {
            check(op.cell >= 0 && op.cell < board_.cellCount(), "pieces stay on the grid");
            const int tag = op.kind == dots::PieceKind::Square ? op.cell : op.cell + kLineTag;
            if (op.action == dots::PieceOp::Put)
                check(op.colour >= 0 && op.colour < dots::kMaxPairs, "a piece has a pair's colour");
            shown_[static_cast<size_t>(tag)] = op.action == dots::PieceOp::Put;
        }
    }
    void dotSquare(int cell) override {
        apply({{dots::PieceOp::Put, dots::PieceKind::Square, cell, board_.cell(cell).ballColor, 0}});
    }
    void drawStep(int head, int before, int target) override {
        const dots::CellRecord& h = board_.cell(head);
        apply(
            dots::stepPieces({board_.size(), head, before, target, h.lineColor,
                              board_.cell(target).isFilled != 0, h.isBall != 0, h.hasTail != 0, h.prevCell}));
    }
    void endStub(int cell) override {
        const dots::CellRecord& c = board_.cell(cell);
        apply(dots::tailPieces(board_.size(), cell, c.prevCell, c.lineColor));
    }
    void cutStub(int cell) override { endStub(cell); }
    void removePiece(int cell) override {
        apply({{dots::PieceOp::Remove, dots::PieceKind::Straight, cell, -1, 0}});
    }
    void removeSquare(int cell) override {
        apply({{dots::PieceOp::Remove, dots::PieceKind::Square, cell, -1, 0}});
    }

    const dots::FlowBoard& board_;
    std::vector<char> shown_;
};

// Every covered cell lies on one chain that starts at a dot of its colour and steps between
// neighbours, linked both ways; so a dot is covered only where a path starts or arrives. A won board
// has one chain a pair, each from one of its dots to the other.
void checkChains(const dots::FlowBoard& board, bool won) {
    const int n = board.size();
    std::vector<char> seen(static_cast<size_t>(board.cellCount()), 0);
    int joined = 0;
    for (int start = 0; start < board.cellCount(); ++start) {
        const dots::CellRecord& s = board.cell(start);
        if (!s.isFilled || s.prevCell != -1) continue;
        check(s.isBall && s.lineColor == s.ballColor, "a path starts at a dot of its colour");
        int cell = start, prev = -1;
        while (cell != -1) {
            check(cell >= 0 && cell < board.cellCount() && !seen[static_cast<size_t>(cell)]++,
                  "a path visits each cell once");
            const dots::CellRecord& c = board.cell(cell);
            check(c.isFilled && c.isPainted && c.lineColor == s.lineColor, "a path keeps its colour");
            check(c.prevCell == prev, "a path links back");
            if (prev != -1)
                check((prev / n == cell / n && (prev - cell == 1 || cell - prev == 1)) || prev - cell == n ||
                          cell - prev == n,
                      "a path steps between neighbours");
            prev = cell;
            cell = c.nextCell;
        }
        const dots::CellRecord& end = board.cell(prev);
        joined += prev != start && end.isBall && end.ballColor == s.lineColor;
    }
    for (int c = 0; c < board.cellCount(); ++c) {
        const dots::CellRecord& r = board.cell(c);
        check(r.isFilled == r.isPainted, "painted and filled together");
        check(!r.isFilled || seen[static_cast<size_t>(c)], "a covered cell is on a path");
    }
    if (won)
        check(joined == board.pairCount() && board.isAllPaint(), "a win joins every pair and fills the grid");
}

}  // namespace

int fuzzDotsStrokes(const uint8_t* data, size_t size) {
    const DotsStrokes in = readDotsStrokes(data, size);
    if (size < 1) return 0;
    engine::LogCapture quiet;                // a damaged pair string logs a line
    dots::FlowBoard board(4 + in.grid % 7);  // 4..10: sizes beside the range are taken as 5
    board.initBallPoint({540, 960});
    board.stringToIntarry(in.pairs);
    board.initPoperty();
    SpriteMirror mirror(board);
    board.setPainter(&mirror);
    if (!in.hasTouches) return 0;

    bool won = false;
    playTouchBytes(
        in.touches, board.cellCount(),
        {[&](int cell) { return board.cellCenter(cell); },
         [&](engine::Vec2 p) { return board.touchBegan(p); }, [&](engine::Vec2 p) { board.touchMoved(p); },
         [&](engine::Vec2 p) { won = board.touchEnded(p) || won; },
         [&] {
             mirror.checkAgainst("the sprites mirror the records after every touch event");
             checkChains(board, won);
             check(board.converNum() >= 0 && board.converNum() <= 100, "coverage is a percentage");
             won = false;
         }});
    return 0;
}

}  // namespace fuzz
