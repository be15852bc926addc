#pragma once
// The layer one falling blocks game is played on, in the mode selectGameType names: classic, the
// level mode with tasks and steps, the endgame run against the clock, the timed challenge. It builds
// the mode's screen, owns the board, keeps score and speed, and decides when the game ends; its parts
// hold the rest: the held controls, the coming pieces, the level mode's steps and stars, the clocks of
// the endgame and timed modes, the undo prop, the dialogs and the results.
//
// Node name of the layer: "ElsfkGamesScence"; popups: "pause_dialog", "step_offer", "undo_offer",
// "continue_confirm", "over_popup" (revive offer and the endgame and timed results), "classic_result",
// "level_fail", "level_win"; the layouts' widgets keep their names.

#include <string>

#include "blocks/level_progress.h"
#include "blocks/mode_rules.h"
#include "blocks/play_clock.h"
#include "blocks/play_controls.h"
#include "blocks/play_dialogs.h"
#include "blocks/play_results.h"
#include "blocks/play_rules.h"
#include "blocks/preview_pieces.h"
#include "blocks/undo_prop.h"
#include "engine/node/scene.h"
#include "engine/ui/widget.h"

namespace blocks {

class ElsfkBackgroundBoard;
class ElsfkTetromino;

class ElsfkGamesScence : public engine::Layer {
  public:
    // How an endgame or timed game ended, for its result popup.
    using OverCase = blocks::OverCase;

    static engine::Ptr<engine::Scene> scene();  // a scene holding a new play layer
    static engine::Ptr<ElsfkGamesScence> create();
    ~ElsfkGamesScence() override;
    bool init() override;
    void onEnter() override;  // the game's music starts
    void onExit() override;   // the engine runs again, at normal speed; the previews and the music go

    // Game flow.
    void startGame();              // starts the board
    void onNextBlock(int* types);  // board callback: steps and previews
    void onAddScore(int lines);    // board callback: rows cleared
    void onGameOver();             // board callback and internal: the game ends (once)
    void reset();                  // clears the per-game globals; run before leaving
    void deleteMemory();           // destroys the previews and the falling piece
    void continueDrop();           // resumes the board

    // Controls.
    void rotation() { controls_.rotation(); }
    void Blockleft() { controls_.Blockleft(); }
    void Blockright(float = 0) { controls_.Blockright(); }
    void blockMoveLeftRight(float dt) { controls_.blockMoveLeftRight(dt); }
    void downTouch(engine::TouchPhase phase) { controls_.downTouch(phase); }
    // direction: 1 left, 2 right
    void moveTouch(int direction, engine::TouchPhase phase) { controls_.moveTouch(direction, phase); }
    void hardDrop() { controls_.hardDrop(); }  // the piece falls straight down and locks
    // The piece is in play: not in the timed preparation, not once the game is over or its clock ran
    // out, and not under a dialog. Otherwise the controls do nothing.
    bool controlsLive() const;

    // Score and speed.
    void addNum(int lines);
    int addSpeed(int points);  // the speed level
    void SpeedNoice();

    // Level mode.
    void setStepNum() { levelMode_.setStepNum(); }
    void addPlayerStep() { dialogs_.addPlayerStep(); }
    void levelType(int level) { levelMode_.levelType(level); }
    void calculateNums() { levelMode_.calculateNums(); }  // the win sequence: bonus steps, then the verdict
    void bonusTime() { levelMode_.bonusTime(); }
    void playSchedule() { levelMode_.playSchedule(); }
    void NumUpdateF(float dt) { levelMode_.NumUpdateF(dt); }
    void isVictory() { levelMode_.isVictory(); }
    void setStartPo() { levelMode_.setStartPo(); }
    void setStartVi(int score) { levelMode_.setStartVi(score); }
    void setProgressBar(float percent) { levelMode_.setProgressBar(percent); }

    // Endgame and timed modes.
    void updataTime(float dt) { clock_.updataTime(dt); }
    void extraTime() { clock_.extraTime(); }
    void updataMandaTime(float dt) { clock_.updataMandaTime(dt); }
    static int getLoading(int group) { return timedAim(group); }
    void setCunDanData() { clock_.setCunDanData(); }

    // Undo prop.
    void backStepF() { undo_.backStepF(); }

    // Dialogs and results.
    void back() { dialogs_.back(); }  // the pause dialog
    void leaveFromPause();            // its "back": to the hall, or to the level map in the level mode
    // The endgame (2) or timed (3) rules panel.
    void ruleClickBack(int mode) { dialogs_.ruleClickBack(mode); }
    void addBack() { dialogs_.addBack(); }          // the continue confirmation of the undo offer
    void reviveLayer() { dialogs_.reviveLayer(); }  // the revive offer
    void addContinue() { dialogs_.addContinue(); }  // the continue confirmation of the revive offer
    void gameOverNode(OverCase overCase);
    void gameOverFail() { results_.gameOverFail(); }
    void gameOverSucc() { results_.gameOverSucc(); }
    void gameOverStart(int score) { results_.gameOverStart(score); }

    // Leaving.
    void newGame();          // a new play scene in the same mode
    void restartInPlace();   // the layer builds itself again
    void replayFromPause();  // a new play scene, from the pause dialog
    void toHall();           // the falling blocks hall
    void toLevelMap();       // the level map
    void setBJMusic();       // stops the effects when music is on
    // The game's track plays, looped, while the board is in play with music on; a dialog holds it,
    // the end of the game and leaving stop it.
    void updateMusic();
    bool musicPlaying() const { return music_ == Music::Playing; }

    // State, for tests and the bot.
    ElsfkBackgroundBoard* board() const { return board_; }
    engine::Node* layout() const { return layout_; }
    int score() const { return tally_.score; }
    int totalLines() const { return tally_.totalLines; }
    int level() const { return levelMode_.level(); }
    int timeLeft() const { return clock_.left(); }
    int countdown() const { return clock_.countdown(); }
    float fallInterval() const { return fallInterval_; }
    float baseInterval() const { return baseInterval_; }
    bool isPlaying() const { return playing_; }
    bool isGameOver() const { return gameOver_; }
    int stepsLeft() const { return levelMode_.steps().steps(); }
    int stepOffers() const { return levelMode_.steps().offers(); }
    int endgamePoints() const { return tally_.endgamePoints(); }  // "NowP" of the endgame
    ElsfkTetromino* preview(int i) const { return previews_.at(i); }
    bool resultShown() const { return results_.shown(); }
    int pieces() const { return pieces_; }               // pieces brought in so far
    bool dialogOpen() const { return dialogs_.open(); }  // a dialog, rules panel or result is shown
    // A level task is done and its left steps are turning into points: the game cannot be left or
    // paused until the result has counted the win.
    bool winPending() const;

    // For the scene's parts.
    GameTally& tally() { return tally_; }
    LevelProgress& levelMode() { return levelMode_; }
    PlayClock& clock() { return clock_; }
    PlayDialogs& dialogs() { return dialogs_; }
    bool clockRanOut() const;  // an endgame or timed clock is out: the verdict is under way
    // A dialog closed: the board goes on, unless the clock is out and the verdict is under way.
    void resumePlay();
    void setBoardInterval(float seconds);
    // Lets go of every held control without moving the piece.
    void releaseControls() { controls_.releaseAll(); }
    void showNextPiece(bool shown) { previews_.showNext(shown); }
    void undoLastLock() { undo_.undoLastLock(); }
    void playEffect(const char* path) const;
    void stopEffectsLater(float seconds);

  private:
    void build();
    bool addLayout(const char* path, float scale);
    void leave(engine::Ptr<engine::Scene> next);

    enum class Music { Off, Playing, Held };
    Music music_ = Music::Off;
    engine::Node* layout_ = nullptr;
    ElsfkBackgroundBoard* board_ = nullptr;

    PlayControls controls_{*this};
    PreviewPieces previews_;
    LevelProgress levelMode_{*this};
    PlayClock clock_{*this};
    PlayDialogs dialogs_{*this};
    PlayResults results_{*this};
    UndoProp undo_{*this};

    bool playing_ = false;
    bool gameOver_ = false;
    GameTally tally_;
    float fallInterval_ = 1.0f;
    float baseInterval_ = 1.0f;
    int shownSpeed_ = 1;
    int pieces_ = 0;
};

}  // namespace blocks
