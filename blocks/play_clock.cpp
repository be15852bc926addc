/*
 * Drives the clock of the endgame and timed modes and shows it on the scene's layout. An endgame
 * starts its one-second timer at once; a timed game first runs a preparation timer, which starts
 * the play timer when the curtain ends. When time runs out, the timer is removed, the controls are
 * let go and the piece is stopped before the verdict leads to a result popup or a revive. A revive
 * adds seconds and starts the timer again. The level, group and revives left are globals shared
 * with other code, while the points live in the scene's tally.
 */
#include "blocks/play_clock.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "blocks/elsfk_background_board.h"
#include "blocks/elsfk_define.h"
#include "blocks/elsfk_games_scence.h"
#include "blocks/elsfk_globals.h"
#include "blocks/play_rules.h"
#include "blocks/row_rules.h"
#include "blocks/screen_parts.h"
#include "engine/action/action.h"
#include "engine/node/sprite.h"
#include "engine/store/settings_store.h"

namespace blocks {

namespace {
constexpr int kEndgameSeconds = 120;
constexpr int kTimedSeconds = 300;

engine::SettingsStore& store() {
    return engine::SettingsStore::instance();
}
int endgameAim() {
    return ElsfkDefine::getInstance()->CanJuNeddScoreByLevel(canju_level);
}
}  // namespace

void PlayClock::reset() {
    clock_ = GameClock{};
    aimShown_ = false;
}

// Called at an endgame's start, after the timed preparation and after a revive. The timer's name
// has to match the one updataTime removes.
void PlayClock::runClock() {
    scene_.schedule([this](float dt) { updataTime(dt); }, 1.0f, "updataTime");
}

void PlayClock::startEndgame() {
    engine::Node* layout = scene_.layout();
    const EndgameRun run = restoreEndgameRun(store());
    // Set before the aim label is filled, because endgameAim looks up the score for this global
    // level.
    canju_level = run.level;
    scene_.tally().earlier = run.score;
    clock_.start(kEndgameSeconds);
    setShown(layout, "levelSp", true);
    setShown(layout, "manda_rule", false);
    setText(layout, "level_num", std::to_string(canju_level));
    setText(layout, "time", std::to_string(clock_.left()));
    setText(layout, "aim", std::to_string(endgameAim()));
    setFittedText(layout, "NowP", std::to_string(run.score));
    onClick(layout, "canju_rule", [this] { scene_.ruleClickBack(kModeEndgame); });
    runClock();
}

void PlayClock::startTimed() {
    engine::Node* layout = scene_.layout();
    // The group number goes into the picture names and chooses the level and the aim, so it is
    // brought into 1 to 5 before any of them use it.
    manda_whGame = std::clamp(manda_whGame, 1, 5);
    clock_.start(kTimedSeconds);
    manda_level = timedLevelFor(manda_whGame, freshDraw());
    char picture[40];
    if (auto* pattern = dynamic_cast<engine::Sprite*>(seek(layout, "pattern"))) {
        std::snprintf(picture, sizeof picture, "elsNewGame/wh_%d.png", manda_whGame);
        pattern->setPicture(picture);
        pattern->setVisible(true);
    }
    setShown(layout, "canju_rule", false);
    setText(layout, "time", std::to_string(clock_.left()));
    setText(layout, "aim", std::to_string(timedAim(manda_whGame)));
    setFittedText(layout, "NowP", "0");
    onClick(layout, "manda_rule", [this] { scene_.ruleClickBack(kModeTimed); });
    if (auto* curtain = dynamic_cast<engine::Sprite*>(seek(layout, "mubu"))) {
        std::snprintf(picture, sizeof picture, "elsNewGame/m_%d.png", manda_whGame);
        curtain->setPicture(picture);
    }
    setShown(layout, "daojishi", true);
    setShown(layout, "Panel_1", true);
    // The 300 seconds are already set and shown, but they don't run yet: only the preparation
    // timer is scheduled here.
    clock_.startPreparation();
    setText(layout, "count_num", std::to_string(clock_.countdown()));
    scene_.schedule([this](float dt) { updataMandaTime(dt); }, 1.0f, "updataMandaTime");
}

void PlayClock::updataTime(float) {
    const bool out = clock_.tick();
    setText(scene_.layout(), "time", std::to_string(clock_.left()));
    if (!out) return;
    // The clock stays at 0 and would report time out again on each further tick, so the timer goes
    // before any verdict is made.
    scene_.unschedule("updataTime");
    // Time is up: nothing falls while the verdict is made.
    scene_.releaseControls();
    if (scene_.board()) scene_.board()->pasueDrop();
    if (selectGameType == kModeEndgame)
        extraTime();
    else
        settle(timeOutVerdict(kModeTimed, 0, 0, reviveNum), OverCase::TimedWon, OverCase::TimedLost);
}

void PlayClock::settle(TimeOutVerdict verdict, OverCase won, OverCase lost) {
    switch (verdict) {
        case TimeOutVerdict::Won:
            scene_.gameOverNode(won);
            break;
        case TimeOutVerdict::Lost:
            scene_.gameOverNode(lost);
            break;
        case TimeOutVerdict::Revive:
            // The revive is used up when it is offered, before the player answers.
            --reviveNum;
            scene_.reviveLayer();
            break;
    }
}

void PlayClock::extraTime() {
    engine::Node* layout = scene_.layout();
    const int bonus = endgameTimeBonus(parsentMaxRow);
    if (bonus > 0) scene_.playEffect("music/bonus_time.mp3");
    setText(layout, "extra_num", std::to_string(bonus));
    // Runs after the animation, when this method has long returned, so the bonus is captured by
    // value. It joins the tally before judging: 2000 earlier points, 900 in this game and a bonus
    // of 200 give 3100, which wins against an aim of 3000.
    auto verdict = [this, bonus] {
        GameTally& tally = scene_.tally();
        tally.timeBonus += bonus;
        setFittedText(scene_.layout(), "NowP", std::to_string(tally.endgamePoints()));
        settle(timeOutVerdict(kModeEndgame, tally.endgamePoints(), endgameAim(), reviveNum),
               OverCase::EndgameWon, OverCase::EndgameLost);
    };
    engine::Node* extra = seek(layout, "extra");
    engine::Node* aim = seek(layout, "com_aim");
    // Without both nodes there is nothing to animate, but the verdict still has to run or the game
    // would stay stopped.
    if (!extra || !aim) {
        verdict();
        return;
    }
    // The label flies to the aim and shrinks to 0.3. Its place is restored afterwards and its
    // scale reset on the next run, since a revived game can run out of time again.
    const engine::Vec2 home = extra->getPosition();
    extra->setVisible(true);
    extra->setScale(1);
    extra->runAction(engine::sequence(
        {engine::scaleTo(0.8f, 1.1f),
         engine::spawn({engine::scaleTo(1.5f, 0.3f), engine::moveTo(1.5f, aim->getPosition())}),
         engine::hide(), engine::callFunc([extra, home] { extra->setPosition(home); }),
         engine::callFunc(verdict)}));
}

// From 30, the first 29 ticks count down and the 30th raises the curtain with 3 on its own label.
// Two more ticks show 2 and 1, and the 33rd starts the game.
void PlayClock::updataMandaTime(float) {
    engine::Node* layout = scene_.layout();
    switch (clock_.prepTick()) {
        case GameClock::Preparation::Counting:
            setText(layout, clock_.curtain() ? "count_num_1" : "count_num",
                    std::to_string(clock_.countdown()));
            return;
        case GameClock::Preparation::CurtainUp:
            setText(layout, "count_num", "0");
            setShown(layout, "daojishi", false);
            for (const char* name : {"xian", "mubu", "kaishi"}) setShown(layout, name, true);
            setText(layout, "count_num_1", std::to_string(clock_.countdown()));
            return;
        case GameClock::Preparation::Started:
            setText(layout, "count_num_1", "0");
            scene_.unschedule("updataMandaTime");
            setShown(layout, "Panel_1", false);
            setShown(layout, "kaishi", false);
            scene_.setBoardInterval(1.0f);
            if (scene_.board()) scene_.board()->restartGravity();  // the piece and the clock start together
            runClock();
            return;
    }
}

// The timer was removed when time ran out, so adding seconds alone would leave the clock standing.
void PlayClock::revive() {
    clock_.add(reviveSeconds(selectGameType));
    setText(scene_.layout(), "time", std::to_string(clock_.left()));
    runClock();
}

void PlayClock::showAimReached() {
    engine::Node* big = seek(scene_.layout(), "com_aim1");
    engine::Node* mark = seek(scene_.layout(), "com_aim");
    // The flag is set only once both nodes are found, so a call that can't show the animation
    // doesn't use up its single showing.
    if (aimShown_ || !big || !mark) return;
    aimShown_ = true;  // the aim is reached once
    big->setVisible(true);
    big->runAction(engine::sequence(
        {engine::spawn({engine::scaleTo(1.0f, 0.5f), engine::moveTo(1.0f, mark->getPosition())}),
         engine::hide(), engine::callFunc([mark] { mark->setVisible(true); })}));
}

// The saved score is the whole run's, with earlier levels and the time bonus. The flag is written
// last, after both numbers have been flushed, so a first save cut short doesn't leave it set
// without them.
void PlayClock::setCunDanData() {
    store().setInt("canju_level", canju_level);
    store().flush();
    store().setInt("canju_score", scene_.tally().endgamePoints());
    store().flush();
    store().setBool("canju_cundan", true);
    store().flush();
}

}  // namespace blocks
