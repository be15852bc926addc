/*
 * Runs one falling blocks game in the mode given by selectGameType, from building its screen to
 * leaving for the next scene. build() is the single start, used by init() and by a restart in
 * place; it wires the board's three callbacks and then startGame() sets the board going. Cleared
 * rows come in through onAddScore(), which adds them to tally_, updates score and speed, and asks
 * clearVerdict() whether the mode's goal is met. A finished game passes through onGameOver() or
 * gameOverNode(), which let only the first of several endings count. The ways out resume the stage
 * first, since dialogs and results pause it.
 */
#include "blocks/elsfk_games_scence.h"

#include <algorithm>

#include "app/brisko_audio.h"
#include "app/host_bridge.h"
#include "app/pause_flag.h"
#include "app/screen_kit.h"
#include "blocks/elsfk_background_board.h"
#include "blocks/elsfk_define.h"
#include "blocks/elsfk_globals.h"
#include "blocks/elsfk_hall_scene.h"
#include "blocks/elsfk_level.h"
#include "blocks/row_rules.h"
#include "blocks/screen_parts.h"
#include "engine/action/action.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"

namespace blocks {

namespace {
constexpr int kCell = 20;
// For the endgame and timed layout, which share one .csb file.
constexpr float kCsbScale = 0.75f;
// Seconds the first piece of a timed game waits before its first gravity step, which leaves time
// for the preparation.
constexpr float kPreparationInterval = 34.0f;

engine::Stage& stage() {
    return engine::Stage::instance();
}
engine::SettingsStore& store() {
    return engine::SettingsStore::instance();
}
}  // namespace

engine::Ptr<engine::Scene> ElsfkGamesScence::scene() {
    return engine::sceneHolding(create());
}

engine::Ptr<ElsfkGamesScence> ElsfkGamesScence::create() {
    return engine::makeNode<ElsfkGamesScence>();
}

// onExit() does the same, but a layer that was built and never entered the stage does not get that
// call.
ElsfkGamesScence::~ElsfkGamesScence() {
    previews_.clear();
    undo_.stopListening();
}

// The whole game is built here, before the layer is on stage. The keys are hooked up here and not
// in build(), so a restart in place does not hook them up twice.
bool ElsfkGamesScence::init() {
    if (!Layer::init()) return false;
    setName("ElsfkGamesScence");
    build();
    controls_.listenToKeys();
    return true;
}

void ElsfkGamesScence::onEnter() {
    Layer::onEnter();
    updateMusic();
}

// Stops the track if it was playing or held, gives back the hold on the app's audio, and lets go
// of what the undo and the previews keep.
void ElsfkGamesScence::onExit() {
    if (music_ != Music::Off) app::BriskoAudio::getInstance()->stopBackgroundMusic();
    music_ = Music::Off;
    app::holdMusic(this, false);
    // No later screen runs frozen or at the sped-up clock of a held move button.
    stage().resume();
    stage().setTimeScale(1.0f);
    undo_.stopListening();
    previews_.clear();
    Layer::onExit();
}

// Sets layout_ only on success; build() relies on it staying null to know that there is nothing to
// play on.
bool ElsfkGamesScence::addLayout(const char* path, float scale) {
    auto layout = engine::loadLayout(path);
    if (!layout) return false;
    if (scale != 1) layout->setScale(scale);
    addChild(layout);
    layout_ = layout;
    return true;
}

void ElsfkGamesScence::build() {
    // Every way into a game (restart, replay, next, a new game) starts it with its counters at zero.
    reset();
    parsentMaxRow = kRows;
    playing_ = false;
    gameOver_ = false;
    results_.reset();
    previews_.startOver();
    pieces_ = 0;
    tally_ = GameTally{};
    controls_.forget();
    clock_.reset();
    fallInterval_ = baseInterval_ = 1.0f;
    shownSpeed_ = 1;
    // After a restart in place both would point at children that removeAllChildren() took away, so
    // they are cleared before anything below can read them.
    layout_ = nullptr;
    board_ = nullptr;
    dialogs_.reset();
    app::showBannerWhileOnStage(this);  // again after a restart in place took every child away

    // Each mode's own part starts only when its layout has loaded.
    switch (selectGameType) {
        case kModeLevel:
            if (addLayout("TheGame/TheGame.ExportJson", 1)) levelMode_.start(layout_);
            break;
        case kModeEndgame:
            if (addLayout("elsNewGame/canjuNode.csb", kCsbScale)) clock_.startEndgame();
            break;
        case kModeTimed:
            if (addLayout("elsNewGame/canjuNode.csb", kCsbScale)) clock_.startTimed();
            break;
        default:
            // An unknown mode is written back as classic, so that every later switch on
            // selectGameType agrees with the layout shown.
            selectGameType = kModeClassic;
            addLayout("game/game.ExportJson", 1);
            setFittedText(layout_, "gaofen", storedNumber(kStoredClassicBest, "1"));
            setFittedText(layout_, "NowP", "0");
            break;
    }
    if (!layout_) return;  // nothing to play on; the back key still leaves
    undo_.showProps(layout_, storedNumber(kStoredUndoProps, "0"));

    // The colour queue starts empty in every game, as at the first one: the entries an earlier game
    // left would make the first pieces fall in other colours than their previews showed.
    g_array.clear();
    auto board = ElsfkBackgroundBoard::create(kCell);
    engine::Node* well = seek(layout_, "bj1");
    if (!board || !well) return;
    board->setName("board");
    board->setAnchorPoint({0, 0});
    board->setPosition(418, 0);
    // The board draws 10 × 20 cells of 20 units, which is 200 × 400; this stretches it to the 418
    // × 839 well. A cell becomes 41.8 wide and 41.95 high, so the two factors differ slightly.
    board->setScale(418.0f / 10 / kCell, 839.0f / 20 / kCell);
    board->setFallInterval(0.75f);
    // The callbacks are set before startGame(), because the first piece already reports through
    // them.
    board->linesClearedCallback = [this](int lines) { onAddScore(lines); };
    board->nextBlockCallback = [this](int* types) { onNextBlock(types); };
    board->gameOverCallback = [this] { onGameOver(); };
    well->addChild(board, -1);
    // Must also be set before startGame(): onNextBlock() gives no previews while board_ is null.
    board_ = board;

    if (selectGameType == kModeEndgame) addSpeed(1500);
    controls_.wireButtons(layout_);
    onClick(layout_, "stop", [this] { back(); });
    undo_.wire(layout_);
    startGame();
    // The first timed game ever shows its rules once. The game has been started by then, and the
    // panel pauses it; the flag is flushed at once so that the next game goes without.
    if (selectGameType == kModeTimed && !store().getBool("isMandaFrist", false)) {
        ruleClickBack(kModeTimed);
        store().setBool("isMandaFrist", true);
        store().flush();
    }
    if (isRunning()) updateMusic();  // built again in place; a new scene starts it when it enters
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

// Changes the current interval only. baseInterval_ is left alone, so it keeps the one addSpeed()
// chose.
void ElsfkGamesScence::setBoardInterval(float seconds) {
    fallInterval_ = seconds;
    if (board_) board_->setFallInterval(seconds);
}

void ElsfkGamesScence::continueDrop() {
    if (board_) board_->continueDrop();
}

void ElsfkGamesScence::resumePlay() {
    // The undo offer holds only the board, so a clock can run out under it as under the pause dialog.
    if (!clockRanOut()) continueDrop();
    playing_ = true;
}

// Puts back the flags that describe the current game. build() calls it first and the ways out call
// it again, so nothing carries over from one game to the next.
void ElsfkGamesScence::reset() {
    isFH = false;
    isWin = false;
    isClear = false;
    NowSpecicalBlocks = 0;
    isLongTounch = false;
}

// Lets go of the previews and the falling piece; the board node itself stays until its parent
// goes.
void ElsfkGamesScence::deleteMemory() {
    previews_.clear();
    if (board_) board_->delMemory();
    engine::logLine("###3");
}

void ElsfkGamesScence::playEffect(const char* path) const {
    if (g_isSetSound) engine::audio().playEffect(path, false);
}

// The mode is asked first, so that a zero on the clock means nothing in a mode that is not
// clocked.
bool ElsfkGamesScence::clockRanOut() const {
    return clockedMode(selectGameType) && clock_.left() == 0;
}

bool ElsfkGamesScence::controlsLive() const {
    if (!board_ || gameOver_ || clock_.preparing() || dialogOpen()) return false;
    return !clockRanOut();  // the time bonus and the verdict are under way
}

// The time between meeting a level's goal and its result popup. back() opens no pause dialog then.
bool ElsfkGamesScence::winPending() const {
    return selectGameType == kModeLevel && isWin && !results_.shown();
}

// Called by the board after each new piece. In level mode a piece costs a step, but not once the
// level is won. After an undo the board keeps its coming types, and the previews are told so.
void ElsfkGamesScence::onNextBlock(int* types) {
    ++pieces_;
    if (selectGameType == kModeLevel && !isWin) setStepNum();
    if (!board_) return;
    previews_.next(types, board_->getRows(), board_->keptComingTypes(), selectGameType, this);
}

// ---- score and speed --------------------------------------------------------------------------

void ElsfkGamesScence::addNum(int lines) {
    // The points are added before the mode's display is refreshed, because the speed and the texts
    // are worked out from the new total.
    tally_.score += pointsForLines(lines);
    switch (selectGameType) {
        case kModeClassic: {
            setFittedText(layout_, "NowP", std::to_string(tally_.score));
            const int speed = addSpeed(tally_.score);
            // Only a rise shows the notice: going from 1 to 2 shows it once, and further clears at
            // 2 do not.
            if (speed > shownSpeed_) SpeedNoice();
            shownSpeed_ = speed;
            setFittedText(layout_, "speed", std::to_string(speed));
            break;
        }
        case kModeLevel:
            tally_.levelScore = tally_.score;
            levelMode_.showScore(tally_.levelScore);
            break;
        default:
            setFittedText(layout_, "NowP", std::to_string(tally_.points(selectGameType)));
            break;
    }
}

// Returns the speed level for these points in every case, but touches the interval only when the
// step asks for it.
int ElsfkGamesScence::addSpeed(int points) {
    const SpeedStep step = speedForPoints(points);
    if (step.changesInterval) {
        baseInterval_ = step.interval;
        setBoardInterval(step.interval);
    }
    return step.level;
}

// Holds the board for the second the notice takes, half to slide and half to fade, and then lets
// it fall on.
void ElsfkGamesScence::SpeedNoice() {
    auto* notice = seek(layout_, "speedSprite");
    if (!notice || !board_) return;
    board_->pasueDrop();
    // An earlier notice may still be running; its own continueDrop() at the end would release the
    // board too soon. It also left the sprite moved and faded, hence the fresh opacity and
    // position.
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
    // The board reports every clear pass, including those that removed nothing.
    if (lines <= 0) return;
    // Counted before the verdicts below, which read tally_.
    tally_.totalLines += lines;
    addNum(lines);
    const LevelGoal& goal = levelMode_.goal();
    switch (selectGameType) {
        case kModeLevel:
            levelMode_.showTaskCount(tally_.totalLines, NowSpecicalBlocks);
            if (clearVerdict(kModeLevel, tally_, goal, NowSpecicalBlocks, 0) == ClearVerdict::LevelTaskDone &&
                !gameOver_) {
                // Set before onGameOver(), which then takes the winning path; without it the level
                // would end as failed.
                isWin = true;
                onGameOver();
            }
            break;
        case kModeClassic:
            setFittedText(layout_, "deleteNum", std::to_string(tally_.totalLines));
            setBoardInterval(0.5f);
            break;
        case kModeEndgame: {
            // Reaching the aim is only shown here; the endgame goes on.
            const int aim = ElsfkDefine::getInstance()->CanJuNeddScoreByLevel(canju_level);
            if (clearVerdict(kModeEndgame, tally_, goal, NowSpecicalBlocks, aim) == ClearVerdict::AimReached)
                clock_.showAimReached();
            break;
        }
        default:
            // A win goes straight to gameOverNode(), since onGameOver() treats the end of a timed
            // game as lost.
            if (clearVerdict(kModeTimed, tally_, goal, NowSpecicalBlocks, getLoading(manda_whGame)) ==
                ClearVerdict::TimedWon)
                gameOverNode(OverCase::TimedWon);
            break;
    }
}

// ---- game end ---------------------------------------------------------------------------------

void ElsfkGamesScence::onGameOver() {
    if (gameOver_) return;  // the board, a task, an offer and the step count may all ask
    app::xGetInsert(1);
    // Set before the branches, so that a second request arriving while one is handled returns at
    // the top.
    gameOver_ = true;
    releaseControls();
    // With gameOver_ set this stops the track.
    updateMusic();
    switch (selectGameType) {
        case kModeClassic:
            playing_ = false;
            if (board_) {
                // The gravity and lock delay sequences are removed, not merely held, so a later
                // resume cannot make the piece fall on.
                board_->stopAllActions();
                board_->pasueDrop();
            }
            results_.classicResult();
            break;
        case kModeLevel:
            if (board_) board_->pasueDrop();
            if (isWin)
                calculateNums();
            else
                gameOverFail();
            break;
        // Both clocked modes are lost when they end here.
        case kModeEndgame:
            gameOverNode(OverCase::EndgameLost);
            break;
        default:
            gameOverNode(OverCase::TimedLost);
            break;
    }
}

void ElsfkGamesScence::gameOverNode(OverCase overCase) {
    // The first caller claims the result and later ones leave before touching anything.
    if (!results_.claim()) return;  // a time-out and a full board racing each other end the game once
    // Set here too, because a timed win arrives without passing through onGameOver().
    gameOver_ = true;
    playing_ = false;
    releaseControls();
    // The stage stays paused under the result until leave() resumes it.
    stage().pause();
    unschedule("updataTime");
    results_.overPopup(overCase);
}

// Runs as a callback of this layer, so a restart in place cancels it with the others.
void ElsfkGamesScence::stopEffectsLater(float seconds) {
    scheduleOnce([this](float) { setBJMusic(); }, seconds, "stopEffects");
}

// Moves the track between Off, Playing and Held to fit the current state, and can be called at any
// time, as a call that finds nothing changed leaves the track alone.
void ElsfkGamesScence::updateMusic() {
    // Through the app's audio gate: the app's own music switch silences the track too, and the app
    // holds it while in the background.
    static constexpr const char* kTrack = "music/bj.mp3";
    auto* audio = app::BriskoAudio::getInstance();
    // These reasons win over an open dialog: the track is stopped and will start from the
    // beginning next time.
    if (!board_ || gameOver_ || !g_isSetMusic || !isRunning()) {
        if (music_ != Music::Off) audio->stopBackgroundMusic();
        music_ = Music::Off;
    } else if (dialogOpen()) {
        // Only a playing track is held. One that is Off stays Off until the dialog has closed.
        if (music_ == Music::Playing) audio->pauseBackgroundMusic(), music_ = Music::Held;
    } else if (music_ != Music::Playing) {
        // A held track goes on from where it was paused.
        if (music_ == Music::Held)
            audio->resumeBackgroundMusic();
        else
            audio->playBackgroundMusic(kTrack, true);
        music_ = Music::Playing;
    }
    app::holdMusic(this, music_ == Music::Held);  // a dialog's pause outlasts a trip to the background
}

// Stops the sound effects and does not touch the track, which is left to updateMusic().
void ElsfkGamesScence::setBJMusic() {
    if (g_isSetMusic) engine::audio().stopAllEffects();
}

// ---- ways out ---------------------------------------------------------------------------------

void ElsfkGamesScence::leaveFromPause() {
    // The scene lets go of this layer before the last lines have run.
    engine::Ptr<ElsfkGamesScence> keep(this);  // removed from its parent below, still running here
    stage().resume();
    NowSpecicalBlocks = 0;
    deleteMemory();
    store().flush();
    undo_.stopListening();
    // Rows of a level-mode game do not count towards the best; in the other modes only a higher
    // total is written, so 30 rows against a stored 30 change nothing.
    if (selectGameType != kModeLevel && tally_.totalLines > readStored(kStoredBestLines)) {
        store().setInt(kStoredBestLines.key, std::min(tally_.totalLines, kStoredBestLines.hi));
        store().flush();
    }
    const bool toMap = selectGameType == kModeLevel;
    removeFromParent();
    reset();
    stage().replaceScene(toMap ? ElsfkLevel::createScene() : ElsfkHallScene::create());
    app::xGetNative();
}

// Plays the same mode again in a new scene, unlike restartInPlace(), which keeps this layer.
void ElsfkGamesScence::replayFromPause() {
    stage().resume();
    deleteMemory();
    undo_.stopListening();
    stage().replaceScene(scene());
}

// The argument is built before this body runs, so a next game has already started its board when
// the old one is closed down here.
void ElsfkGamesScence::leave(engine::Ptr<engine::Scene> next) {
    stage().resume();
    setBJMusic();
    reset();
    stage().replaceScene(next);
    undo_.stopListening();
}

void ElsfkGamesScence::newGame() {
    leave(scene());
}

void ElsfkGamesScence::toHall() {
    leave(ElsfkHallScene::create());
}

void ElsfkGamesScence::toLevelMap() {
    leave(ElsfkLevel::createScene());
}

// Clears away the old game in full before build() runs on the same layer; flags that only the
// game's end sets, such as isWin, must not reach the new one.
void ElsfkGamesScence::restartInPlace() {
    isWin = false;
    gameOver_ = false;
    setBJMusic();
    stage().resume();
    stage().setTimeScale(1.0f);
    previews_.clear();
    // Pending actions and callbacks are dropped before the nodes they work on, so none of them
    // fires into the new game.
    stopAllActions();
    unscheduleAllCallbacks();
    removeAllChildren();
    undo_.stopListening();
    reset();
    build();
}

}  // namespace blocks
