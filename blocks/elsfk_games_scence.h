#pragma once
// The layer one falling blocks game is played on, in the mode selectGameType names: classic, the
// level mode with tasks and steps, the endgame run against the clock, the timed challenge. It builds
// the mode's screen, owns the board and the preview pieces, turns the on-screen buttons (and the
// arrow keys) into moves, keeps score, speed, steps and time, and opens the dialogs and results.
//
// Node name of the layer: "ElsfkGamesScence"; popups: "pause_dialog", "step_offer", "undo_offer",
// "continue_confirm", "over_popup" (revive offer and the endgame and timed results), "classic_result",
// "level_fail", "level_win"; the layouts' widgets keep their names.

#include <array>
#include <functional>
#include <map>
#include <string>

#include "blocks/play_rules.h"
#include "engine/event/listeners.h"
#include "engine/node/scene.h"
#include "engine/ui/widget.h"

namespace blocks {

class ElsfkBackgroundBoard;
class ElsfkTetromino;

class ElsfkGamesScence : public engine::Layer {
  public:
    // How an endgame or timed game ended, for its result popup.
    enum class OverCase { EndgameWon, EndgameLost, TimedWon, TimedLost };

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
    void rotation();
    void Blockleft();
    void Blockright(float dt = 0);
    void blockMoveLeftRight(float dt);
    void downTouch(engine::TouchPhase phase);
    void moveTouch(int direction, engine::TouchPhase phase);  // 1 left, 2 right
    void hardDrop();                                          // the piece falls straight down and locks
    // The piece is in play: not in the timed preparation, not once the game is over or its clock ran
    // out, and not under a dialog. Otherwise the controls do nothing.
    bool controlsLive() const;

    // Score and speed.
    void addNum(int lines);
    int addSpeed(int points);  // the speed level
    void SpeedNoice();

    // Level mode.
    void setStepNum();
    void addPlayerStep();
    void levelType(int level);
    void calculateNums();  // the win sequence: bonus steps, then the verdict
    void bonusTime();
    void playSchedule();
    void NumUpdateF(float dt);
    void isVictory();
    void setStartPo();
    void setStartVi(int score);
    void setProgressBar(float percent);

    // Endgame and timed modes.
    void updataTime(float dt);
    void extraTime();
    void updataMandaTime(float dt);
    static int getLoading(int group) { return timedAim(group); }
    void setCunDanData();

    // Undo prop.
    void backStepF();

    // Dialogs and results.
    void back();                   // the pause dialog
    void leaveFromPause();         // its "back": to the hall, or to the level map in the level mode
    void ruleClickBack(int mode);  // the endgame (2) or timed (3) rules panel
    void addBack();                // the continue confirmation of the undo offer
    void reviveLayer();            // the revive offer
    void addContinue();            // the continue confirmation of the revive offer
    void gameOverNode(OverCase overCase);
    void gameOverFail();
    void gameOverSucc();
    void gameOverStart(int score);

    // Leaving.
    void newGame();         // a new play scene in the same mode
    void restartInPlace();  // the layer builds itself again
    void toHall();          // the falling blocks hall
    void toLevelMap();      // the level map
    void setBJMusic();      // stops the effects when music is on
    // The game's track plays, looped, while the board is in play with music on; a dialog holds it,
    // the end of the game and leaving stop it.
    void updateMusic();
    bool musicPlaying() const { return music_ == Music::Playing; }

    // State, for tests and the bot.
    ElsfkBackgroundBoard* board() const { return board_; }
    engine::Node* layout() const { return layout_; }
    int score() const { return score_; }
    int totalLines() const { return totalLines_; }
    int level() const { return level_; }
    int timeLeft() const { return timeLeft_; }
    int countdown() const { return countdown_; }
    float fallInterval() const { return fallInterval_; }
    float baseInterval() const { return baseInterval_; }
    bool isPlaying() const { return playing_; }
    bool isGameOver() const { return gameOver_; }
    int stepsLeft() const { return steps_.steps(); }
    int stepOffers() const { return steps_.offers(); }
    int endgamePoints() const { return earlier_ + score_ + timeBonus_; }  // "NowP" of the endgame
    ElsfkTetromino* preview(int i) const { return previews_[i]; }
    bool resultShown() const { return resultShown_; }
    int pieces() const { return pieces_; }  // pieces brought in so far
    bool dialogOpen() const;                // a dialog, rules panel or result is shown
    // A level task is done and its left steps are turning into points: the game cannot be left or
    // paused until the result has counted the win.
    bool winPending() const;

  private:
    void build();
    bool buildLevelMode();
    void buildEndgameMode();
    void buildTimedMode();
    void wireControls();
    void wireUndo();
    void removeUndoListener();
    void keyPressed(int code);
    void keyReleased(int code);
    // The device back key: the topmost popup or panel closes first; else it pauses, or, from the pause
    // dialog or a result, leaves.
    void backKey();
    void onBack(const std::string& popup, std::function<void()> close);  // what back does on that popup
    void closeRules(engine::Node* panel);
    void releaseControls();  // lets go of every held control without moving the piece
    void updateHeldFlag();
    void setBoardInterval(float seconds);
    void showProps(const std::string& count);  // the undo props' badge, its number fitted inside
    void undoLastLock();
    engine::Node* addPopup(const std::string& path, const std::string& name, float scale, int z);
    void closePopup(const std::string& name);
    void leave(engine::Ptr<engine::Scene> next);
    void playEffect(const char* path) const;
    void stopEffectsLater(float seconds);
    void addRulesToggle(engine::Node* panel, const std::string& placeholder);
    void showNextPiece(bool shown);

    enum class Music { Off, Playing, Held };
    Music music_ = Music::Off;
    engine::Node* layout_ = nullptr;
    ElsfkBackgroundBoard* board_ = nullptr;
    std::array<ElsfkTetromino*, 3> previews_{};
    bool firstPreview_ = true;
    engine::Ptr<engine::CustomListener> undoListener_;
    engine::Ptr<engine::KeyboardListener> keys_;
    std::map<std::string, std::function<void()>> backActions_;  // by popup name, while it is open

    bool playing_ = false;
    bool gameOver_ = false;
    bool resultShown_ = false;  // one result per game, whoever asks first
    int totalLines_ = 0;
    int score_ = 0;
    int level_ = 1;
    int star1_ = 0, star2_ = 0, star3_ = 0;
    int target_ = 0;
    bool lineTask_ = true;
    int levelScore_ = 0;  // "totalNum", the bonus steps included
    StepBudget steps_;
    float fallInterval_ = 1.0f;
    float baseInterval_ = 1.0f;
    int timeLeft_ = 0;
    int countdown_ = 30;
    bool countdownPhase_ = false;
    int heldDirection_ = 0;  // the held move that repeats: the one pressed last
    float heldTime_ = 0;
    bool downHeld_ = false, leftHeld_ = false, rightHeld_ = false;  // each control keeps its own state
    bool preparing_ = false;  // the timed mode's preparation: the piece waits for the clock
    int bonusSteps_ = 0, bonusCounter_ = 0, bonusExtra_ = 0;
    int earlier_ = 0;    // endgame: points of the run's earlier levels
    int timeBonus_ = 0;  // endgame: the time-out bonus
    bool aimShown_ = false;
    int shownSpeed_ = 1;
    int pieces_ = 0;
};

}  // namespace blocks
