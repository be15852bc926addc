#pragma once
// The coming pieces beside the well. The board names the three coming types after each new piece;
// only the next one is shown, the two after it wait off screen, and the colour queue is kept in step
// so each piece falls in the colour its preview showed.

#include <array>

namespace engine {
class Node;
}

namespace blocks {

class ElsfkTetromino;

class PreviewPieces {
  public:
    PreviewPieces() = default;
    PreviewPieces(const PreviewPieces&) = delete;
    PreviewPieces& operator=(const PreviewPieces&) = delete;
    ~PreviewPieces() { clear(); }

    // A new piece came in; types: the three coming types, rows: the board's rows, keptTypes: the
    // type that came in comes once more (after an undo), parent: the layer the previews are drawn on.
    void next(const int* types, const int* rows, bool keptTypes, int mode, engine::Node* parent);
    void showNext(bool shown);           // the next piece's preview, hidden under a panel
    void clear();                        // the three previews go
    void startOver() { first_ = true; }  // the next call places a game's first previews
    ElsfkTetromino* at(int i) const { return pieces_[i]; }

  private:
    std::array<ElsfkTetromino*, 3> pieces_{};
    bool first_ = true;
};

}  // namespace blocks
