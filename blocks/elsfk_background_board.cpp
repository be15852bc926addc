/*
 * Runs the falling-block board by keeping two parallel records of the settled cells: row masks in
 * model_ and one sprite-holding node per row in rowNodes_. A piece falls through one-shot timed
 * actions: tetrominoMove() drops it and rearms gravity, and once it cannot drop, a lock delay
 * leads to setNextTetromino(), addToBg() and the next piece. Each lock must change masks and nodes
 * together, since collisions read the masks while the player sees the nodes. Copies of both
 * records let deleBlack() take back the last lock. init() has to run before start(), because it
 * sets the cell size and fills the queue of coming types.
 */
#include "blocks/elsfk_background_board.h"

#include "blocks/elsfk_define.h"
#include "blocks/elsfk_globals.h"
#include "blocks/play_rules.h"
#include "engine/action/action.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"

namespace blocks {

static const char* const kPresetPicture = "gameScene/blue.png";
static const char* const kSpecialPicture = "gameScene/334.png";
// Marks preset sprites whose character is neither '0' nor '1'.
constexpr int kSpecialTag = 2;

static int nextType() {
    return static_cast<int>(engine::Random::next() % kTypes);
}

engine::Ptr<ElsfkBackgroundBoard> ElsfkBackgroundBoard::create(int cellSize) {
    return engine::makeNode<ElsfkBackgroundBoard>(cellSize);
}

bool ElsfkBackgroundBoard::init(int cellSize) {
    cellSize_ = cellSize;
    model_.clear();
    backupModel_.clear();
    rowNodes_.fill(nullptr);
    backupRowNodes_.fill(nullptr);
    reseedRandom();
    current_ = nullptr;
    nextTypes_.clear();
    // start() does not refill this queue, so the coming types carry over from one game to the
    // next.
    for (int i = 0; i < 3; ++i) nextTypes_.push_back(nextType());
    return true;
}

ElsfkBackgroundBoard::~ElsfkBackgroundBoard() {
    ElsfkTetromino::destory(&current_);
}

engine::Node* ElsfkBackgroundBoard::getRowNode(int row) const {
    // Null means either a row outside the board or a row that has no node because nothing settled
    // in it.
    return row >= 0 && row < kRows ? rowNodes_[row].get() : nullptr;
}

engine::Ptr<engine::Sprite> ElsfkBackgroundBoard::cellSprite(const std::string& picture,
                                                             engine::Vec2 anchor) const {
    auto sprite = engine::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    auto size = sprite->getContentSize();
    float cell = static_cast<float>(cellSize_);
    // Width and height scale separately, so any picture fills a square cell: 80 x 40 in a cell of
    // 40 gives scales 0.5 and 1. The test also avoids dividing by zero.
    if (size.width > 0 && size.height > 0)
        sprite->setScale(cell / size.width, cell / size.height);
    else
        sprite->setContentSize({cell, cell});  // a missing picture still covers its cell
    return sprite;
}

bool ElsfkBackgroundBoard::start() {
    // Pending gravity or lock actions go first, or a step left from the last game would act on the
    // new piece.
    stopAllActions();
    ElsfkTetromino::destory(&current_);
    removeAllChildren();
    model_.clear();
    backupModel_.clear();
    rowNodes_.fill(nullptr);
    backupRowNodes_.fill(nullptr);
    lastPieceSprites_.clear();
    presetRows_.clear();
    // In classic mode the first lock then takes no backup; the other modes back up at every lock.
    skipBackup_ = true;
    over_ = false;
    bool laidOut = true;
    switch (selectGameType) {
        case kModeLevel:
            laidOut = setLevel(readStored(kStoredLevel));
            break;
        case kModeEndgame:
            laidOut = setLevel(canju_level);
            break;
        case kModeTimed:
            laidOut = setLevel(manda_level);
            break;
        default:
            break;
    }
    if (!laidOut) return false;  // no such level: nothing to play
    addNewTetromino();
    // True says only that the board was laid out: addNewTetromino() may already have ended the
    // game if the preset leaves no room.
    return true;
}

int ElsfkBackgroundBoard::startBlock(const std::string& row) {
    return rowMaskOf(row);
}

bool ElsfkBackgroundBoard::setLevel(int level) {
    const auto* preset = ElsfkDefine::getInstance()->presetRows(selectGameType, level);
    if (!preset) return false;
    layOut(*preset);
    return true;
}

void ElsfkBackgroundBoard::layOut(const std::vector<std::string>& rows) {
    presetRows_ = rows;
    // The masks are set first because the loop reads them to decide which rows get a node.
    model_.setPreset(presetRows_);
    float cell = static_cast<float>(cellSize_);
    for (size_t i = 0; i < presetRows_.size() && i < rowNodes_.size(); ++i) {
        const std::string& text = presetRows_[i];
        if (model_.rows[i] == 0) {
            rowNodes_[i] = nullptr;
            continue;
        }
        auto rowNode = engine::Node::create();
        for (size_t j = 0; j < text.size(); ++j) {
            if (text[j] == '0') continue;
            bool special = text[j] != '1';
            auto sprite = cellSprite(special ? kSpecialPicture : kPresetPicture, {0, 0});
            if (!sprite) continue;
            if (special) sprite->setTag(kSpecialTag);
            // The board's right edge is x = 0 and columns run to negative x. With a left anchor,
            // the last character, j = kColumns - 1, starts at -cell and ends at 0.
            sprite->setPosition(cell * (static_cast<float>(j) - kColumns), 0);
            rowNode->addChild(sprite);
        }
        rowNode->setPosition(0, static_cast<float>(i) * cell);
        addChild(rowNode);
        rowNodes_[i] = rowNode;
    }
}

// The action fires once, so a repeating fall must be armed again after each step. The tag lets
// restartGravity() find the waiting step without touching a lock delay.
void ElsfkBackgroundBoard::runAfter(float seconds, int tag, void (ElsfkBackgroundBoard::*then)()) {
    auto wait =
        engine::sequence({engine::delay(seconds), engine::callFunc([this, then] { (this->*then)(); })});
    wait->setTag(tag);
    runAction(wait);
}

void ElsfkBackgroundBoard::runGravity() {
    runAfter(fallInterval_, kGravityTag, &ElsfkBackgroundBoard::tetrominoMove);
}

void ElsfkBackgroundBoard::runLockDelay() {
    runAfter(kLockDelay, kLockDelayTag, &ElsfkBackgroundBoard::setNextTetromino);
}

// Takes the front of nextTypes_ as the new piece, reports the queue, then tries one drop at once.
// Failing to create the piece or to make that drop ends the game.
void ElsfkBackgroundBoard::addNewTetromino() {
    if (isWin) pause();
    ElsfkTetromino::destory(&current_);
    if (!g_array.empty()) g_array.erase(g_array.begin());
    isBigBlockCreate = true;
    current_ =
        ElsfkTetromino::create(nextTypes_.front(), static_cast<float>(cellSize_), getRows(), this, false);
    if (!current_) {
        isBigBlockCreate = false;
        onGameOver();
        return;
    }
    keptTypes_ = isFH;
    // With isFH set the queue stays put, so the same type comes again: 3, 5, 1 gives a 3 now and a
    // 3 next time. Otherwise the 3 leaves and a random type joins the end. The flag lasts for one
    // piece.
    if (isFH) {
        isFH = false;
    } else {
        nextTypes_.pop_front();
        nextTypes_.push_back(nextType());
    }
    int types[3] = {nextTypes_[0], nextTypes_[1], nextTypes_[2]};
    if (nextBlockCallback) nextBlockCallback(types);
    if (!current_) return;  // the owner destroyed the piece from its callback
    if (current_->drop(getRows())) {
        runGravity();
        current_->createTargetBlockNode(getRows(), this);
    } else {
        ElsfkTetromino::destory(&current_);
        onGameOver();
    }
}

void ElsfkBackgroundBoard::tetrominoMove() {
    if (!current_) return;
    if (current_->drop(getRows())) {
        runGravity();
        return;
    }
    if (isLongTounch && g_isSetSound) engine::audio().playEffect("music/down.mp3");
    // A piece that cannot fall is not locked yet; the delay leaves time to slide or turn it.
    runLockDelay();
}

void ElsfkBackgroundBoard::setNextTetromino() {
    if (!current_) return;
    // The piece may have been moved over a gap during the delay, so it gets another chance to fall
    // before it locks.
    if (current_->drop(getRows())) {
        runGravity();
        return;
    }
    if (addToBg())
        addNewTetromino();
    else
        onGameOver();
}

// Settles the current piece into masks and nodes, then clears full rows. False tells the caller to
// end the game.
bool ElsfkBackgroundBoard::addToBg() {
    isClear = false;
    if (!current_ || !RowBoard::underCeiling(current_->getRow(), selectGameType)) return false;
    // The piece's data is copied out before the object is destroyed, since everything below needs
    // it.
    Piece piece = current_->piece();
    ElsfkTetromino::destory(&current_);
    lastPieceSprites_.clear();
    // The backup is taken before place() changes the masks. The node array copies pointers, not
    // sprites, so the new sprites also show up in backed-up rows and are listed in
    // lastPieceSprites_ for removal.
    if (selectGameType != kModeClassic || !skipBackup_) {
        backupModel_ = model_;
        backupRowNodes_ = rowNodes_;
    }
    bool placed = model_.place(piece);
    float cell = static_cast<float>(cellSize_);
    std::string picture = ElsfkTetromino::pictureFor(g_array.empty() ? 0 : g_array[0], piece.type);
    for (int i = 0; i < 4 && piece.row + i <= kTopRow; ++i) {
        int m = shapeMask(piece.type, piece.rotation, i);
        if (m == 0) continue;
        int r = piece.row + i;
        if (!rowNodes_[r]) {
            rowNodes_[r] = engine::Node::create();
            rowNodes_[r]->setPosition(0, static_cast<float>(r) * cell);
            addChild(rowNodes_[r]);
        }
        for (int k = 0; k < 4; ++k) {
            if (!(m & (1 << k))) continue;
            auto sprite = cellSprite(picture, {1, 0});
            if (!sprite) continue;
            // Columns count from the right edge here, and the anchor is the sprite's right side.
            // With col 2, k 1 and cell 40, x is -120 and the sprite covers -160 to -120.
            sprite->setPosition(static_cast<float>(-piece.col - k) * cell, 0);
            rowNodes_[r]->addChild(sprite);
            lastPieceSprites_.push_back(sprite);
        }
    }
    if (!placed) return false;  // a cell above the top: the cells below stay, the game is over
    // Deliberately, a piece whose empty shape rows reach above the top row finishes like any other
    // lock. Returning right after its clear pass would skip marking the clear and telling the undo
    // button, so an undo could follow a lock that removed rows and bring back rows whose cells are gone.
    int lowest = model_.lowestEmptyRow();
    // Read before clearLine(), so rows about to vanish still count as filled. A negative result
    // keeps the previous value.
    if (lowest >= 0) parsentMaxRow = lowest;
    engine::log("parsentMaxRow  %d", parsentMaxRow);
    if (clearLine() > 0) isClear = true;
    engine::Stage::instance().events().dispatchCustom(kUndoEvent);
    skipBackup_ = false;
    return true;
}

// Removes the run of rows the model reports and shifts the nodes above to match. With from 2 and
// count 2, nodes 2 and 3 go, node 4 becomes row 2, and it glides down two cells; the top two
// entries become null.
int ElsfkBackgroundBoard::clearLine() {
    ClearResult cleared = model_.clearPass();
    if (cleared.count > 0) {
        int j = cleared.from;
        for (int r = j; r < j + cleared.count; ++r) {
            if (rowNodes_[r]) rowNodes_[r]->removeFromParent();
            rowNodes_[r] = nullptr;
            backupRowNodes_[r] = nullptr;
        }
        float drop = -static_cast<float>(cleared.count * cellSize_);
        for (int k = j; k < kRows; ++k) {
            int from = k + cleared.count;
            rowNodes_[k] = from < kRows ? rowNodes_[from] : nullptr;
            if (rowNodes_[k]) rowNodes_[k]->runAction(engine::moveBy(kClearMoveTime, {0, drop}));
        }
    }
    NowSpecicalBlocks += cleared.specials;
    // Called after every lock, with 0 when no row was cleared.
    if (linesClearedCallback) linesClearedCallback(cleared.count);
    if (cleared.count > 0 && g_isSetSound) engine::audio().playEffect("music/clean.mp3");
    return cleared.count;
}

// Undoes the last lock. Masks and nodes are restored before the new piece is made, because its
// creation and first drop test against them.
void ElsfkBackgroundBoard::deleBlack() {
    stopAllActions();
    model_ = backupModel_;
    rowNodes_ = backupRowNodes_;
    skipBackup_ = true;
    addNewTetromino();
    for (auto& sprite : lastPieceSprites_) {
        // The parent is read first, as it is lost once the sprite is removed.
        engine::Node* rowNode = sprite->getParent();
        sprite->removeFromParent();
        // A row node the undone lock made holds nothing now and belongs to no row.
        bool kept = false;
        for (const auto& n : rowNodes_) kept = kept || n.get() == rowNode;
        if (rowNode && !kept && rowNode->getChildrenCount() == 0) rowNode->removeFromParent();
    }
    lastPieceSprites_.clear();
    for (const auto& n : rowNodes_)
        if (n) n->setVisible(true);
}

// True means a piece was dropped, even when locking it ended the game.
bool ElsfkBackgroundBoard::hardDrop() {
    if (!current_) return false;
    stopAllActions();  // the pending gravity step or lock delay is overtaken
    current_->gotoTargetPos(getRows());
    if (addToBg())
        addNewTetromino();
    else
        onGameOver();
    return true;
}

void ElsfkBackgroundBoard::restartGravity() {
    // Without a waiting gravity step, as during a lock delay, nothing changes. Otherwise the wait
    // starts over in full with the current fallInterval_.
    if (!getActionByTag(kGravityTag)) return;
    stopActionByTag(kGravityTag);
    runGravity();
}

bool ElsfkBackgroundBoard::roration() {
    return current_ && current_->clockwiseRotate(getRows());
}

bool ElsfkBackgroundBoard::left() {
    return current_ && current_->move(true, getRows());
}

bool ElsfkBackgroundBoard::right() {
    return current_ && current_->move(false, getRows());
}

// Moves one step by hand and leaves the waiting gravity step running.
bool ElsfkBackgroundBoard::dowm() {
    return current_ && current_->drop(getRows());
}

void ElsfkBackgroundBoard::pasueDrop() {
    engine::logLine("##pauseDrop");
    if (current_) pause();
}

void ElsfkBackgroundBoard::continueDrop() {
    if (current_) resume();
}

void ElsfkBackgroundBoard::delMemory() {
    ElsfkTetromino::destory(&current_);
}

void ElsfkBackgroundBoard::onGameOver() {
    // Set before the callback, so a callback that calls start() keeps the false that start()
    // writes.
    over_ = true;
    if (gameOverCallback) gameOverCallback();
}

}  // namespace blocks
