#pragma once
// The play layer: the board of HRGridItem cells over a slide::Board, the touch reading into the four
// moves, the seconds and step counters, the best time, the back button and the back-key dialog.
//
// Node names for scripts: "HRGameLayer" (this layer, at (25, 220) in the scene), "hr_board" (the
// square holding the cells), "game_back" (back button), "game_time" and "game_time_s" (seconds and
// their sign), "game_best" (best time), "game_steps" (step count). Holders: the back-key holder has
// tag 99; the win layer comes in its own holder.

#include <array>

#include "engine/base/geometry.h"
#include "engine/node/scene.h"
#include "slide/board.h"

namespace engine {
class CharMapLabel;
class Sprite;
struct Touch;
}  // namespace engine

namespace slide {

class HRGridItem;

class HRGameLayer : public engine::Layer {
  public:
    static constexpr int kDialogTag = 99;  // the holder of the exit confirmation

    static engine::Ptr<HRGameLayer> create();
    ~HRGameLayer() override;
    bool init() override;

    // Fills the cells with the level's arrangement. Without a readable level the board is removed
    // and the layer goes back to the level map on its first frame.
    void createGrid(int level);
    // The four moves on the blank's line; 0 nothing moved, 2 moved, 3 the last tile landed home.
    int downColAdd();
    int upColAdd();
    int leftRowAdd();
    int rightRowAdd();
    void checkOut();       // gold labels on home cells, white elsewhere
    bool hadOver() const;  // every cell holds its home number
    void udMintime();      // latest and best time of this level
    void unlockNext();     // raises the unlock key past this level
    void gameOver();       // next level, ad, win layer
    void updataTime();     // the seconds tick
    void initBG();         // the board square and its N × N cells

    // Read-only views for scripts and tests.
    const Board& board() const { return board_; }
    HRGridItem* item(int column, int row) const;
    bool hasBoard() const { return boardNode_ != nullptr; }
    int seconds() const { return seconds_; }
    int steps() const { return steps_; }
    int level() const { return level_; }
    bool dialogShown() const { return dialogShown_; }
    bool solved() const { return solved_; }  // the board was solved; touches no longer play

  private:
    bool touchBegan(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    void keyReleased(int keyCode);
    int mirror(int result);  // copies the model's numbers into the cells
    void dropBoard();

    engine::Size visible_;
    float boardWidth_ = 0;
    int n_ = kMinSize;
    int level_ = 0;
    int seconds_ = 0;
    int best_ = 0;
    int steps_ = 0;
    bool dialogShown_ = false;
    bool solved_ = false;
    bool resultShown_ = false;  // gameOver opened the result
    Board board_;
    std::array<std::array<HRGridItem*, kMaxSize>, kMaxSize> cells_{};
    engine::Node* boardNode_ = nullptr;
    engine::CharMapLabel* timeLabel_ = nullptr;
    engine::Sprite* timeSign_ = nullptr;
    engine::CharMapLabel* bestLabel_ = nullptr;
    engine::CharMapLabel* stepsLabel_ = nullptr;
    engine::Vec2 beginPoint_;
    engine::Vec2 endPoint_;
};

// The current play layer, set by the puzzle scene; null once that layer is gone.
extern HRGameLayer* HrGameLayer;

}  // namespace slide
