/*
 * Plays one sliding puzzle level. The rules run on the plain numbers in board_; mirror then copies
 * changed numbers to the HRGridItem nodes, and checkOut colours them. init reads size and level
 * from the settings store and builds the grid of nodes, which createGrid fills from the level
 * file, so init has to run first. Each touch end is one turn: read the gesture, move, play a
 * sound, test for the solution, recolour. Solving stops the clock and stores the results at once,
 * while the result layer follows a second later.
 */
#include "slide/hr_game_layer.h"

#include <climits>
#include <string>

#include "app/counters.h"
#include "app/host_bridge.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/event/listeners.h"
#include "engine/files/files.h"
#include "engine/node/char_map_label.h"
#include "engine/node/draw_node.h"
#include "engine/node/label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "slide/hr_esc_council_layer.h"
#include "slide/hr_game_scene.h"
#include "slide/hr_grid_item.h"
#include "slide/hr_level.h"
#include "slide/hr_screen_kit.h"
#include "slide/hr_win_layer.h"
#include "slide/level_file.h"
#include "slide/records.h"
#include "slide/touch.h"

namespace slide {

HRGameLayer* HrGameLayer = nullptr;

namespace {

constexpr float kPictureScale = 0.75f;
constexpr float kBestSlotWidth = 82;  // room for the best time left of its sign
constexpr engine::Color3B kHomeColor{246, 205, 41};
constexpr engine::Color3B kWhite{255, 255, 255};

// Tile digits shrink on the crowded boards.
float labelScale(int n) {
    switch (n) {
        case 7:
            return 0.65f;
        case 8:
            return 0.55f;
        case 9:
        case 10:
            return 0.45f;
        default:
            return 1;
    }
}

// Leaves the puzzle for the level map, forgetting the scene holder first.
void goToLevelMap() {
    HRGameScene::getInstance();
    HRGameScene::clear();
    engine::Stage::instance().replaceScene(HRLevel::createScene());
}

}  // namespace

engine::Ptr<HRGameLayer> HRGameLayer::create() {
    return engine::makeNode<HRGameLayer>();
}

HRGameLayer::~HRGameLayer() {
    // Cleared only if it still names this layer: when a newer layer has taken the pointer over
    // before this one is destroyed, the newer one must keep it.
    if (HrGameLayer == this) HrGameLayer = nullptr;
}

bool HRGameLayer::init() {
    if (!Layer::init()) return false;
    setName("HRGameLayer");
    app::showBannerWhileOnStage(this);
    visible_ = engine::Stage::instance().getVisibleSize();
    boardWidth_ = boardWidth(HRVisibleRect::getVisibleRect().size.width);
    n_ = app::readStoredInt(kWhichGameKey, kMinSize, kMaxSize, kMinSize);
    board_ = Board(n_);  // clamped to 3..10; a stray size then finds no level and leaves
    level_ = app::readStoredInt(kPresentLevelKey, 1, kLevelCount, 1);
    seconds_ = 0;
    steps_ = 0;
    // A best of 0 stands for no record, which is why the label and its sign below show only above
    // 0.
    best_ = app::readStoredInt(minTimeKey(n_, level_), 0, INT_MAX, 0);

    const float w = visible_.width, h = visible_.height;
    timeLabel_ = addDigits(this, "0", kTimeDigits, {w / 2 - 110, 3 * h / 4 - 155}, kPictureScale);
    timeSign_ = addSprite(this, "game/s.png", {w / 2 - 40, 3 * h / 4 - 155}, kPictureScale);
    // The best time ends just before its sign and grows to the left, smaller once it would leave its
    // slot; without a record neither shows.
    bestLabel_ =
        addDigits(this, std::to_string(best_), kBestDigits, {3 * w / 4 + 58, 3 * h / 4 - 168}, kPictureScale);
    if (bestLabel_) {
        bestLabel_->setAnchorPoint({1, 0.5f});
        scaleToFit(bestLabel_, kPictureScale, kBestSlotWidth);
        bestLabel_->setVisible(best_ > 0);
    }
    auto bestSign = engine::TextLabel::create("s", "", 30);
    bestSign->setPosition(3 * w / 4 + 70, 3 * h / 4 - 165);
    bestSign->setName("game_best_s");
    bestSign->setVisible(best_ > 0);
    addChild(bestSign);
    stepsLabel_ = addDigits(this, "0", kStepDigits, {w / 2 - 160, -50}, kPictureScale);
    for (auto [node, name] : {std::pair<engine::Node*, const char*>{timeLabel_, "game_time"},
                              {timeSign_, "game_time_s"},
                              {bestLabel_, "game_best"},
                              {stepsLabel_, "game_steps"}}) {
        if (node) node->setName(name);
    }
    // This button goes to the level map at once, without the dialog that the back key opens.
    addButton(this, "game_back", "game/back.png", "game/back_1.png", {w / 4 - 50, 3 * h / 4 - 50},
              kPictureScale, goToLevelMap);

    initBG();

    auto touches = engine::TouchListener::create();
    touches->onTouchBegan = [this](engine::Touch* t) { return touchBegan(t); };
    touches->onTouchEnded = [this](engine::Touch* t) { touchEnded(t); };
    engine::Stage::instance().events().addListener(touches, this);
    auto keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](int code) { keyReleased(code); };
    engine::Stage::instance().events().addListener(keys, this);
    dialogShown_ = false;

    // The name is the handle by which dropBoard and touchEnded stop the clock.
    schedule([this](float) { updataTime(); }, 1.0f, "updataTime");
    return true;
}

// Lays the cells out from the bottom left, matching Board's [column][row] order. With boardWidth_
// 480 and n 4, s is 120 and cell [1][2] sits at (120, 240) inside the square. The level's numbers
// arrive later, through createGrid.
void HRGameLayer::initBG() {
    const int n = board_.size();
    const float s = boardWidth_ / n;
    auto square = engine::DrawNode::create();
    square->setName("hr_board");
    const engine::Color4B white{255, 255, 255, 255};
    square->drawPolygon({{0, 0}, {boardWidth_, 0}, {boardWidth_, boardWidth_}, {0, boardWidth_}}, white, 1,
                        white);
    addChild(square);
    boardNode_ = square;
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            auto cell = HRGridItem::createItem(s);
            // A cell that could not be made gets no entry in cells_, hence the null checks
            // wherever the cells are used.
            if (!cell) continue;
            cell->setPosition(c * s, r * s);
            square->addChild(cell);
            cells_[c][r] = cell;
        }
    }
}

void HRGameLayer::createGrid(int level) {
    auto loaded = readLevel(engine::Files::instance().readText(levelFilePath(n_)), n_, level);
    if (!loaded) {
        // A missing or damaged level: no board, and back to the map once the scene is up. Line i
        // holds level i.
        engine::log("slide: %s line %d is missing or damaged", levelFilePath(n_).c_str(), level);
        dropBoard();
        scheduleOnce([](float) { goToLevelMap(); }, 0, "noLevel");
        return;
    }
    board_ = *loaded;
    // Nothing has moved here; the call is for the copying, and its result is dropped.
    mirror(kNothingMoved);
    const float scale = labelScale(n_);
    for (int c = 0; c < n_; ++c)
        for (int r = 0; r < n_; ++r)
            if (cells_[c][r] && cells_[c][r]->getLabel()) cells_[c][r]->getLabel()->setScale(scale);
}

// Stops the clock along with the board, and empties cells_ so that no lookup returns a cell of the
// removed square.
void HRGameLayer::dropBoard() {
    unschedule("updataTime");
    if (boardNode_) removeChild(boardNode_);
    boardNode_ = nullptr;
    cells_ = {};
}

HRGridItem* HRGameLayer::item(int column, int row) const {
    // The bound is kMaxSize, not the board's own size. initBG fills just the first n columns and
    // rows, so callers must be ready for null inside the bound too.
    if (column < 0 || column >= kMaxSize || row < 0 || row >= kMaxSize) return nullptr;
    return cells_[column][row];
}

// Brings the nodes in line with board_ and passes the result through, so each move below can
// return it directly. One tile sliding one cell changes two numbers, its old cell and its new one,
// so only those two nodes are set.
int HRGameLayer::mirror(int result) {
    for (int c = 0; c < board_.size(); ++c)
        for (int r = 0; r < board_.size(); ++r)
            if (cells_[c][r] && cells_[c][r]->getNum() != board_.getNum(c, r))
                cells_[c][r]->setNum(board_.getNum(c, r));
    return result;
}

// The four moves take their reach from board_.colDistance or board_.rowDistance, which must be set
// beforehand; at distance 0 nothing moves.
int HRGameLayer::downColAdd() {
    return mirror(board_.downColAdd());
}
int HRGameLayer::upColAdd() {
    return mirror(board_.upColAdd());
}
int HRGameLayer::leftRowAdd() {
    return mirror(board_.leftRowAdd());
}
int HRGameLayer::rightRowAdd() {
    return mirror(board_.rightRowAdd());
}

// Sets every label, not just the tiles at home, because a tile that has left its home cell must
// turn white again.
void HRGameLayer::checkOut() {
    HomeMask home = board_.checkOut();
    for (int c = 0; c < board_.size(); ++c)
        for (int r = 0; r < board_.size(); ++r)
            if (cells_[c][r] && cells_[c][r]->getLabel())
                cells_[c][r]->getLabel()->setColor(home[c][r] ? kHomeColor : kWhite);
}

bool HRGameLayer::hadOver() const {
    return board_.hadOver();
}

bool HRGameLayer::touchBegan(engine::Touch* touch) {
    // Kept for touchEnded, which needs both ends of the touch to read the gesture.
    beginPoint_ = touch->getLocation();
    return hasBoard() && !solved_ && touchClaimed(beginPoint_, boardWidth_);
}

void HRGameLayer::touchEnded(engine::Touch* touch) {
    if (solved_) return;  // a touch held across the solve plays no more
    endPoint_ = touch->getLocation();
    TouchRead read = readTouch(board_, beginPoint_, endPoint_, boardWidth_);
    // The moves count these down tile by tile. With the blank at [1][0] and rowDistance 2,
    // Move::Down slides the tiles of rows 1 and 2 down one cell each and leaves the blank at
    // [1][2].
    board_.colDistance = read.colDistance;
    board_.rowDistance = read.rowDistance;
    // The touch reading decides whether a step counts, not the result of the move below.
    if (read.countsStep) {
        ++steps_;
        if (stepsLabel_) stepsLabel_->setString(std::to_string(steps_));
    }
    int result = kNothingMoved;
    switch (read.move) {
        case Move::Left:
            result = leftRowAdd();
            break;
        case Move::Right:
            result = rightRowAdd();
            break;
        case Move::Down:
            result = downColAdd();
            break;
        case Move::Up:
            result = upColAdd();
            break;
    }
    // One sound per touch, rated by the last tile moved: when three tiles slide, the third alone
    // decides whether this is a home move.
    if (result == kMovedHome) engine::audio().playEffect("music/true.mp3");
    if (result == kMoved) engine::audio().playEffect("music/move.wav");
    if (hadOver()) {
        // Counted once: the times, and the unlock, which stands even if the player leaves before
        // the result shows.
        solved_ = true;
        unschedule("updataTime");
        // This and the unlock take level_ as the level just solved, so both must run before
        // gameOver raises it.
        udMintime();
        unlockNext();
        scheduleOnce([this](float) { gameOver(); }, 1.0f, "gameOver");
    }
    // Runs after the solving move as well, so the last tile takes its home colour before the
    // result appears.
    checkOut();
}

void HRGameLayer::updataTime() {
    ++seconds_;
    // From 100 seconds on, number and sign both shrink from 0.75 to 0.5.
    const float scale = seconds_ > 99 ? 0.5f : kPictureScale;
    if (timeSign_) timeSign_->setScale(scale);
    if (timeLabel_) {
        timeLabel_->setString(std::to_string(seconds_));
        // Centred 70 units left of its sign, never reaching it.
        const float signHalf = timeSign_ ? timeSign_->getContentSize().width * scale / 2 : 0;
        // A centred label has twice the distance from its centre to the sign's edge, less a gap of
        // 4. A sign 40 wide at scale 0.75 has a half width of 15, which leaves 2 * (70 - 15 - 4) =
        // 102.
        scaleToFit(timeLabel_, scale, 2 * (70 - signHalf - 4));
    }
}

void HRGameLayer::udMintime() {
    auto& store = engine::SettingsStore::instance();
    // best_ is the record as read in init, with 0 for none; recordTime gives back both values to
    // store.
    TimeRecord record = recordTime(seconds_, best_);
    store.setInt(levelTimeKey(n_, level_), record.levelTime);
    store.setInt(minTimeKey(n_, level_), record.best);
    store.flush();
}

void HRGameLayer::unlockNext() {
    auto& store = engine::SettingsStore::instance();
    // The unlock is kept per board size, so a solve on one size leaves the others as they were.
    // The stored value is read afresh and combined with the solved level.
    store.setInt(maxLevelKey(n_), unlockAfterSolve(store.getInt(maxLevelKey(n_)), level_));
    store.flush();
}

void HRGameLayer::gameOver() {
    // From here on level_ is the following level, and that is the number xGetInsert receives.
    level_ += 1;
    app::xGetInsert(level_);
    auto holder = engine::Layer::create();
    holder->setPosition(-kLayerOffset.x, -kLayerOffset.y);  // back to scene coordinates
    addChild(holder, 5);
    holder->addChild(HRWinLayer::create(), 5);
}

// The back key toggles the dialog. dialogShown_ stays true when the dialog is closed by its own
// button, so the next press clears the empty holder and the one after that opens a new dialog.
void HRGameLayer::keyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    if (!dialogShown_) {
        auto holder = engine::Layer::create();
        holder->setPosition(-kLayerOffset.x, -kLayerOffset.y);
        addChild(holder, 5, kDialogTag);
        holder->addChild(HREscCouncilLayer::create(), 5);
        dialogShown_ = true;
    } else {
        // Also after the dialog closed itself: then only its empty holder goes.
        removeChildByTag(kDialogTag);
        dialogShown_ = false;
    }
}

}  // namespace slide
