#pragma once
// The play layer of the connect dots game: the grid of the current level with its dots, the paths the
// finger draws (the rules live in FlowBoard; this layer mirrors every change as sprites), the coverage
// and the clock, the pause button, the back key and the win with its progress.
//
// Node names for scripts: "CFlowGameLayer" (this layer), "flow_pause" (pause button), "flow_clock",
// "flow_cover" (coverage label, also child tag 99), "flow_level" (level number), "flow_grid". Squares
// have the cell as tag, line pieces the cell + 100; the dialogs come at z-order 8.

#include <vector>

#include "dots/flow_board.h"
#include "dots/path_pieces.h"
#include "engine/node/scene.h"

namespace engine {
class TextLabel;
struct Touch;
}  // namespace engine

namespace dots {

class CFlowGameLayer : public engine::Layer, private BoardPainter {
  public:
    static constexpr int kCoverTag = 99;  // the coverage label
    static constexpr int kDialogZ = 8;    // pause dialog and result

    // A new scene holding a new layer.
    static engine::Ptr<engine::Scene> createScene() { return engine::sceneHolding(create()); }
    static engine::Ptr<CFlowGameLayer> create() { return engine::makeNode<CFlowGameLayer>(); }
    bool init() override;
    void onEnter() override;  // touches and keys

    void readPestionFromXMLfile();      // the current level's pairs from the settings store
    void addBallToLayer();              // the dot sprites of the level's pairs
    void playSound();                   // the join sound
    void updataTime();                  // the clock's one-second tick
    void goWinLayer();                  // stop the clock, record the win, lock the board, show the result
    void goLoseLayer();                 // stop the clock and open the pause dialog
    void resumeClock();                 // the clock runs again while the board is in play
    void replay(engine::Node* sender);  // the pause button
    void onkeyBackClicked();            // the level grid of the current size

    // Read-only views for scripts and tests.
    const FlowBoard& board() const { return board_; }
    int usedSeconds() const { return usedSeconds_; }
    bool isLocked() const { return board_.isLocked(); }
    int gridSize() const { return board_.size(); }
    engine::Vec2 cellCenter(int cell) const { return board_.cellCenter(cell); }

  private:
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    void initHud();
    void apply(const std::vector<PieceOp>& ops);

    // The board's drawing hooks.
    void dotSquare(int cell) override;
    void drawStep(int head, int before, int target) override;
    void endStub(int cell) override;
    void cutStub(int cell) override;
    void removePiece(int cell) override;
    void removeSquare(int cell) override;
    void pairJoined(int colour) override;

    FlowBoard board_;
    std::vector<engine::Vec2> centres_;
    engine::Size visible_;
    int usedSeconds_ = 0;
    int maxLevel_ = 0;
    engine::TextLabel* coverLabel_ = nullptr;
    engine::TextLabel* clockLabel_ = nullptr;
};

}  // namespace dots
