/*
 * Plays strokes from the input bytes on a board while a painter mirrors the pieces the board asks
 * for. The painter's hooks turn each request into piece operations, with the help of stepPieces
 * and tailPieces, and apply carries them out on a map keyed by tag. After every touch byte the map
 * is compared with the board's cell records, so a forgotten removal or a piece without a record
 * stops the run.
 */
#include <map>
#include <string_view>

#include "dots/flow_board.h"
#include "dots/path_pieces.h"
#include "fuzz/targets/targets.h"

namespace fuzz {
namespace {

// The sprites a play layer would show, kept by tag from the pieces the board asks for.
class SpriteMirror : public dots::BoardPainter {
  public:
    // Only a reference is kept, so the board has to outlive the mirror.
    explicit SpriteMirror(const dots::FlowBoard& board) : board_(board) {}

    // Every square and piece on show belongs to a record that names it, and the other way round.
    void checkAgainst(const char* when) const {
        for (int i = 0; i < board_.cellCount(); ++i) {
            const dots::CellRecord& c = board_.cell(i);
            check(shown_.count(i) == (c.rectTag != -1 ? 1u : 0u), when);
            check(shown_.count(i + 100) == (c.lineTag != -1 ? 1u : 0u), when);
        }
        check(shown_.size() <= static_cast<size_t>(2 * board_.cellCount()),
              "at most a square and a piece a cell");
    }

  private:
    void apply(const std::vector<dots::PieceOp>& ops) {
        for (const dots::PieceOp& op : ops) {
            check(op.cell >= 0 && op.cell < board_.cellCount(), "pieces stay on the grid");
            // Squares use the cell number as tag and line pieces add 100: cell 12 gives 12 and
            // 112. The two ranges stay apart as long as a grid has at most 100 cells.
            const int tag = op.kind == dots::PieceKind::Square ? op.cell : op.cell + 100;
            // Handled before the colour check, because removals carry colour -1.
            if (op.action == dots::PieceOp::Remove) {
                shown_.erase(tag);
                continue;
            }
            check(op.colour >= 0 && op.colour < dots::kMaxPairs, "a piece has a pair's colour");
            shown_[tag] = op;
        }
    }
    void dotSquare(int cell) override {
        apply({{dots::PieceOp::Put, dots::PieceKind::Square, cell, board_.cell(cell).ballColor, 0}});
    }
    void drawStep(int head, int before, int target) override {
        // Both records are read at the moment of the call, so the pieces depend on the state the
        // board has reached when it asks.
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
        // Any kind other than Square leads to the line tag, so Straight removes whatever line
        // piece the cell shows.
        apply({{dots::PieceOp::Remove, dots::PieceKind::Straight, cell, -1, 0}});
    }
    void removeSquare(int cell) override {
        apply({{dots::PieceOp::Remove, dots::PieceKind::Square, cell, -1, 0}});
    }

    const dots::FlowBoard& board_;
    std::map<int, dots::PieceOp> shown_;
};

}  // namespace

int fuzzDotsStrokes(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    dots::FlowBoard board(4 + data[0] % 7);  // 4..10: sizes beside the range are taken as 5
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t bar = rest.find('|');
    board.initBallPoint({540, 960});
    // The text before the bar holds the pairs; without a bar the whole text does, and the run ends
    // after set-up.
    board.stringToIntarry(rest.substr(0, bar));
    board.initPoperty();
    SpriteMirror mirror(board);
    // The mirror starts empty and joins after the pairs are loaded, so it records what the board
    // asks for from here on.
    board.setPainter(&mirror);
    if (bar == std::string_view::npos) return 0;

    // Each byte a touch point: 0xFF lifts the finger, 0xF0..0xFE lie off the grid, others are cells.
    const int cells = board.cellCount();
    auto point = [&](uint8_t b) {
        // With 25 cells, byte 30 gives cell 5, while 0xF3 gives the point (30, 900).
        return b >= 0xF0 ? engine::Vec2{10.f * (b - 0xF0), 900} : board.cellCenter(b % cells);
    };
    bool down = false;
    engine::Vec2 last;
    for (uint8_t b : rest.substr(bar + 1)) {
        if (b == 0xFF) {
            if (down) board.touchEnded(last);
            down = false;
        } else if (!down) {
            last = point(b);
            // A touch the board refuses leaves the finger up, so the next byte tries to begin a
            // touch again instead of moving one.
            down = board.touchBegan(last);
        } else {
            last = point(b);
            board.touchMoved(last);
        }
        mirror.checkAgainst("the sprites mirror the records after every touch event");
        check(board.converNum() >= 0 && board.converNum() <= 100, "coverage is a percentage");
    }
    // Bytes that run out in mid-stroke still get their release, at the last point used.
    if (down) board.touchEnded(last);
    mirror.checkAgainst("the sprites mirror the records after the last touch");
    return 0;
}

}  // namespace fuzz
