/*
 * Puts one level of the connect dots game on the screen and plays it. init takes the level from
 * the globals sectionIndex, kindIndex and persentLevel, fills the board, builds the sprites and
 * labels around it and starts the clock. Touches go to the board, which calls back through the
 * painter hooks, and the drawing hooks turn its changes into piece operations for apply. A
 * finished board leads to goWinLayer, which stores the progress and locks the board, while the
 * pause button only stops the clock under a dialog that can start it again.
 */
#include "dots/cflow_game_layer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "dots/cflow_lose_layer.h"
#include "dots/cflow_management.h"
#include "dots/cflow_win_layer.h"
#include "dots/flow_kit.h"
#include "dots/level_data.h"
#include "dots/path_sprites.h"
#include "dots/progress.h"
#include "engine/event/listeners.h"
#include "engine/node/label.h"
#include "engine/node/menu.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"

namespace dots {

namespace {

constexpr float kPictureScale = 0.75f;
constexpr float kGridScale[kSizes] = {0.82f, 0.688f, 0.68f, 0.68f, 0.71f};
// Indexed, like the grid scales, by board size minus kMinGrid. Each entry is 5 / (5 + index), so
// index 2 gives 5 / 7 = 0.71429 and the dots shrink as the board grows.
constexpr float kDotScale[kSizes] = {1, 0.83334f, 0.71429f, 0.625f, 0.55556f};

// Minutes are not split into hours: 75 gives "01:15", 3600 gives "60:00", and from 6000 on the
// minutes take three digits, which the buffer still holds.
std::string clockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

// The order matters. The painter is set after board_ is assigned, since the assignment replaces
// the whole board; initBallPoint comes before the cell centres are copied and the dots placed; the
// pairs are read before addBallToLayer walks them.
bool CFlowGameLayer::init() {
    if (!Layer::init()) return false;
    setName("CFlowGameLayer");
    visible_ = engine::Stage::instance().getVisibleSize();
    usedSeconds_ = 0;
    board_ = FlowBoard(gridSizeOfSection(sectionIndex));
    board_.setPainter(this);
    initHud();
    app::showBannerWhileOnStage(this);
    board_.initBallPoint(visible_);
    for (int i = 0; i < board_.cellCount(); ++i) centres_.push_back(board_.cellCenter(i));
    readPestionFromXMLfile();
    addBallToLayer();
    board_.initPoperty();
    resumeClock();
    return true;
}

void CFlowGameLayer::readPestionFromXMLfile() {
    board_.setPairs(readLevelPairs(kindIndex, sectionIndex));
}

// The name "updataTime" is the handle by which goWinLayer and goLoseLayer stop the tick, so all
// three must agree. The count goes on from usedSeconds_, which a pause leaves as it is.
void CFlowGameLayer::resumeClock() {
    if (board_.isLocked()) return;  // a won level's time stands
    schedule([this](float) { updataTime(); }, 1.0f, "updataTime");
}

void CFlowGameLayer::initHud() {
    const float w = visible_.width, h = visible_.height, hudY = 0.75f * h + 30;
    const int size = board_.size() - kMinGrid;
    engine::Node* bg = this;  // without its picture the plate and number sit on the layer
    engine::Size b = visible_;
    // The plate and the level number become children of the picture, so their places are in its
    // own unscaled units. In a picture 720 wide they sit at x 230 and 490, each 130 from the
    // middle.
    if (auto* picture = app::addSprite(this, "game_online/bg.jpg", {w / 2, h / 2}, kPictureScale, 0)) {
        picture->setPicture("hallScene/hall_bg.png");
        bg = picture;
        b = picture->getContentSize();
    }

    auto pause = engine::ImageItem::create("overlayer/zanting.png", "overlayer/zanting_1.png",
                                           [this](engine::Node* sender) { replay(sender); });
    pause->setName("flow_pause");
    pause->setPosition(w - 70, hudY);
    auto menu = engine::Menu::create({pause});
    menu->setPosition(0, 0);
    addChild(menu, 2);

    app::addSprite(bg, "gamemenulayer/sign_bg.png", {b.width / 2, b.height - 150});
    app::addSprite(bg, formatPath("gamemenulayer/sign%d.png", size + 1), {b.width / 4 + 50, b.height - 150});
    auto level = engine::TextLabel::create(std::to_string(persentLevel), "Arial", 50);
    level->setName("flow_level");
    level->setColor({255, 255, 255});
    level->setPosition(0.75f * b.width - 50, b.height - 150);
    bg->addChild(level, 1);

    app::addSprite(this, "gamemenulayer/fugai_logo.png", {w / 4, hudY}, kPictureScale);
    app::addSprite(this, "gamemenulayer/fugailv.png", {w / 4 - 40, hudY}, kPictureScale);
    auto cover = engine::TextLabel::create("0", "", 30);
    cover->setName("flow_cover");
    cover->setColor({255, 255, 255});
    cover->setPosition(w / 4 + 50, hudY);
    addChild(cover, 0, kCoverTag);
    // Only a raw pointer is kept, here and for the clock; the label lives as a child of this
    // layer, so it must not be removed while touchMoved or updataTime can still write to it.
    coverLabel_ = cover;
    auto clock = engine::TextLabel::create(clockText(0), "", 35);
    clock->setName("flow_clock");
    clock->setPosition(w / 2 + 50, hudY);
    addChild(clock);
    clockLabel_ = clock;

    if (auto* grid = app::addSprite(this, formatPath("game_online/grid_%d.png", board_.size()),
                                    {w / 2, h / 2}, kGridScale[size], 0))
        grid->setName("flow_grid");
}

void CFlowGameLayer::addBallToLayer() {
    const float scale = kDotScale[board_.size() - kMinGrid];
    for (int p = 0; p < board_.pairCount(); ++p) {
        for (int cell : board_.pairs()[static_cast<size_t>(p)]) {
            app::addSprite(this, formatPath("game_online/ball%d.png", p), board_.cellCenter(cell), scale, 4);
        }
    }
}

void CFlowGameLayer::onEnter() {
    Layer::onEnter();
    auto touches = engine::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* t) { return touchBegan(t); };
    touches->onTouchMoved = [this](engine::Touch* t) { touchMoved(t); };
    touches->onTouchEnded = [this](engine::Touch* t) { touchEnded(t); };
    engine::Stage::instance().events().addListener(touches, this);
    engine::Stage::instance().events().addBackKeyListener(this, [this] { onkeyBackClicked(); });
}

bool CFlowGameLayer::touchBegan(engine::Touch* touch) {
    return board_.touchBegan(touch->getLocation());
}

void CFlowGameLayer::touchMoved(engine::Touch* touch) {
    board_.touchMoved(touch->getLocation());
    if (coverLabel_) coverLabel_->setString(std::to_string(board_.converNum()));
}

void CFlowGameLayer::touchEnded(engine::Touch* touch) {
    if (!board_.touchEnded(touch->getLocation())) return;
    goWinLayer();
    app::xGetInsert(6);
}

void CFlowGameLayer::playSound() {
    playGated("music/connect.wav");
}

void CFlowGameLayer::updataTime() {
    ++usedSeconds_;
    if (clockLabel_) clockLabel_->setString(clockText(usedSeconds_));
}

// The progress is flushed before the result layer is made and the board is locked before the early
// return, so neither depends on that layer. The lock also keeps resumeClock from starting the
// clock again.
void CFlowGameLayer::goWinLayer() {
    unschedule("updataTime");
    auto& store = engine::SettingsStore::instance();
    const char* key = maxLevelKey(whichGame);
    const WinRecord record = recordWin(readMaxLevel(whichGame), persentLevel);
    maxLevel_ = record.maxLevel;
    // A count already at the reward (its result never shown) stays there: the next result pays it.
    if (record.firstTime) store.setInt(kWinCountKey, std::min(readWinCount() + 1, kWinsPerReward));
    store.setInt(key, maxLevel_);
    store.flush();
    playGated("music/victory.mp3");
    board_.lock();
    auto result = CFlowWinLayer::create();
    if (!result) return;
    result->getData(usedSeconds_, true, persentLevel);
    result->setPosition(0, 0);
    addChild(result, kDialogZ);
}

void CFlowGameLayer::goLoseLayer() {
    unschedule("updataTime");
    playGated("music/failure.mp3");
    auto dialog = CFlowLoseLayer::create();
    dialog->setPosition(0, 0);
    addChild(dialog, kDialogZ);
}

void CFlowGameLayer::replay(engine::Node*) {
    goLoseLayer();
}

void CFlowGameLayer::onkeyBackClicked() {
    // An open pause dialog closes first, as its continue button does.
    if (auto* pause = dynamic_cast<CFlowLoseLayer*>(getChildByName("CFlowLoseLayer")))
        return pause->goContinue();
    // The manager has to be held by a shared pointer, as it passes shared_from_this to the new
    // layer. This temporary one outlives the statement only through the share that layer keeps.
    CFlowManagement::create()->goSectionSelectLayer();
}

void CFlowGameLayer::apply(const std::vector<PieceOp>& ops) {
    applyPieces(this, board_.size(), ops, centres_);
}

void CFlowGameLayer::dotSquare(int cell) {
    apply({{PieceOp::Put, PieceKind::Square, cell, board_.cell(cell).ballColor, 0}});
}

// The target's isFilled and the head's hasTail and prevCell are read at the moment of the call, so
// moving the call relative to the board's own updates would change which pieces are asked for.
void CFlowGameLayer::drawStep(int head, int before, int target) {
    const CellRecord& h = board_.cell(head);
    apply(stepPieces({board_.size(), head, before, target, h.lineColor, board_.cell(target).isFilled != 0,
                      h.isBall != 0, h.hasTail != 0, h.prevCell}));
}

void CFlowGameLayer::endStub(int cell) {
    const CellRecord& c = board_.cell(cell);
    apply(tailPieces(board_.size(), cell, c.prevCell, c.lineColor));
}

void CFlowGameLayer::cutStub(int cell) {
    endStub(cell);
}

// Takes off the line piece alone: by the tags in the header, cell 7 has its square at 7 and its
// line at 107, so this and removeSquare each leave the other's sprite in place.
void CFlowGameLayer::removePiece(int cell) {
    apply({{PieceOp::Remove, PieceKind::Straight, cell, -1, 0}});
}

void CFlowGameLayer::removeSquare(int cell) {
    apply({{PieceOp::Remove, PieceKind::Square, cell, -1, 0}});
}

void CFlowGameLayer::pairJoined(int) {
    playSound();
}

}  // namespace dots
