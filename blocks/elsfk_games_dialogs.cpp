// The dialogs and results of a falling blocks game, and every way out of it.

#include <algorithm>
#include <cstdlib>

#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "blocks/elsfk_background_board.h"
#include "blocks/elsfk_define.h"
#include "blocks/elsfk_finish_tips_layer.h"
#include "blocks/elsfk_games_scence.h"
#include "blocks/elsfk_globals.h"
#include "blocks/elsfk_hall_scene.h"
#include "blocks/elsfk_level.h"
#include "blocks/row_rules.h"
#include "blocks/screen_parts.h"
#include "engine/action/action.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/label.h"
#include "engine/node/menu.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"

namespace blocks {

namespace {
// Scale for the .csb popups here; the .ExportJson ones are added at 1.
constexpr float kCsbScale = 0.75f;
// The revive offer and the endgame or timed result share this name, so gameOverNode() closes the
// first before it adds the second.
constexpr const char* kOverPopup = "over_popup";
constexpr const char* kPausePopup = "pause_dialog";

engine::Stage& stage() {
    return engine::Stage::instance();
}
engine::SettingsStore& store() {
    return engine::SettingsStore::instance();
}
}  // namespace

// Puts a popup on this layer and makes it modal by swallowing touches. updateMusic() comes after
// addChild() so that it sees the new popup. Gives null when the layout does not load; by then the
// held controls are already released but nothing else has changed, so a caller that paused the
// stage or the board must set it going again itself.
engine::Node* ElsfkGamesScence::addPopup(const std::string& path, const std::string& name, float scale,
                                         int z) {
    releaseControls();  // a key or button held when the popup came is let go
    auto popup = engine::loadLayout(path);
    if (!popup) return nullptr;
    popup->setName(name);
    popup->setScale(scale);
    addChild(popup, z);
    app::swallowAllTouches(popup);
    updateMusic();
    return popup;
}

// Takes away the popup's back-key action together with its node, so the key cannot run an action
// of a closed popup. With no popup of that name only the music is brought up to date.
void ElsfkGamesScence::closePopup(const std::string& name) {
    backActions_.erase(name);
    if (engine::Node* popup = getChildByName(name)) popup->removeFromParent();
    updateMusic();
}

// ---- pause dialog -----------------------------------------------------------------------------

void ElsfkGamesScence::back() {
    // One pause dialog at a time, and none between a level's win and its result.
    if (getChildByName(kPausePopup) || winPending()) return;
    stage().pause();
    engine::Node* dialog = addPopup("Elsfk_isContinue/isContinue.ExportJson", kPausePopup, 1, 20);
    if (board_) board_->pasueDrop();
    // Without the dialog there is no button to resume with, so the stage and the board go on at
    // once.
    if (!dialog) {
        stage().resume();
        continueDrop();
        return;
    }
    auto label = engine::TextLabel::create("请选择你的操作~", "", 30);
    label->setColor({30, 144, 255});
    label->setPosition(283, 587);
    dialog->addChild(label);
    // Shared by the "no" button and the back key. The stage runs again in every case, the board
    // only under the condition below.
    auto resume = [this] {
        stage().resume();
        closePopup(kPausePopup);
        // Once the clock of a timed game has run out, nothing falls while its verdict is made.
        const bool clockOut =
            (selectGameType == kModeEndgame || selectGameType == kModeTimed) && timeLeft_ == 0;
        // The board was held apart from the stage by pasueDrop(), so with timeLeft_ at 0 the stage
        // can go on to the verdict while the piece stays where it is.
        if (!clockOut) continueDrop();
        playing_ = true;
    };
    onClick(dialog, "no", resume);
    // Replay makes a whole new scene; the stage is resumed first because back() paused it.
    onClick(dialog, "rect", [this] {
        stage().resume();
        deleteMemory();
        removeUndoListener();
        stage().replaceScene(scene());
    });
    onClick(dialog, "back", [this] { leaveFromPause(); });
    onBack(kPausePopup, resume);  // back closes the dialog, as its "no" does
}

// Leaves without a result, to the level map in level mode and to the hall in the others. The
// settings are flushed before the row total is compared with the stored best.
void ElsfkGamesScence::leaveFromPause() {
    engine::Ptr<ElsfkGamesScence> keep(this);  // removed from its parent below, still running here
    stage().resume();
    NowSpecicalBlocks = 0;
    deleteMemory();
    store().flush();
    removeUndoListener();
    // The row total is kept only outside level mode and only as a new best: with 40 stored, 55
    // rows are written (no higher than the upper bound hi), while 40 rows write nothing.
    if (selectGameType != kModeLevel && totalLines_ > readStored(kStoredBestLines)) {
        store().setInt(kStoredBestLines.key, std::min(totalLines_, kStoredBestLines.hi));
        store().flush();
    }
    const bool toMap = selectGameType == kModeLevel;
    removeFromParent();
    reset();
    stage().replaceScene(toMap ? ElsfkLevel::createScene() : ElsfkHallScene::create());
    app::xGetNative();
}

// ---- rules panels -----------------------------------------------------------------------------

void ElsfkGamesScence::ruleClickBack(int mode) {
    // Shows a rules panel that is already part of the layout: Panel_2 for endgame, Panel_3 for any
    // other mode. Its nodes carry the mode's prefix, so the endgame button is "canju_continue" and
    // the timed one "manda_continue".
    const bool endgame = mode == kModeEndgame;
    engine::Node* panel = seek(layout_, endgame ? "Panel_2" : "Panel_3");
    if (!panel) return;
    releaseControls();
    // Both buttons undo this pause: closeRules() resumes the stage itself and toHall() does it
    // through leave().
    stage().pause();
    panel->setVisible(true);
    showNextPiece(false);  // the preview is drawn above the layout and would show through the panel
    if (auto* widget = dynamic_cast<engine::Widget*>(panel))
        widget->setTouchEnabled(true);  // blocks the game
    // Read again from the store before the toggle is made, because addRulesToggle() takes its
    // starting picture from g_isSetMusic.
    g_isSetMusic = readStored(kStoredMusic) > 0;
    updateMusic();
    const std::string prefix = endgame ? "canju" : "manda";
    addRulesToggle(panel, prefix + "_music");
    onClick(panel, prefix + "_continue", [this, panel] { closeRules(panel); });
    onClick(panel, prefix + "_back", [this] { toHall(); });
}

// Hides the panel rather than removing it, so ruleClickBack() can find and show it again.
void ElsfkGamesScence::closeRules(engine::Node* panel) {
    stage().resume();
    panel->setVisible(false);
    showNextPiece(true);
    updateMusic();
}

// Puts a music switch where the placeholder stands. The menu sits at (0, 0) in the placeholder's
// own parent, so the placeholder's position can be copied to the toggle as it is.
void ElsfkGamesScence::addRulesToggle(engine::Node* panel, const std::string& placeholder) {
    engine::Node* place = seek(panel, placeholder);
    if (!place || !place->getParent()) return;
    const std::string menuName = placeholder + "_menu";
    place->getParent()->removeChildByName(menuName);  // opened again: one toggle, not a pile
    auto on = engine::ImageItem::create("elsNewGame/pop/music.png", "");
    auto off = engine::ImageItem::create("elsNewGame/pop/mucis.png", "");
    // Index 0 is the "on" picture and 1 the "off" one, in the order of the list. The choice is
    // stored as 1 or 0 and flushed at once, then applied to the track.
    auto toggle = engine::ToggleItem::create({on, off}, [this](engine::Node* sender) {
        auto* item = dynamic_cast<engine::ToggleItem*>(sender);
        if (!item) return;
        g_isSetMusic = item->getSelectedIndex() == 0;
        store().setInt("setmusic", g_isSetMusic ? 1 : 0);
        store().flush();
        updateMusic();
    });
    if (!toggle) return;
    toggle->setName(placeholder + "_toggle");
    toggle->setSelectedIndex(g_isSetMusic ? 0 : 1);
    toggle->setPosition(place->getPosition());
    auto menu = engine::Menu::create({toggle});
    menu->setName(menuName);
    menu->setPosition(0, 0);
    place->getParent()->addChild(menu, 5);
}

// ---- offers -----------------------------------------------------------------------------------

void ElsfkGamesScence::addPlayerStep() {
    // Offers eight more steps. Refusing, the back key and a layout that does not load all end the
    // game as lost, so the board held here is either resumed or finished.
    if (board_) board_->pasueDrop();
    engine::Node* offer = addPopup("newPopup/stepNode.csb", "step_offer", kCsbScale, 1000);
    if (!offer) {
        // onGameOver() chooses between the win and the failure by isWin, so it must be false
        // before the call.
        isWin = false;
        onGameOver();
        return;
    }
    onClick(offer, "lingqu", [this] {
        app::xGetInsert(1);
        closePopup("step_offer");
        // The grant comes before setStepNum(), which charges the current piece and so needs the
        // new steps in place.
        steps_.grant(8);
        setText(layout_, "stepNum", "8");
        setStepNum();  // the piece already on its way costs its step
        continueDrop();
        playing_ = true;
    });
    auto refuse = [this] {
        closePopup("step_offer");
        isWin = false;
        onGameOver();
    };
    onClick(offer, "close", refuse);
    onBack("step_offer", refuse);
}

// Asks for a tap before an undo is carried out. The button and the back key do the same thing, so
// the popup has no way to decline.
void ElsfkGamesScence::addBack() {
    engine::Node* confirm = addPopup("newPopup/continueNode.csb", "continue_confirm", kCsbScale, 50);
    if (!confirm) {
        continueDrop();
        return;
    }
    // The undo is done before the board runs again, so no gravity step falls between the old field
    // and the restored one.
    auto go = [this] {
        undoLastLock();
        closePopup("continue_confirm");
        continueDrop();
        playing_ = true;
    };
    onClick(confirm, "continue", go);
    onBack("continue_confirm", go);  // the video was watched: its reward is not lost
}

// Offers more time for watching a video. The stage stays paused through the offer and, if it is
// taken, through the confirmation that follows; addContinue() is what resumes it.
void ElsfkGamesScence::reviveLayer() {
    stage().pause();
    engine::Node* popup = addPopup("elsPopup/overNode.csb", kOverPopup, kCsbScale, 20);
    if (!popup) {
        stage().resume();
        onGameOver();
        return;
    }
    // The same layout file holds the result layers that gameOverNode() uses, so the layer wanted
    // is switched on by name.
    setShown(popup, "reviveLayer", true);
    onClick(popup, "revive", [this] {
        app::xGetInsert(1);
        engine::logLine("视频");
        closePopup(kOverPopup);
        addContinue();
    });
    // The stage is resumed before the game ends; in endgame and timed modes gameOverNode() pauses
    // it again for the result.
    auto refuse = [this] {
        stage().resume();
        closePopup(kOverPopup);
        engine::logLine("back");
        onGameOver();
    };
    onClick(popup, "revive_back", refuse);
    onBack(kOverPopup, refuse);
}

// Adds time and restarts the countdown: 30 seconds in endgame, 300 in the other case. A timed game
// with 0 left goes on with 300.
void ElsfkGamesScence::addContinue() {
    engine::Node* confirm = addPopup("newPopup/continueNode.csb", "continue_confirm", kCsbScale, 50);
    auto go = [this] {
        stage().resume();
        timeLeft_ += selectGameType == kModeEndgame ? 30 : 300;
        setText(layout_, "time", std::to_string(timeLeft_));
        // Ticks once a second under the key that gameOverNode() uses to stop the countdown.
        schedule([this](float dt) { updataTime(dt); }, 1.0f, "updataTime");
        closePopup("continue_confirm");
        continueDrop();
    };
    // With no confirmation to tap, the time is given straight away; otherwise the stage would stay
    // paused from reviveLayer().
    if (!confirm) {
        go();
        return;
    }
    onClick(confirm, "continue", go);
    onBack("continue_confirm", go);  // the video was watched: its reward is not lost
}

// ---- results ----------------------------------------------------------------------------------

void ElsfkGamesScence::gameOverNode(OverCase overCase) {
    if (resultShown_) return;  // a time-out and a full board racing each other end the game once
    resultShown_ = true;
    gameOver_ = true;
    playing_ = false;
    releaseControls();
    stage().pause();
    unschedule("updataTime");
    // A revive offer may still be open under the same name.
    closePopup(kOverPopup);
    engine::Node* popup = addPopup("elsPopup/overNode.csb", kOverPopup, kCsbScale, 20);
    ElsfkDefine* define = ElsfkDefine::getInstance();
    const std::string points = std::to_string(selectGameType == kModeEndgame ? endgamePoints() : score_);
    std::string layer, aim, scoreLabel, again, leave;
    switch (overCase) {
        case OverCase::EndgameWon: {
            // The level just won is kept for its aim, since canju_level moves on: after winning
            // level 5 the popup shows the aim of 5 while canju_level is 6.
            const int won = canju_level;
            ++canju_level;
            // Winning level 20 makes canju_level 21, which is past kEndgameLevels, so there is
            // nothing left to continue.
            if (canju_level > kEndgameLevels) {
                // The last endgame level is won: the run is complete and is not kept.
                store().setBool("canju_cundan", false);
                store().flush();
                setText(popup, "win_title", "残局全部通关!");
                if (engine::Node* next = seek(popup, "win_next"))
                    if (auto* button = dynamic_cast<engine::Button*>(next)) button->setTitle("从头再来");
            } else {
                setCunDanData();
            }
            layer = "winLayer", aim = "win_aim", scoreLabel = "win_score", again = "win_next",
            leave = "win_back";
            setText(popup, aim, std::to_string(define->CanJuNeddScoreByLevel(won)));
            break;
        }
        case OverCase::EndgameLost:
            // A lost endgame run cannot be continued: its saved-game flag is cleared, and
            // reviveNum goes back to 2 for the next run.
            store().setBool("canju_cundan", false);
            store().flush();
            reviveNum = 2;
            layer = "overLayer", aim = "over_aim", scoreLabel = "over_score", again = "over_again",
            leave = "over__back";
            setText(popup, aim, std::to_string(define->CanJuNeddScoreByLevel(canju_level)));
            break;
        case OverCase::TimedWon:
        case OverCase::TimedLost: {
            // The level is drawn anew after a win and a loss alike. The aim shown below depends on
            // manda_whGame and not on the level drawn.
            manda_level = timedLevelFor(manda_whGame, freshDraw());
            const bool won = overCase == OverCase::TimedWon;
            // A win leaves reviveNum as it stands, so revives already used stay used in the next
            // timed game.
            if (!won) reviveNum = 2;
            layer = won ? "challeng" : "challengLose";
            aim = won ? "challeng_aim" : "lose_aim";
            scoreLabel = won ? "challeng_score" : "lose_score";
            again = won ? "challeng_next" : "lose_again";
            leave = won ? "challeng_back" : "lose_back";
            setText(popup, aim, std::to_string(getLoading(manda_whGame)));
            break;
        }
    }
    if (!popup) return;
    // The switch only chose the names; one piece of code then fills in whichever layer applies.
    // Win or loss, the first button starts a new scene and the second goes to the hall.
    setShown(popup, layer, true);
    setText(popup, scoreLabel, points);
    onClick(popup, again, [this] { newGame(); });
    onClick(popup, leave, [this] { toHall(); });
}

// Ends a lost level. The step counter and the sound come before the null check, so they happen
// even when the popup does not load.
void ElsfkGamesScence::gameOverFail() {
    if (resultShown_) return;
    resultShown_ = true;
    app::xGetInsert(level_);
    engine::Node* result = addPopup("gameOver/gameScene_2.ExportJson", "level_fail", 1, 50);
    setText(result, "levels", std::to_string(level_));
    setText(layout_, "stepNum", "0");
    NowSpecicalBlocks = 0;
    playEffect("music/fail.mp3");
    stopEffectsLater(5.8f);
    if (!result) return;
    // Retrying rebuilds this same layer, while the map button replaces the scene.
    onClick(result, "rect", [this] { restartInPlace(); });
    onClick(result, "backHall", [this] { toLevelMap(); });
}

// Ends a won level. The unlocked level and the stars are stored before the null check, so progress
// does not depend on the popup.
void ElsfkGamesScence::gameOverSucc() {
    if (resultShown_) return;
    resultShown_ = true;
    app::xGetInsert(level_);
    engine::Node* result = addPopup("gameOverSuccJ/gameOverSuccJ.ExportJson", "level_win", 1, 50);
    const int unlocked = readStored(kStoredUnlocked);
    // Held at the upper bound hi, so a win there stores the same number again.
    store().setInt(kStoredUnlocked.key, std::min(unlocked + 1, kStoredUnlocked.hi));
    store().flush();
    NowSpecicalBlocks = 0;
    setText(result, "levels", std::to_string(level_));
    recordStars(level_, starsForScore(levelScore_, star1_, star2_, star3_));
    // Looks the popup up by its name "level_win", so it has to come after addPopup().
    gameOverStart(levelScore_);
    if (!result) return;
    onClick(result, "rect", [this] { newGame(); });
    // On level 12 this stores 13 and starts a new scene. On level 80 it shows the finish notice
    // instead, and the name check keeps further taps from stacking notices.
    onClick(result, "next", [this] {
        if (level_ >= kLevelModeLevels) {
            // There is no level after the last one.
            if (!getChildByName("ElsfkFinishTipsLayer")) addChild(ElsfkFinishTipsLayer::create(), 60);
            return;
        }
        store().setInt("Elsfk_at_present_level", level_ + 1);
        store().flush();
        newGame();
    });
    onClick(result, "backHall", [this] { toLevelMap(); });
}

// Plays the result as one sequence. With three stars they pop at 0, 0.2 and 0.4 s, the victory
// sound comes 0.6 s after the last, at 1.0 s, and the effects are stopped 4.6 s later. With no
// star the victory sound comes at once and the stop after 4 s.
void ElsfkGamesScence::gameOverStart(int score) {
    engine::Node* result = getChildByName("level_win");
    const int stars = starsForScore(score, star1_, star2_, star3_);
    std::vector<engine::Ptr<engine::Action>> steps;
    // The stars one after the other, 0.2 s apart (each pops for those 0.2 s).
    for (int i = 1; i <= stars; ++i) {
        engine::Node* star = seek(result, "start" + std::to_string(i));
        if (i > 1) steps.push_back(engine::delay(0.2f));
        steps.push_back(engine::callFunc([this, star] {
            // A star the layout lacks is skipped but keeps its time slot, so the rest of the
            // sequence is not disturbed.
            if (!star) return;
            star->setVisible(true);
            // Read when the pop starts, so the star returns to the size the layout gave it.
            const float base = star->getScale();
            star->runAction(
                engine::sequence({engine::scaleTo(0.1f, base * 1.3f), engine::scaleTo(0.1f, base)}));
            playEffect("music/xingxing.mp3");
        }));
    }
    steps.push_back(engine::delay(stars * 0.2f));
    steps.push_back(engine::callFunc([this] { playEffect("music/victory.mp3"); }));
    steps.push_back(engine::delay(stars * 0.2f + 4));
    steps.push_back(engine::callFunc([this] { setBJMusic(); }));
    runAction(engine::sequence(std::move(steps)));
}

// ---- ways out ---------------------------------------------------------------------------------

void ElsfkGamesScence::leave(engine::Ptr<engine::Scene> next) {
    // Common way out to another scene. The caller has already built next when this runs, so a new
    // game is laid out while the stage may still be paused by a result.
    stage().resume();
    setBJMusic();
    reset();
    stage().replaceScene(next);
    removeUndoListener();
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

// Starts the game again on this same layer, without a scene change: everything the old game owns
// or has scheduled goes first, then build() makes it anew.
void ElsfkGamesScence::restartInPlace() {
    isWin = false;
    gameOver_ = false;
    setBJMusic();
    stage().resume();
    // A held move button may have left the clock sped up.
    stage().setTimeScale(1.0f);
    for (auto& piece : previews_) ElsfkTetromino::destory(&piece);
    // Actions and callbacks go before the children, because some hold plain pointers to them, such
    // as the star pops of gameOverStart().
    stopAllActions();
    unscheduleAllCallbacks();
    removeAllChildren();
    removeUndoListener();
    reset();
    build();
}

}  // namespace blocks
