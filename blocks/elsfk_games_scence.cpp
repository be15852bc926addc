#include "blocks/elsfk_games_scence.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/brisko_audio.h"
#include "app/host_bridge.h"
#include "app/pause_flag.h"
#include "app/screen_kit.h"
#include "app/ui_utils.h"
#include "blocks/elsfk_background_board.h"
#include "blocks/elsfk_define.h"
#include "blocks/elsfk_effect.h"
#include "blocks/elsfk_finish_tips_layer.h"
#include "blocks/elsfk_globals.h"
#include "blocks/elsfk_tetromino.h"
#include "blocks/row_rules.h"
#include "blocks/screen_parts.h"
#include "engine/action/action.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"

namespace blocks {

namespace {
constexpr int kCell = 20;
constexpr float kPreviewScale = 1.25f;  // 100 × 0.25 / 20
constexpr float kCsbScale = 0.75f;
constexpr float kDownInterval = 0.005f;
constexpr float kPreparationInterval = 34.0f;
constexpr float kRepeatDelay = 0.15f;
constexpr int kUndoPriority = 1;

engine::Stage& stage() {
    return engine::Stage::instance();
}
engine::SettingsStore& store() {
    return engine::SettingsStore::instance();
}
// A stored number as the labels show it: the text when none is stored, else the number it reads as
// within its range, so a damaged value never shows as whatever the file holds.
std::string storedNumber(const StoredInt& value, const std::string& none) {
    return store().has(value.key) ? std::to_string(readStored(value)) : none;
}
}  // namespace

engine::Ptr<engine::Scene> ElsfkGamesScence::scene() {
    return engine::sceneHolding(create());
}

engine::Ptr<ElsfkGamesScence> ElsfkGamesScence::create() {
    return engine::makeNode<ElsfkGamesScence>();
}

ElsfkGamesScence::~ElsfkGamesScence() {
    for (auto& piece : previews_) ElsfkTetromino::destory(&piece);
    removeUndoListener();
}

bool ElsfkGamesScence::init() {
    if (!Layer::init()) return false;
    setName("ElsfkGamesScence");
    build();
    keys_ = engine::KeyboardListener::create();
    keys_->onKeyPressed = [this](int code) { keyPressed(code); };
    keys_->onKeyReleased = [this](int code) { keyReleased(code); };
    stage().events().addListener(keys_, this);
    return true;
}

void ElsfkGamesScence::onEnter() {
    Layer::onEnter();
    updateMusic();
}

void ElsfkGamesScence::onExit() {
    if (music_ != Music::Off) app::BriskoAudio::getInstance()->stopBackgroundMusic();
    music_ = Music::Off;
    app::holdMusic(this, false);
    // No later screen runs frozen or at the sped-up clock of a held move button.
    stage().resume();
    stage().setTimeScale(1.0f);
    removeUndoListener();
    for (auto& piece : previews_) ElsfkTetromino::destory(&piece);
    Layer::onExit();
}

void ElsfkGamesScence::build() {
    // Every way into a game (restart, replay, next, a new game) starts it with its counters at zero.
    reset();
    parsentMaxRow = kRows;
    playing_ = false;
    gameOver_ = false;
    resultShown_ = false;
    firstPreview_ = true;
    pieces_ = 0;
    totalLines_ = score_ = levelScore_ = 0;
    earlier_ = timeBonus_ = 0;
    aimShown_ = false;
    heldDirection_ = 0;
    heldTime_ = 0;
    downHeld_ = leftHeld_ = rightHeld_ = false;
    preparing_ = false;
    fallInterval_ = baseInterval_ = 1.0f;
    shownSpeed_ = 1;
    countdown_ = 30;
    countdownPhase_ = false;
    bonusSteps_ = bonusCounter_ = bonusExtra_ = 0;
    layout_ = nullptr;
    board_ = nullptr;
    backActions_.clear();
    app::showBannerWhileOnStage(this);  // again after a restart in place took every child away

    switch (selectGameType) {
        case kModeLevel:
            if (!buildLevelMode()) return;
            break;
        case kModeEndgame:
            buildEndgameMode();
            break;
        case kModeTimed:
            buildTimedMode();
            break;
        default: {
            selectGameType = kModeClassic;
            auto layout = engine::loadLayout("game/game.ExportJson");
            if (layout) addChild(layout), layout_ = layout;
            setFittedText(layout_, "gaofen", storedNumber(kStoredClassicBest, "1"));
            setFittedText(layout_, "NowP", "0");
            break;
        }
    }
    if (!layout_) return;  // nothing to play on; the back key still leaves
    showProps(storedNumber(kStoredUndoProps, "0"));

    // The colour queue starts empty in every game, as at the first one: the entries an earlier game
    // left would make the first pieces fall in other colours than their previews showed.
    g_array.clear();
    auto board = ElsfkBackgroundBoard::create(kCell);
    engine::Node* well = seek(layout_, "bj1");
    if (!board || !well) return;
    board->setName("board");
    board->setAnchorPoint({0, 0});
    board->setPosition(418, 0);
    board->setScale(418.0f / 10 / kCell, 839.0f / 20 / kCell);
    board->setFallInterval(0.75f);
    board->linesClearedCallback = [this](int lines) { onAddScore(lines); };
    board->nextBlockCallback = [this](int* types) { onNextBlock(types); };
    board->gameOverCallback = [this] { onGameOver(); };
    well->addChild(board, -1);
    board_ = board;

    if (selectGameType == kModeEndgame) addSpeed(1500);
    wireControls();
    wireUndo();
    startGame();
    if (selectGameType == kModeTimed && !store().getBool("isMandaFrist", false)) {
        ruleClickBack(kModeTimed);
        store().setBool("isMandaFrist", true);
        store().flush();
    }
    if (isRunning()) updateMusic();  // built again in place; a new scene starts it when it enters
}

bool ElsfkGamesScence::buildLevelMode() {
    auto layout = engine::loadLayout("TheGame/TheGame.ExportJson");
    if (!layout) return false;
    addChild(layout);
    layout_ = layout;
    level_ = readStored(kStoredLevel);
    ElsfkDefine* define = ElsfkDefine::getInstance();
    steps_ = StepBudget(define->stepsOf(level_));
    target_ = define->targetOf(level_);
    const StarThresholds stars = define->starsOf(level_);
    star1_ = stars.star1, star2_ = stars.star2, star3_ = stars.star3;
    setText(layout_, "stepNum", std::to_string(steps_.shown()));
    setText(layout_, "countDele", std::to_string(target_));
    setText(layout_, "NowDele", "0");
    setText(layout_, "totalNum", "0");
    setText(layout_, "guangNum", std::to_string(level_));
    levelType(level_);
    setStartPo();
    setProgressBar(0);
    return true;
}

void ElsfkGamesScence::levelType(int level) {
    lineTask_ = ElsfkDefine::getInstance()->isLineTask(level);
    setShown(layout_, "renWuContent", !lineTask_);
    setShown(layout_, "huiBlock", !lineTask_);
    setShown(layout_, "renWuContent1", lineTask_);
}

void ElsfkGamesScence::buildEndgameMode() {
    auto layout = engine::loadLayout("elsNewGame/canjuNode.csb");
    if (!layout) return;
    layout->setScale(kCsbScale);
    addChild(layout);
    layout_ = layout;
    const EndgameRun run = restoreEndgameRun(store());
    canju_level = run.level;
    earlier_ = run.score;
    timeLeft_ = 120;
    setShown(layout_, "levelSp", true);
    setShown(layout_, "manda_rule", false);
    setText(layout_, "level_num", std::to_string(canju_level));
    setText(layout_, "time", std::to_string(timeLeft_));
    setText(layout_, "aim", std::to_string(ElsfkDefine::getInstance()->CanJuNeddScoreByLevel(canju_level)));
    setFittedText(layout_, "NowP", std::to_string(earlier_));
    onClick(layout_, "canju_rule", [this] { ruleClickBack(kModeEndgame); });
    schedule([this](float dt) { updataTime(dt); }, 1.0f, "updataTime");
}

void ElsfkGamesScence::buildTimedMode() {
    auto layout = engine::loadLayout("elsNewGame/canjuNode.csb");
    if (!layout) return;
    layout->setScale(kCsbScale);
    addChild(layout);
    layout_ = layout;
    manda_whGame = std::clamp(manda_whGame, 1, 5);
    timeLeft_ = 300;
    manda_level = timedLevelFor(manda_whGame, freshDraw());
    char picture[40];
    if (auto* pattern = dynamic_cast<engine::Sprite*>(seek(layout_, "pattern"))) {
        std::snprintf(picture, sizeof picture, "elsNewGame/wh_%d.png", manda_whGame);
        pattern->setPicture(picture);
        pattern->setVisible(true);
    }
    setShown(layout_, "canju_rule", false);
    setText(layout_, "time", std::to_string(timeLeft_));
    setText(layout_, "aim", std::to_string(getLoading(manda_whGame)));
    setFittedText(layout_, "NowP", "0");
    onClick(layout_, "manda_rule", [this] { ruleClickBack(kModeTimed); });
    if (auto* curtain = dynamic_cast<engine::Sprite*>(seek(layout_, "mubu"))) {
        std::snprintf(picture, sizeof picture, "elsNewGame/m_%d.png", manda_whGame);
        curtain->setPicture(picture);
    }
    setShown(layout_, "daojishi", true);
    setShown(layout_, "Panel_1", true);
    preparing_ = true;
    setText(layout_, "count_num", std::to_string(countdown_));
    schedule([this](float dt) { updataMandaTime(dt); }, 1.0f, "updataMandaTime");
}

void ElsfkGamesScence::wireControls() {
    onClick(layout_, "rotate", [this] { rotation(); });
    app::UIUtils::initButtonTouch(layout_, "down",
                                  [this](engine::Node*, engine::TouchPhase phase) { downTouch(phase); });
    app::UIUtils::initButtonTouch(layout_, "left",
                                  [this](engine::Node*, engine::TouchPhase phase) { moveTouch(1, phase); });
    app::UIUtils::initButtonTouch(layout_, "right",
                                  [this](engine::Node*, engine::TouchPhase phase) { moveTouch(2, phase); });
    schedule([this](float dt) { blockMoveLeftRight(dt); }, 0.1f, "blockMoveLeftRight");
    onClick(layout_, "stop", [this] { back(); });
}

void ElsfkGamesScence::wireUndo() {
    auto* undo = dynamic_cast<engine::Button*>(seek(layout_, "back"));
    if (undo) {
        undo->setBright(false);
        undo->setTouchEnabled(false);
    }
    removeUndoListener();
    undoListener_ = engine::CustomListener::create(ElsfkBackgroundBoard::kUndoEvent, [this, undo](void*) {
        if (!undo) return;
        if (isClear) {
            undo->setBright(false);
            undo->setTouchEnabled(false);
        } else {
            undo->setBright(true);
            undo->setTouchEnabled(true);
            undo->setClickListener([this](engine::Node*) { backStepF(); });
        }
    });
    stage().events().addListener(undoListener_, kUndoPriority);
}

void ElsfkGamesScence::removeUndoListener() {
    if (undoListener_) stage().events().removeListener(undoListener_);
    undoListener_ = nullptr;
}

void ElsfkGamesScence::startGame() {
    if (!board_) return;
    fallInterval_ = selectGameType == kModeTimed ? kPreparationInterval : 1.0f;
    // Given before the start too, so the first piece already waits this long (the timed preparation).
    board_->setFallInterval(fallInterval_);
    board_->start();
    board_->setFallInterval(fallInterval_);
    playing_ = true;
}

void ElsfkGamesScence::showProps(const std::string& count) {
    constexpr float kBadgeWidth = 30;  // inside the round badge on the undo button
    setText(layout_, "backStepNum", count);
    app::scaleToFit(seek(layout_, "backStepNum"), 1, kBadgeWidth);
}

void ElsfkGamesScence::setBoardInterval(float seconds) {
    fallInterval_ = seconds;
    if (board_) board_->setFallInterval(seconds);
}

void ElsfkGamesScence::continueDrop() {
    if (board_) board_->continueDrop();
}

void ElsfkGamesScence::reset() {
    isFH = false;
    isWin = false;
    isClear = false;
    NowSpecicalBlocks = 0;
    isLongTounch = false;
}

void ElsfkGamesScence::deleteMemory() {
    for (auto& piece : previews_) ElsfkTetromino::destory(&piece);
    if (board_) board_->delMemory();
    engine::logLine("###3");
}

void ElsfkGamesScence::playEffect(const char* path) const {
    if (g_isSetSound) engine::audio().playEffect(path, false);
}

// ---- controls ---------------------------------------------------------------------------------

bool ElsfkGamesScence::controlsLive() const {
    if (!board_ || gameOver_ || preparing_ || dialogOpen()) return false;
    const bool clocked = selectGameType == kModeEndgame || selectGameType == kModeTimed;
    return !(clocked && timeLeft_ == 0);  // the time bonus and the verdict are under way
}

void ElsfkGamesScence::updateHeldFlag() {
    isLongTounch = downHeld_ || leftHeld_ || rightHeld_;
}

void ElsfkGamesScence::releaseControls() {
    if (downHeld_) {
        downHeld_ = false;
        setBoardInterval(baseInterval_);
        if (board_) board_->restartGravity();  // no quick step left over from the held key
    }
    leftHeld_ = rightHeld_ = false;
    heldDirection_ = 0;
    heldTime_ = 0;
    stage().setTimeScale(1.0f);
    updateHeldFlag();
}

void ElsfkGamesScence::rotation() {
    if (!controlsLive()) return;
    board_->roration();
    playEffect("music/move.mp3");
}

void ElsfkGamesScence::Blockleft() {
    if (!board_) return;
    board_->left();
    if (isLongTounch) playEffect("music/move.mp3");
}

void ElsfkGamesScence::Blockright(float) {
    if (!board_) return;
    board_->right();
    if (isLongTounch) playEffect("music/move.mp3");
}

void ElsfkGamesScence::hardDrop() {
    if (!controlsLive()) return;
    if (board_->hardDrop()) playEffect("music/down.mp3");
}

void ElsfkGamesScence::downTouch(engine::TouchPhase phase) {
    if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved) {
        if (!controlsLive()) return;
        downHeld_ = true;
        updateHeldFlag();
        board_->stopAllActions();
        setBoardInterval(kDownInterval);
        board_->tetrominoMove();
        return;
    }
    if (!downHeld_) return;  // its press did nothing, or a pause let go of it already
    if (!controlsLive()) {
        releaseControls();
        return;
    }
    downHeld_ = false;
    updateHeldFlag();
    board_->stopAllActions();
    setBoardInterval(baseInterval_);
    board_->tetrominoMove();
}

void ElsfkGamesScence::moveTouch(int direction, engine::TouchPhase phase) {
    bool& held = direction == 1 ? leftHeld_ : rightHeld_;
    if (phase == engine::TouchPhase::Began) {
        if (!controlsLive()) return;
        held = true;
        heldDirection_ = direction;
        heldTime_ = 0;
        updateHeldFlag();
        if (direction == 1) {
            engine::logLine("DIR_LEFT");
            Blockleft();
        } else {
            engine::logLine("DIR_RIGHT");
            Blockright();
        }
    } else if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) {
        if (!held) return;
        held = false;
        updateHeldFlag();
        if (heldDirection_ != direction) return;  // the other move still repeats
        heldTime_ = 0;
        heldDirection_ = leftHeld_ ? 1 : rightHeld_ ? 2 : 0;
        if (heldDirection_ == 0) stage().setTimeScale(1.0f);
    }
}

void ElsfkGamesScence::blockMoveLeftRight(float dt) {
    if (heldDirection_ == 0 || !controlsLive()) return;
    if (heldTime_ > kRepeatDelay) {
        if (heldDirection_ == 1)
            Blockleft();
        else
            Blockright();
    }
    heldTime_ += dt;
    stage().setTimeScale(1 + 8 * dt);
}

void ElsfkGamesScence::keyPressed(int code) {
    switch (code) {
        case engine::kKeyDpadLeft:
            moveTouch(1, engine::TouchPhase::Began);
            break;
        case engine::kKeyDpadRight:
            moveTouch(2, engine::TouchPhase::Began);
            break;
        case engine::kKeyDpadDown:
            downTouch(engine::TouchPhase::Began);
            break;
        case engine::kKeyDpadUp:
            rotation();
            break;
        case engine::kKeySpace:
            hardDrop();
            break;
        default:
            break;
    }
}

void ElsfkGamesScence::keyReleased(int code) {
    switch (code) {
        case engine::kKeyDpadLeft:
            moveTouch(1, engine::TouchPhase::Ended);
            break;
        case engine::kKeyDpadRight:
            moveTouch(2, engine::TouchPhase::Ended);
            break;
        case engine::kKeyDpadDown:
            downTouch(engine::TouchPhase::Ended);
            break;
        case engine::kKeyBack:
            backKey();
            break;
        default:
            break;
    }
}

void ElsfkGamesScence::onBack(const std::string& popup, std::function<void()> close) {
    backActions_[popup] = std::move(close);
}

void ElsfkGamesScence::backKey() {
    if (winPending()) return;  // the won level is counted first
    if (auto* notice = dynamic_cast<ElsfkFinishTipsLayer*>(getChildByName("ElsfkFinishTipsLayer"))) {
        notice->ok();
        return;
    }
    engine::Node* top = nullptr;  // the last added of the highest popups
    for (const auto& child : getChildren())
        if (backActions_.count(child->getName()) &&
            (!top || child->getLocalZOrder() >= top->getLocalZOrder()))
            top = child.get();
    if (top) {
        auto close = backActions_[top->getName()];  // a copy: closing forgets the popup's action
        close();
        return;
    }
    for (const char* name : {"Panel_2", "Panel_3"}) {
        if (engine::Node* panel = seek(layout_, name); panel && panel->isVisible()) {
            closeRules(panel);
            return;
        }
    }
    if (gameOver_)
        selectGameType == kModeLevel ? toLevelMap() : toHall();
    else if (!dialogOpen())
        back();
}

bool ElsfkGamesScence::winPending() const {
    return selectGameType == kModeLevel && isWin && !resultShown_;
}

bool ElsfkGamesScence::dialogOpen() const {
    static constexpr const char* kPopups[] = {"pause_dialog",     "step_offer", "undo_offer",
                                              "continue_confirm", "over_popup", "classic_result",
                                              "level_fail",       "level_win",  "ElsfkFinishTipsLayer"};
    for (const char* name : kPopups)
        if (getChildByName(name)) return true;
    for (const char* panel : {"Panel_2", "Panel_3"})
        if (engine::Node* node = seek(layout_, panel); node && node->isVisible()) return true;
    return stage().isPaused();
}

// ---- previews ---------------------------------------------------------------------------------

void ElsfkGamesScence::onNextBlock(int* types) {
    ++pieces_;
    if (selectGameType == kModeLevel && !isWin) setStepNum();
    if (!board_) return;
    const int* rows = board_->getRows();
    auto shift = [](ElsfkTetromino* piece) {
        const int shapeRows = piece->getTetrominoSize().first;
        return (100 - 25.0f * shapeRows) / 2;
    };
    if (firstPreview_) {
        firstPreview_ = false;
        for (int i = 0; i < 3; ++i) {
            ElsfkTetromino* piece = ElsfkTetromino::create(types[i], kCell, rows, this, false);
            previews_[i] = piece;
            if (!piece) continue;
            piece->getContainer()->setScale(kPreviewScale);
            if (i == 0) {
                engine::Vec2 at = previewPosition(selectGameType, types[0], true);
                piece->getContainer()->setPosition(at.x, at.y + shift(piece) - 50);
            } else {
                piece->getContainer()->setPositionX(1000);
            }
        }
        return;
    }
    ElsfkTetromino::destory(&previews_[0]);
    if (board_->keptComingTypes()) {
        // The type that just came in comes once more, so the next piece is a fresh one of it, not the
        // one after: it takes the first preview place, and the colour it shows moves to the queue's
        // place after the falling piece's, so that it falls in that colour.
        ElsfkTetromino* again = ElsfkTetromino::create(types[0], kCell, rows, this, false);
        previews_[0] = again;
        if (g_array.size() >= 2) {
            const size_t shown = g_array.size() >= 4 ? 3 : g_array.size() - 1;  // the entry it drew from
            std::rotate(g_array.begin() + 1, g_array.begin() + shown, g_array.begin() + shown + 1);
        }
        if (again) {
            again->getContainer()->setScale(kPreviewScale);
            const engine::Vec2 at = previewPosition(selectGameType, types[0], false);
            again->getContainer()->setPosition(at.x, at.y);
        }
        return;
    }
    previews_[0] = previews_[1];
    previews_[1] = previews_[2];
    previews_[2] = nullptr;
    if (ElsfkTetromino* next = previews_[0]) {
        engine::Vec2 at = previewPosition(selectGameType, next->getType(), false);
        next->getContainer()->stopAllActions();
        next->getContainer()->runAction(engine::sequence({engine::moveTo(0.05f, at), engine::show()}));
    }
    if (ElsfkTetromino* after = previews_[1]) {
        after->getContainer()->setVisible(false);
        after->getContainer()->runAction(engine::moveTo(0.3f, {495, 1000}));
    }
    ElsfkTetromino* last = ElsfkTetromino::create(types[2], kCell, rows, this, false);
    previews_[2] = last;
    if (last) {
        engine::Node* container = last->getContainer();
        container->setScale(kPreviewScale);
        container->setPosition(0, -200 + shift(last) + 25);
        container->setVisible(false);
        container->runAction(engine::sequence({engine::delay(0.3f), engine::show()}));
    }
}

void ElsfkGamesScence::showNextPiece(bool shown) {
    if (previews_[0]) previews_[0]->getContainer()->setVisible(shown);
}

// ---- score and speed --------------------------------------------------------------------------

void ElsfkGamesScence::addNum(int lines) {
    score_ += pointsForLines(lines);
    switch (selectGameType) {
        case kModeClassic: {
            setFittedText(layout_, "NowP", std::to_string(score_));
            const int speed = addSpeed(score_);
            if (speed > shownSpeed_) SpeedNoice();
            shownSpeed_ = speed;
            setFittedText(layout_, "speed", std::to_string(speed));
            break;
        }
        case kModeLevel:
            levelScore_ = score_;
            setText(layout_, "totalNum", std::to_string(levelScore_));
            setProgressBar(star3_ > 0 ? 100.0f * levelScore_ / star3_ : 100.0f);
            setStartVi(levelScore_);
            break;
        case kModeEndgame:
            setFittedText(layout_, "NowP", std::to_string(endgamePoints()));
            break;
        default:
            setFittedText(layout_, "NowP", std::to_string(score_));
            break;
    }
}

int ElsfkGamesScence::addSpeed(int points) {
    const SpeedStep step = speedForPoints(points);
    if (step.changesInterval) {
        baseInterval_ = step.interval;
        setBoardInterval(step.interval);
    }
    return step.level;
}

void ElsfkGamesScence::SpeedNoice() {
    auto* notice = seek(layout_, "speedSprite");
    if (!notice || !board_) return;
    board_->pasueDrop();
    notice->stopAllActions();
    notice->setVisible(true);
    notice->setOpacity(255);
    notice->setPositionX(40);
    playEffect("music/speed.mp3");
    notice->runAction(
        engine::sequence({engine::easeOut(engine::moveTo(0.5f, {200, 780}), 0.5f), engine::fadeOut(0.5f),
                          engine::callFunc([this] { continueDrop(); })}));
}

void ElsfkGamesScence::onAddScore(int lines) {
    if (lines <= 0) return;
    totalLines_ += lines;
    switch (selectGameType) {
        case kModeLevel: {
            addNum(lines);
            const int done = lineTask_ ? totalLines_ : NowSpecicalBlocks;
            setText(layout_, "NowDele", std::to_string(done));
            if (done >= target_ && !gameOver_) {
                isWin = true;
                onGameOver();
            }
            break;
        }
        case kModeClassic:
            addNum(lines);
            setFittedText(layout_, "deleteNum", std::to_string(totalLines_));
            setBoardInterval(0.5f);
            break;
        case kModeEndgame: {
            addNum(lines);
            const int need = ElsfkDefine::getInstance()->CanJuNeddScoreByLevel(canju_level);
            engine::Node* big = seek(layout_, "com_aim1");
            engine::Node* mark = seek(layout_, "com_aim");
            if (endgamePoints() >= need && !aimShown_ && big && mark) {
                aimShown_ = true;  // the aim is reached once
                big->setVisible(true);
                big->runAction(engine::sequence(
                    {engine::spawn({engine::scaleTo(1.0f, 0.5f), engine::moveTo(1.0f, mark->getPosition())}),
                     engine::hide(), engine::callFunc([mark] { mark->setVisible(true); })}));
            }
            break;
        }
        default:
            addNum(lines);
            if (score_ >= getLoading(manda_whGame)) gameOverNode(OverCase::TimedWon);
            break;
    }
}

// ---- level mode -------------------------------------------------------------------------------

void ElsfkGamesScence::setStepNum() {
    switch (steps_.charge()) {
        case StepBudget::Charge::Ok:
            setText(layout_, "stepNum", std::to_string(steps_.shown()));
            break;
        case StepBudget::Charge::Offer:
            setText(layout_, "stepNum", "0");
            addPlayerStep();
            break;
        case StepBudget::Charge::End:
            setText(layout_, "stepNum", "0");
            onGameOver();
            break;
    }
}

void ElsfkGamesScence::setStartPo() {
    auto* bar = seek(layout_, "ProgressBar");
    if (!bar || star3_ <= 0) return;
    const engine::Rect box = bar->getBoundingBox();
    const float w = box.size.width, x = bar->getPositionX();
    for (const char* name : {"xing", "Lxing"})
        if (auto* mark = seek(layout_, name)) mark->setPositionX(x - w / 2 + w * star1_ / star3_);
    for (const char* name : {"xing1", "Lxing1"})
        if (auto* mark = seek(layout_, name)) mark->setPositionX(x - w / 2 + w * star2_ / star3_);
}

void ElsfkGamesScence::setStartVi(int score) {
    // Marks once lit stay lit.
    if (score >= star1_) setShown(layout_, "Lxing", true);
    if (score >= star2_) setShown(layout_, "Lxing1", true);
    if (score >= star3_) setShown(layout_, "Lxing2", true);
}

void ElsfkGamesScence::setProgressBar(float percent) {
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(seek(layout_, "ProgressBar"))) bar->setPercent(percent);
}

void ElsfkGamesScence::calculateNums() {
    if (board_) board_->pasueDrop();
    bonusSteps_ = steps_.shown();
    bonusCounter_ = 0;
    if (bonusSteps_ < 1) {
        isVictory();
        return;
    }
    bonusExtra_ = 50 * bonusSteps_ + 10;
    runAction(engine::sequence({engine::delay(0.8f), engine::callFunc([this] { bonusTime(); }),
                                engine::delay(1.2f), engine::callFunc([this] { playSchedule(); }),
                                engine::delay((bonusSteps_ + 1) * 0.3f),
                                engine::callFunc([this] { isVictory(); })}));
}

void ElsfkGamesScence::bonusTime() {
    if (auto* banner = seek(layout_, "bonusTime")) {
        banner->setVisible(true);
        banner->setScale(0);
        banner->runAction(engine::scaleTo(0.7f, 1.0f));
    }
    playEffect("music/bonusTime.mp3");
}

void ElsfkGamesScence::playSchedule() {
    if (auto* banner = seek(layout_, "bonusTime")) banner->removeFromParent();
    schedule([this](float dt) { NumUpdateF(dt); }, 0.3f, "NumUpdateF1");
}

void ElsfkGamesScence::NumUpdateF(float) {
    if (bonusCounter_ < bonusSteps_) {
        ++bonusCounter_;
        levelScore_ += 50;
        setText(layout_, "totalNum", std::to_string(levelScore_));
        setText(layout_, "stepNum", std::to_string(std::max(0, bonusSteps_ - bonusCounter_)));
        const int shown = levelScore_ + bonusExtra_ / bonusSteps_;
        setProgressBar(star3_ > 0 ? 100.0f * shown / star3_ : 100.0f);
        setStartVi(shown);
        ElsfkEffect::getInstance()->gameSuc(this);
        playEffect("music/addNum.mp3");
    }
    if (bonusCounter_ >= bonusSteps_) unschedule("NumUpdateF1");
}

void ElsfkGamesScence::isVictory() {
    if (levelScore_ < star1_) {
        isWin = false;
        gameOverFail();
    } else {
        gameOverSucc();
    }
}

// ---- endgame and timed modes ------------------------------------------------------------------

void ElsfkGamesScence::updataTime(float) {
    if (timeLeft_ > 0) --timeLeft_;
    setText(layout_, "time", std::to_string(timeLeft_));
    if (timeLeft_ > 0) return;
    unschedule("updataTime");
    // Time is up: nothing falls while the verdict is made.
    releaseControls();
    if (board_) board_->pasueDrop();
    if (selectGameType == kModeEndgame) {
        extraTime();
    } else if (reviveNum <= 0) {
        gameOverNode(OverCase::TimedLost);
    } else {
        --reviveNum;
        reviveLayer();
    }
}

void ElsfkGamesScence::extraTime() {
    const int bonus = endgameTimeBonus(parsentMaxRow);
    if (bonus > 0) playEffect("music/bonus_time.mp3");
    setText(layout_, "extra_num", std::to_string(bonus));
    auto verdict = [this, bonus] {
        timeBonus_ += bonus;
        setFittedText(layout_, "NowP", std::to_string(endgamePoints()));
        if (endgamePoints() >= ElsfkDefine::getInstance()->CanJuNeddScoreByLevel(canju_level)) {
            gameOverNode(OverCase::EndgameWon);
        } else if (reviveNum < 1) {
            gameOverNode(OverCase::EndgameLost);
        } else {
            --reviveNum;
            reviveLayer();
        }
    };
    engine::Node* extra = seek(layout_, "extra");
    engine::Node* aim = seek(layout_, "com_aim");
    if (!extra || !aim) {
        verdict();
        return;
    }
    const engine::Vec2 home = extra->getPosition();
    extra->setVisible(true);
    extra->setScale(1);
    extra->runAction(engine::sequence(
        {engine::scaleTo(0.8f, 1.1f),
         engine::spawn({engine::scaleTo(1.5f, 0.3f), engine::moveTo(1.5f, aim->getPosition())}),
         engine::hide(), engine::callFunc([extra, home] { extra->setPosition(home); }),
         engine::callFunc(verdict)}));
}

void ElsfkGamesScence::updataMandaTime(float) {
    --countdown_;
    if (!countdownPhase_) {
        setText(layout_, "count_num", std::to_string(std::max(0, countdown_)));
        if (countdown_ > 0) return;
        countdownPhase_ = true;
        setShown(layout_, "daojishi", false);
        for (const char* name : {"xian", "mubu", "kaishi"}) setShown(layout_, name, true);
        countdown_ = 3;
        setText(layout_, "count_num_1", std::to_string(countdown_));
        return;
    }
    setText(layout_, "count_num_1", std::to_string(std::max(0, countdown_)));
    if (countdown_ > 0) return;
    unschedule("updataMandaTime");
    setShown(layout_, "Panel_1", false);
    setShown(layout_, "kaishi", false);
    preparing_ = false;
    setBoardInterval(1.0f);
    if (board_) board_->restartGravity();  // the piece and the clock start together
    schedule([this](float dt) { updataTime(dt); }, 1.0f, "updataTime");
}

void ElsfkGamesScence::setCunDanData() {
    store().setInt("canju_level", canju_level);
    store().flush();
    store().setInt("canju_score", endgamePoints());
    store().flush();
    store().setBool("canju_cundan", true);
    store().flush();
}

// ---- undo -------------------------------------------------------------------------------------

void ElsfkGamesScence::undoLastLock() {
    if (!board_) return;
    board_->deleBlack();
    isFH = true;
    isClear = true;
    stage().events().dispatchCustom(ElsfkBackgroundBoard::kUndoEvent);
}

void ElsfkGamesScence::backStepF() {
    if (!controlsLive()) return;  // the undo is a move like any other
    const int props = readStored(kStoredUndoProps);
    if (props > 0) {
        undoLastLock();
        store().setInt("fhdj", props - 1);
        store().flush();
        showProps(std::to_string(props - 1));
        return;
    }
    if (board_) board_->pasueDrop();
    engine::Node* offer = addPopup("newPopup/backNode.csb", "undo_offer", kCsbScale, 50);
    if (!offer) {
        continueDrop();
        return;
    }
    onClick(offer, "lingqu", [this] {
        app::xGetInsert(1);
        closePopup("undo_offer");
        addBack();
    });
    auto close = [this] {
        closePopup("undo_offer");
        continueDrop();
        playing_ = true;
    };
    onClick(offer, "close", close);
    onBack("undo_offer", close);
}

// ---- game end ---------------------------------------------------------------------------------

void ElsfkGamesScence::onGameOver() {
    if (gameOver_) return;  // the board, a task, an offer and the step count may all ask
    app::xGetInsert(1);
    gameOver_ = true;
    releaseControls();
    updateMusic();
    switch (selectGameType) {
        case kModeClassic: {
            playing_ = false;
            if (board_) {
                board_->stopAllActions();
                board_->pasueDrop();
            }
            if (resultShown_) return;
            resultShown_ = true;
            engine::Node* result = addPopup("gameOverSucc/gameOverSucc.ExportJson", "classic_result", 1, 30);
            if (!result) return;
            const int best = readStored(kStoredClassicBest);
            setText(result, "now_pint", std::to_string(score_));
            setText(result, "history_pint", storedNumber(kStoredClassicBest, "0"));
            const bool record = best < score_;
            setShown(result, "new", record);
            setShown(result, "noNew", !record);
            if (record) {
                store().setInt(kStoredClassicBest.key, std::min(score_, kStoredClassicBest.hi));
                store().flush();
            }
            playEffect(record ? "music/victory.mp3" : "music/fail.mp3");
            stopEffectsLater(5.5f);
            onClick(result, "rect", [this] { restartInPlace(); });
            onClick(result, "next", [this] { newGame(); });
            onClick(result, "back", [this] { toHall(); });
            break;
        }
        case kModeLevel:
            if (board_) board_->pasueDrop();
            if (isWin)
                calculateNums();
            else
                gameOverFail();
            break;
        case kModeEndgame:
            gameOverNode(OverCase::EndgameLost);
            break;
        default:
            gameOverNode(OverCase::TimedLost);
            break;
    }
}

void ElsfkGamesScence::stopEffectsLater(float seconds) {
    scheduleOnce([this](float) { setBJMusic(); }, seconds, "stopEffects");
}

void ElsfkGamesScence::updateMusic() {
    // Through the app's audio gate: the app's own music switch silences the track too, and the app
    // holds it while in the background.
    static constexpr const char* kTrack = "music/bj.mp3";
    auto* audio = app::BriskoAudio::getInstance();
    if (!board_ || gameOver_ || !g_isSetMusic || !isRunning()) {
        if (music_ != Music::Off) audio->stopBackgroundMusic();
        music_ = Music::Off;
    } else if (dialogOpen()) {
        if (music_ == Music::Playing) audio->pauseBackgroundMusic(), music_ = Music::Held;
    } else if (music_ != Music::Playing) {
        if (music_ == Music::Held)
            audio->resumeBackgroundMusic();
        else
            audio->playBackgroundMusic(kTrack, true);
        music_ = Music::Playing;
    }
    app::holdMusic(this, music_ == Music::Held);  // a dialog's pause outlasts a trip to the background
}

void ElsfkGamesScence::setBJMusic() {
    if (g_isSetMusic) engine::audio().stopAllEffects();
}

}  // namespace blocks
