#include "dots/flow_board.h"

#include <cmath>

namespace dots {

namespace {

// Every grid is about 435 units wide. The hit boxes of 7 × 7 and 9 × 9 are a hair wider than half a
// step, so neighbouring boxes overlap and the lower cell index wins.
constexpr GridGeometry kGeometry[kSizes] = {
    {5, 87.f, 43.5f, 43.5f},          {6, 72.5f, 36.25f, 36.25f},     {7, 62.f, 31.07f, 31.07f},
    {8, 54.375f, 27.1875f, 27.1875f}, {9, 48.f, 24.16666f, 24.1666f},
};

constexpr int kLineTagOffset = 100;

// A shared painter that draws nothing stands in for null, so painter_ can be called without a
// check.
BoardPainter& noPainter() {
    static BoardPainter painter;
    return painter;
}

}  // namespace

const GridGeometry& gridGeometry(int n) {
    if (n < kMinGrid || n > kMaxGrid) n = kMinGrid;
    return kGeometry[n - kMinGrid];
}

FlowBoard::FlowBoard(int n)
    : n_(n < kMinGrid || n > kMaxGrid ? kMinGrid : n),
      centres_(static_cast<size_t>(n_ * n_)),
      cells_(static_cast<size_t>(n_ * n_)),
      painter_(&noPainter()) {}

// The painter is not owned; it must outlive its use here or be replaced by null first.
void FlowBoard::setPainter(BoardPainter* painter) {
    painter_ = painter ? painter : &noPainter();
}

void FlowBoard::initBallPoint(engine::Size visible) {
    const GridGeometry& g = gridGeometry(n_);
    const float middle = (n_ - 1) / 2.f;
    for (int i = 0; i < cellCount(); ++i) {
        const int r = i / n_, c = i % n_;
        // Columns grow to the right while y grows upwards, hence the opposite signs. For a 5 × 5
        // grid in 540 × 960, cell 0 lies at (270 - 174, 480 + 174) = (96, 654).
        centres_[static_cast<size_t>(i)] = {visible.width / 2 + (c - middle) * g.step,
                                            visible.height / 2 + (middle - r) * g.step};
    }
    bandCentre_ = visible.height / 2;
}

engine::Vec2 FlowBoard::cellCenter(int cell) const {
    if (cell < 0 || cell >= cellCount()) return {};
    return centres_[static_cast<size_t>(cell)];
}

void FlowBoard::stringToIntarry(std::string_view text) {
    pairs_ = parsePairs(text, n_);
}

void FlowBoard::setPairs(std::vector<Pair> pairs) {
    pairs_ = std::move(pairs);
}

void FlowBoard::initPoperty() {
    // Only the records are reset: the stroke stays as it was and the painter is not told.
    cells_.assign(cells_.size(), CellRecord{});
    for (size_t p = 0; p < pairs_.size(); ++p) {
        for (int cell : pairs_[p]) {
            cells_[static_cast<size_t>(cell)].isBall = 1;
            cells_[static_cast<size_t>(cell)].ballColor = static_cast<int>(p);
        }
    }
}

bool FlowBoard::neighbours(int a, int b) const {
    if (a < 0 || b < 0 || a >= cellCount() || b >= cellCount()) return false;
    // Comparing rows and columns, not just indices, keeps row ends apart: on a 5 × 5 grid cells 4
    // and 5 are consecutive but not neighbours.
    const int ra = a / n_, ca = a % n_, rb = b / n_, cb = b % n_;
    return (ra == rb && std::abs(ca - cb) == 1) || (ca == cb && std::abs(ra - rb) == 1);
}

int FlowBoard::hitCell(engine::Vec2 point) const {
    const GridGeometry& g = gridGeometry(n_);
    const engine::Vec2 first = centres_.front();
    const float col = std::round((point.x - first.x) / g.step),
                row = std::round((first.y - point.y) / g.step);
    if (!(col > -2 && col < n_ + 1 && row > -2 && row < n_ + 1)) return -1;  // also NaN
    // Only the nearest cell and its neighbours can hold the point; row-major is index order, so the
    // first box that holds it is the lowest cell whose box does.
    const int r0 = static_cast<int>(row), c0 = static_cast<int>(col);
    for (int r = r0 - 1; r <= r0 + 1; ++r) {
        for (int c = c0 - 1; c <= c0 + 1; ++c) {
            if (r < 0 || c < 0 || r >= n_ || c >= n_) continue;
            const engine::Vec2 centre = centres_[static_cast<size_t>(r * n_ + c)];
            if (std::fabs(point.x - centre.x) < g.hitHalfX && std::fabs(point.y - centre.y) < g.hitHalfY)
                return r * n_ + c;
        }
    }
    return -1;
}

bool FlowBoard::movingPestion(engine::Vec2 point) {
    const int cell = hitCell(point);
    if (cell < 0) return false;
    stroke_.touchCell = cell;
    return true;
}

bool FlowBoard::isInballbox() const {
    return stroke_.touchCell >= 0 && cells_[static_cast<size_t>(stroke_.touchCell)].isBall;
}

bool FlowBoard::isInLineBox() const {
    if (stroke_.touchCell < 0) return false;
    const CellRecord& c = cells_[static_cast<size_t>(stroke_.touchCell)];
    return c.isPainted && !c.isBall;
}

int FlowBoard::converNum() const {
    int filled = 0;
    for (const CellRecord& c : cells_) filled += c.isFilled ? 1 : 0;
    return filled * 100 / cellCount();
}

bool FlowBoard::isAllPaint() const {
    for (const CellRecord& c : cells_)
        if (!c.isFilled) return false;
    return true;
}

bool FlowBoard::isJoined(int pair) const {
    if (pair < 0 || pair >= pairCount()) return false;
    const Pair& dots = pairs_[static_cast<size_t>(pair)];
    for (int end = 0; end < 2; ++end) {
        const int from = dots[static_cast<size_t>(end)], to = dots[static_cast<size_t>(1 - end)];
        if (!cells_[static_cast<size_t>(from)].isFilled || cells_[static_cast<size_t>(from)].prevCell != -1)
            continue;
        // A chain holds every cell at most once; the bound keeps a damaged chain from looping.
        int cell = from;
        for (int steps = 0; cell >= 0 && cell < cellCount() && steps < cellCount() && cell != to; ++steps) {
            const CellRecord& c = cells_[static_cast<size_t>(cell)];
            if (!c.isFilled || c.lineColor != pair) break;
            cell = c.nextCell;
        }
        if (cell == to && cells_[static_cast<size_t>(to)].isFilled) return true;
    }
    return false;
}

bool FlowBoard::isWon() const {
    if (pairs_.empty() || !isAllPaint()) return false;
    for (int p = 0; p < pairCount(); ++p)
        if (!isJoined(p)) return false;
    return true;
}

void FlowBoard::clearCell(int cell) {
    // The painter is called while the tags and links are still set, then everything but the dot
    // and its colour is reset.
    CellRecord& c = cells_[static_cast<size_t>(cell)];
    if (c.lineTag != -1) painter_->removePiece(cell);
    if (c.rectTag != -1) painter_->removeSquare(cell);
    CellRecord cleared;
    cleared.isBall = c.isBall;
    cleared.ballColor = c.ballColor;
    c = cleared;
}

void FlowBoard::walkAndClear(int from, bool forward) {
    // A chain never holds more than every cell once; the bound keeps a damaged chain from looping.
    for (int cell = from, steps = 0; cell >= 0 && cell < cellCount() && steps < cellCount(); ++steps) {
        const CellRecord& c = cells_[static_cast<size_t>(cell)];
        if (!c.isFilled) break;
        // The link has to be read first, because clearCell resets it to -1.
        const int link = forward ? c.nextCell : c.prevCell;
        clearCell(cell);
        cell = link;
    }
}

void FlowBoard::deleAll() {
    const int touched = stroke_.touchCell;
    if (touched < 0) return;
    const CellRecord& t = cells_[static_cast<size_t>(touched)];
    int start = -1;
    if (t.isFilled) {
        start = touched;
    } else if (t.isBall) {
        // A dot without a path of its own: the path, if any, started from its partner.
        for (int i = 0; i < cellCount() && start < 0; ++i) {
            const CellRecord& c = cells_[static_cast<size_t>(i)];
            if (i != touched && c.isBall && c.ballColor == t.ballColor && c.isFilled) start = i;
        }
    }
    if (start < 0) return;
    const CellRecord& s = cells_[static_cast<size_t>(start)];
    // A cell linked to itself counts as a chain end. Both links are saved before the start cell is
    // cleared; the two walks then remove the rest in either direction.
    const int prev = s.prevCell == start ? -1 : s.prevCell;
    const int next = s.nextCell == start ? -1 : s.nextCell;
    clearCell(start);
    walkAndClear(prev, false);
    walkAndClear(next, true);
}

void FlowBoard::delePart() {
    const int x = stroke_.touchCell;
    if (x < 0) return;
    CellRecord& c = cells_[static_cast<size_t>(x)];
    if (c.lineTag != -1) painter_->removePiece(x);
    // The touched cell keeps its colour, its square and its link back, and loses only what
    // follows. Cutting 0-1-2-3 at cell 1 clears 2 and 3 and leaves 1 as the end, linked to 0.
    c.lineTag = -1;
    c.hasTail = 1;
    const int next = c.nextCell;
    c.nextCell = -1;
    walkAndClear(next, true);
    drawLineTail1();
}

void FlowBoard::drawLineTail1() {
    const int x = stroke_.touchCell;
    if (x < 0) return;
    // strokeStartCell still belongs to the previous touch here, since touchBegan updates it after
    // the cut. On the 5 × 5 grid, touching the same path cell twice in a row therefore deletes the
    // path.
    if (n_ == 5 && x == stroke_.strokeStartCell) {
        deleAll();
        return;
    }
    painter_->cutStub(x);
    markStub(x);
}

void FlowBoard::markStub(int cell) {
    CellRecord& c = cells_[static_cast<size_t>(cell)];
    c.lineTag = cell + kLineTagOffset;
    c.hasTail = 1;
}

void FlowBoard::drawLineTail() {
    const int x = stroke_.headCell;
    // A head whose path is gone (deleted at the release of an earlier stroke) gets no stub: the stub
    // would be drawn on an empty cell in no colour.
    if (x < 0 || !cells_[static_cast<size_t>(x)].isFilled || cells_[static_cast<size_t>(x)].prevCell < 0)
        return;
    painter_->endStub(x);
    markStub(x);
}

void FlowBoard::drawLineAndRect() {
    const int head = stroke_.headCell, target = stroke_.touchCell, before = stroke_.beforeHeadCell;
    stroke_.enterCell = target;
    // Fast finger moves can skip cells. From head 0 on a 5 × 5 grid, cell 1 or 5 is accepted, but
    // 6 is diagonal and stops the stroke.
    if (target != head && !neighbours(head, target)) {
        stroke_.badStep = 1;
        stroke_.isDrawing = 0;
        return;
    }
    // A head without a colour has no path to extend, for example when its path was just deleted.
    if (head < 0 || cells_[static_cast<size_t>(head)].lineColor == -1) return;
    painter_->drawStep(head, before, target);
    CellRecord& h = cells_[static_cast<size_t>(head)];
    CellRecord& t = cells_[static_cast<size_t>(target)];
    if (!t.isFilled) t.rectTag = target;
    if (target != head) {
        if (h.isBall) h.lineTag = head + kLineTagOffset;
        if (head == before) h.hasTail = 0;  // a tailed head resumed: its stub became a piece
        stroke_.drewSegment = 1;
        t.lineColor = h.lineColor;
        t.isFilled = 1;
        t.isPainted = 1;
        t.lineTag = target + kLineTagOffset;
        h.nextCell = target;
        t.prevCell = head;
        stroke_.beforeHeadCell = head;
        stroke_.headCell = target;
    }
    // A stroke from a dot counts that dot on its first move, and a resumed one begins at 1, so
    // reaching the partner gives 2 and joins the pair. headCell and prevCell are already updated,
    // as drawLineTail needs.
    if (t.isBall && ++stroke_.ballsTouched > 1) {
        stroke_.isFinished = 1;
        stroke_.isDrawing = 0;
        painter_->pairJoined(t.lineColor);
        drawLineTail();
    }
}

void FlowBoard::markDot(int cell) {
    CellRecord& c = cells_[static_cast<size_t>(cell)];
    c.isPainted = 1;
    c.rectTag = cell;
    // The dot's colour becomes the path's colour here, and each cell entered later copies it from
    // the head.
    c.lineColor = c.ballColor;
    c.isFilled = 1;
    painter_->dotSquare(cell);
}

bool FlowBoard::touchBegan(engine::Vec2 point) {
    if (locked_) return false;
    Stroke& s = stroke_;
    s.isDrawing = s.badStep = s.isFinished = s.drewSegment = 0;
    s.ballsTouched = 0;
    lastPoint_ = point;
    if (!(point.y > bandCentre_ - kTouchBandHalf && point.y < bandCentre_ + kTouchBandHalf)) return true;
    if (!movingPestion(point)) return true;
    if (isInballbox()) {
        s.onBall = 1;
        s.isDrawing = 1;
        deleAll();
        markDot(s.touchCell);  // the path starts here at once, whatever the first move does
        s.ballsTouched = 1;    // the start dot; its partner makes two
    } else if (isInLineBox()) {
        s.onBall = 0;
        s.isDrawing = 1;
        s.ballsTouched = 1;  // the resumed path's start dot counts as touched
        delePart();
    } else {
        s.isDrawing = 0;
    }
    s.strokeStartCell = s.enterCell = s.headCell = s.beforeHeadCell = s.touchCell;
    return true;
}

void FlowBoard::touchMoved(engine::Vec2 point) {
    if (locked_) return;
    const engine::Vec2 from = lastPoint_;
    lastPoint_ = point;
    const float dx = point.x - from.x, dy = point.y - from.y, length = std::hypot(dx, dy);
    // Samples a quarter of a hit box apart cannot pass a box unseen; the bound only matters for points far
    // off the screen.
    const float spacing = gridGeometry(n_).hitHalfY / 2;
    const int samples = length > spacing && length < 1e4f ? static_cast<int>(std::ceil(length / spacing)) : 1;
    // One cell's events: another colour's path gives way at the first event in its cell and is entered
    // at the next; a finger crossing the cell sends that next event before it leaves, so the stroke
    // goes on through it.
    auto cross = [&](engine::Vec2 at, int cell, bool final) {
        const CellRecord* c = cell >= 0 ? &cells_[static_cast<size_t>(cell)] : nullptr;
        const int head = stroke_.headCell;
        const int headColour = head >= 0 ? cells_[static_cast<size_t>(head)].lineColor : -1;
        const bool otherPath = c && c->isPainted && !c->isBall && c->lineColor != headColour;
        moveOnto(at);
        if (otherPath && !final && !c->isFilled) moveOnto(at);
    };
    for (int i = 1; i <= samples; ++i) {
        const bool last = i == samples;
        const engine::Vec2 at =
            last ? point : engine::Vec2{from.x + dx * i / samples, from.y + dy * i / samples};
        const int cell = hitCell(at);
        const bool entering = cell >= 0 && cell != stroke_.touchCell;
        const int was = stroke_.touchCell;
        if (entering && was >= 0 && std::abs(was / n_ - cell / n_) == 1 &&
            std::abs(was % n_ - cell % n_) == 1) {
            // Past a corner: the finger crossed the side cell whose centre lies nearer its way.
            const int across = (was / n_) * n_ + cell % n_, down = (cell / n_) * n_ + was % n_;
            auto offLine = [&](int c) {
                const engine::Vec2 p = centres_[static_cast<size_t>(c)];
                return std::fabs(dx * (p.y - from.y) - dy * (p.x - from.x));
            };
            const int side = offLine(down) < offLine(across) ? down : across;
            cross(centres_[static_cast<size_t>(side)], side, false);
        }
        if (entering || last) cross(at, cell, last);
    }
}

void FlowBoard::moveOnto(engine::Vec2 point) {
    Stroke& s = stroke_;
    movingPestion(point);
    if (s.badStep) s.isDrawing = 0;
    const int t = s.touchCell;
    if (t < 0) return;  // the touch has not yet been over any cell
    const CellRecord& touched = cells_[static_cast<size_t>(t)];
    const CellRecord* head = s.headCell >= 0 ? &cells_[static_cast<size_t>(s.headCell)] : nullptr;
    if (touched.isBall) {
        s.onBall = 1;
        s.onLine = 0;
    } else if (touched.isPainted) {
        s.onLine = 1;
        s.onBall = 0;
    } else if (head && (head->isBall || head->isPainted)) {
        s.onBall = s.onLine = 0;
    }
    const int headColour = head ? head->lineColor : -1;
    if (touched.isBall && touched.ballColor != headColour && t != s.headCell) {
        s.isDrawing = 0;
        if (s.headCell != s.beforeHeadCell) {
            s.touchCell = s.headCell;
            drawLineTail();
        }
    }
    if (!s.isDrawing || s.isFinished) return;
    if (s.onBall) {
        // A dot is filled only by a step that reaches it from a neighbour: a refused step leaves it
        // empty, so the pair can still be joined. The start dot was marked when the stroke began.
        if (!touched.isFilled) drawLineAndRect();
    } else if (s.onLine) {
        if (touched.hasTail) s.ballsTouched = 1;
        // Another colour's path gives way; the stroke enters the freed cell on a later move.
        if (touched.lineColor != -1 && touched.lineColor != headColour) deleAll();
    } else {
        drawLineAndRect();
    }
}

bool FlowBoard::touchEnded(engine::Vec2 point) {
    if (locked_) return false;
    Stroke& s = stroke_;
    movingPestion(point);
    // A stroke stopped by a step it could not take ends with a stub too: every path end is capped.
    if (s.drewSegment && (s.isDrawing || s.badStep)) {
        if (s.isDrawing && n_ == 5 && s.touchCell == s.strokeStartCell)
            deleAll();
        else
            drawLineTail();
    }
    return isWon();
}

}  // namespace dots
