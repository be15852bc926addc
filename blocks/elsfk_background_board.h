#pragma once
// The playing field: 10 × 20 row masks (a RowBoard) mirrored in one node of cell sprites per row, the
// falling piece, the coming types, gravity, the lock delay, locking, the clear pass and a one-step
// undo. It knows nothing of scores or goals; it tells its owner through three callbacks. The node's
// origin is the bottom-right corner of the play area.

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "blocks/elsfk_tetromino.h"
#include "blocks/row_rules.h"
#include "engine/node/node.h"
#include "engine/node/sprite.h"

namespace blocks {

class ElsfkBackgroundBoard : public engine::Node {
  public:
    static constexpr int kGravityTag = 50;         // the wait-then-step gravity sequence
    static constexpr int kLockDelayTag = 51;       // the wait-then-lock sequence after landing
    static constexpr float kLockDelay = 0.43f;     // seconds a landed piece can still move
    static constexpr float kClearMoveTime = 0.2f;  // seconds the rows above a clear take to move down
    static constexpr const char* kUndoEvent = "backStepL";  // dispatched after every finished lock

    static engine::Ptr<ElsfkBackgroundBoard> create(int cellSize);  // an empty board
    using engine::Node::init;
    bool init(int cellSize);  // empty rows, types seeded from the clock, three coming types
    ~ElsfkBackgroundBoard() override;
    const char* kind() const override { return "board"; }

    // Game flow.
    bool start();  // clears, lays out the mode's level, brings the first piece; false if the level is missing
    bool setLevel(int level);  // lays out a level of the current mode; false (logged) if the table lacks it
    void layOut(const std::vector<std::string>& rows);  // lays out preset rows, bottom first
    static int startBlock(const std::string& row);      // a preset row string to its mask
    void addNewTetromino();   // the next piece from the coming types; game over if it finds no room
    void tetrominoMove();     // one gravity step, or the lock delay once the piece has landed
    void setNextTetromino();  // end of the lock delay: fall on, or lock and bring the next piece
    bool addToBg();           // locks the falling piece; false when it may not (game over)
    int clearLine();          // removes the consecutive full rows from the lowest; returns the count
    void deleBlack();         // undoes the last lock and brings a new piece

    // Controls, forwarded to the falling piece with the board's rows; false when nothing moved.
    bool roration();  // clockwise with kicks
    bool left();      // one column left
    bool right();     // one column right
    bool dowm();      // one row down
    bool hardDrop();  // straight down to the landing row and locked at once, then the next piece

    // Gravity waits the current interval afresh (a pending step only; a landed piece keeps its delay).
    void restartGravity();

    void pasueDrop();     // logs "##pauseDrop"; pauses the board while a piece exists
    void continueDrop();  // resumes the board while a piece exists
    void delMemory();     // destroys the falling piece
    void onGameOver();    // calls the game-over callback

    // Owner's settings and callbacks.
    void setFallInterval(float seconds) { fallInterval_ = seconds; }  // delay between gravity steps
    float getFallInterval() const { return fallInterval_; }           // as last set (0.75 at creation)
    std::function<void(int count)> linesClearedCallback;  // after every clear pass, count may be 0
    std::function<void(int* types)> nextBlockCallback;    // after every new piece: the 3 coming types
    std::function<void()> gameOverCallback;               // a piece cannot enter or lock

    // State, for the scene and tests.
    ElsfkTetromino* getCurrent() const { return current_; }             // the falling piece, or null
    const int* getRows() const { return model_.rows.data(); }           // 20 row masks, index = row
    const RowBoard& model() const { return model_; }                    // the rows with their special cells
    const RowBoard& backup() const { return backupModel_; }             // what an undo restores
    const std::deque<int>& getNextTypes() const { return nextTypes_; }  // the 3 coming types
    engine::Node* getRowNode(int row) const;       // the node holding that row's cells, or null
    int getCellSize() const { return cellSize_; }  // edge of a cell in board units
    const std::vector<std::string>& getPresetRows() const { return presetRows_; }  // as laid out last
    bool isGameOver() const { return over_; }  // the last piece could not enter or lock
    // The last new piece left the coming types as they were (after an undo): its type comes again.
    bool keptComingTypes() const { return keptTypes_; }

  private:
    void runGravity();    // the tagged wait-then-tetrominoMove sequence
    void runLockDelay();  // wait 0.43 s, then setNextTetromino
    void runAfter(float seconds, int tag, void (ElsfkBackgroundBoard::*then)());  // a tagged wait-then-call
    engine::Ptr<engine::Sprite> cellSprite(const std::string& picture, engine::Vec2 anchor) const;

    ElsfkTetromino* current_ = nullptr;
    float fallInterval_ = 0.75f;
    int cellSize_ = 20;
    RowBoard model_;
    RowBoard backupModel_;
    bool skipBackup_ = true;
    std::vector<engine::Ptr<engine::Sprite>> lastPieceSprites_;
    std::vector<std::string> presetRows_;
    std::deque<int> nextTypes_;
    std::array<engine::Ptr<engine::Node>, kRows> rowNodes_;
    std::array<engine::Ptr<engine::Node>, kRows> backupRowNodes_;
    bool over_ = false;
    bool keptTypes_ = false;
};

}  // namespace blocks
