/*
 * Ends a game on screen: it picks the result popup, fills in its texts, stores what the game
 * earned and wires the buttons that lead on. classicResult(), gameOverFail() and gameOverSucc()
 * each begin with claim(), so a second ending in the same game does nothing until reset().
 * overPopup() does not claim and draws whatever case it is given. The popups come from
 * PlayDialogs, and the scene carries out what the buttons choose, such as a new game or the way
 * back to the hall.
 */
#include "blocks/play_results.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/host_bridge.h"
#include "blocks/elsfk_define.h"
#include "blocks/elsfk_finish_tips_layer.h"
#include "blocks/elsfk_games_scence.h"
#include "blocks/elsfk_globals.h"
#include "blocks/play_rules.h"
#include "blocks/row_rules.h"
#include "blocks/screen_parts.h"
#include "engine/action/action.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"

namespace blocks {

namespace {
constexpr float kCsbScale = 0.75f;
constexpr const char* kOverPopup = "over_popup";

engine::SettingsStore& store() {
    return engine::SettingsStore::instance();
}
}  // namespace

// Asking is also taking: a true answer marks the result as shown, so call it only when the result
// will follow. shown() looks without claiming.
bool PlayResults::claim() {
    if (shown_) return false;
    shown_ = true;
    return true;
}

void PlayResults::overPopup(OverCase overCase) {
    PlayDialogs& dialogs = scene_.dialogs();
    // The revive offer uses the same popup name, so one still open is removed before the result
    // takes its place.
    dialogs.closePopup(kOverPopup);
    engine::Node* popup = dialogs.addPopup("elsPopup/overNode.csb", kOverPopup, kCsbScale, 20);
    ElsfkDefine* define = ElsfkDefine::getInstance();
    const std::string points = std::to_string(scene_.tally().points(selectGameType));
    std::string layer, aim, scoreLabel, again, leave;
    switch (overCase) {
        case OverCase::EndgameWon: {
            // The level just won is kept apart because canju_level moves on at once: after winning
            // level 4, the popup shows the aim of level 4 while canju_level is already 5.
            const int won = canju_level;
            ++canju_level;
            if (canju_level > kEndgameLevels) {
                // The last endgame level is won: the run is complete and is not kept.
                store().setBool("canju_cundan", false);
                store().flush();
                setText(popup, "win_title", "残局全部通关!");
                if (engine::Node* next = seek(popup, "win_next"))
                    if (auto* button = dynamic_cast<engine::Button*>(next)) button->setTitle("从头再来");
            } else {
                scene_.setCunDanData();
            }
            layer = "winLayer", aim = "win_aim", scoreLabel = "win_score", again = "win_next",
            leave = "win_back";
            setText(popup, aim, std::to_string(define->CanJuNeddScoreByLevel(won)));
            break;
        }
        case OverCase::EndgameLost:
            // Clearing the flag drops the saved run: savedEndgameRun() stops at it and does not
            // look at the stored level and score.
            store().setBool("canju_cundan", false);
            store().flush();
            reviveNum = 2;
            layer = "overLayer", aim = "over_aim", scoreLabel = "over_score", again = "over_again",
            leave = "over__back";
            setText(popup, aim, std::to_string(define->CanJuNeddScoreByLevel(canju_level)));
            break;
        case OverCase::TimedWon:
        case OverCase::TimedLost: {
            // The next layout is drawn now, on a win and on a loss alike, and stays within the
            // same group. The aim shown below depends on the group alone, so the draw does not
            // change it.
            manda_level = timedLevelFor(manda_whGame, freshDraw());
            const bool won = overCase == OverCase::TimedWon;
            if (!won) reviveNum = 2;
            layer = won ? "challeng" : "challengLose";
            aim = won ? "challeng_aim" : "lose_aim";
            scoreLabel = won ? "challeng_score" : "lose_score";
            again = won ? "challeng_next" : "lose_again";
            leave = won ? "challeng_back" : "lose_back";
            setText(popup, aim, std::to_string(timedAim(manda_whGame)));
            break;
        }
    }
    // Checked only after the switch, so the saved run, the levels and reviveNum are updated even
    // when the popup could not be loaded.
    if (!popup) return;
    setShown(popup, layer, true);
    setText(popup, scoreLabel, points);
    onClick(popup, again, [this] { scene_.newGame(); });
    onClick(popup, leave, [this] { scene_.toHall(); });
}

void PlayResults::classicResult() {
    if (!claim()) return;
    engine::Node* result =
        scene_.dialogs().addPopup("gameOverSucc/gameOverSucc.ExportJson", "classic_result", 1, 30);
    if (!result) return;
    const int score = scene_.score();
    // The old best is read and written into the popup before a record is stored, so the player
    // sees the score that was beaten. Equalling it is not a record: 500 against a best of 500
    // shows "noNew".
    const int best = readStored(kStoredClassicBest);
    setText(result, "now_pint", std::to_string(score));
    setText(result, "history_pint", storedNumber(kStoredClassicBest, "0"));
    const bool record = best < score;
    setShown(result, "new", record);
    setShown(result, "noNew", !record);
    if (record) {
        // Capped at the upper end of the stored range, so that readStored() later finds a value
        // within its limits.
        store().setInt(kStoredClassicBest.key, std::min(score, kStoredClassicBest.hi));
        store().flush();
    }
    scene_.playEffect(record ? "music/victory.mp3" : "music/fail.mp3");
    scene_.stopEffectsLater(5.5f);
    onClick(result, "rect", [this] { scene_.restartInPlace(); });
    onClick(result, "next", [this] { scene_.newGame(); });
    onClick(result, "back", [this] { scene_.toHall(); });
}

// The counter, the globals and the sound are dealt with before the popup is checked; a layout that
// fails to load costs just the buttons.
void PlayResults::gameOverFail() {
    if (!claim()) return;
    const int level = scene_.level();
    app::xGetInsert(level);
    engine::Node* result = scene_.dialogs().addPopup("gameOver/gameScene_2.ExportJson", "level_fail", 1, 50);
    setText(result, "levels", std::to_string(level));
    setText(scene_.layout(), "stepNum", "0");
    NowSpecicalBlocks = 0;
    scene_.playEffect("music/fail.mp3");
    scene_.stopEffectsLater(5.8f);
    if (!result) return;
    onClick(result, "rect", [this] { scene_.restartInPlace(); });
    onClick(result, "backHall", [this] { scene_.toLevelMap(); });
}

void PlayResults::gameOverSucc() {
    if (!claim()) return;
    const int level = scene_.level();
    app::xGetInsert(level);
    engine::Node* result =
        scene_.dialogs().addPopup("gameOverSuccJ/gameOverSuccJ.ExportJson", "level_win", 1, 50);
    // The unlocked count and the stars are stored before the popup is checked, so the win counts
    // even if its layout does not load.
    const int unlocked = readStored(kStoredUnlocked);
    store().setInt(kStoredUnlocked.key, std::min(unlocked + 1, kStoredUnlocked.hi));
    store().flush();
    NowSpecicalBlocks = 0;
    setText(result, "levels", std::to_string(level));
    const int levelScore = scene_.tally().levelScore;
    const StarThresholds& stars = scene_.levelMode().goal().stars;
    // recordStars() keeps the better result, so winning again with fewer stars does not lower the
    // level's stars.
    recordStars(level, starsForScore(levelScore, stars.star1, stars.star2, stars.star3));
    gameOverStart(levelScore);
    if (!result) return;
    onClick(result, "rect", [this] { scene_.newGame(); });
    onClick(result, "next", [this] {
        // The level is read when the button is pressed. The next one is stored before newGame(),
        // which starts the game; "rect" above calls newGame() with the stored level left alone.
        const int played = scene_.level();
        if (played >= kLevelModeLevels) {
            // There is no level after the last one.
            if (!scene_.getChildByName("ElsfkFinishTipsLayer"))
                scene_.addChild(ElsfkFinishTipsLayer::create(), 60);
            return;
        }
        store().setInt("Elsfk_at_present_level", played + 1);
        store().flush();
        scene_.newGame();
    });
    onClick(result, "backHall", [this] { scene_.toLevelMap(); });
}

// Finds the popup by name, so gameOverSucc() has to add it first. The sequence runs on the scene.
// With three stars they pop at 0, 0.2 and 0.4 s, the victory sound follows at 1.0 s and the
// background music at 5.6 s; with none, the sound comes at once and the music after 4 s.
void PlayResults::gameOverStart(int score) {
    engine::Node* result = scene_.getChildByName("level_win");
    const StarThresholds& thresholds = scene_.levelMode().goal().stars;
    const int stars = starsForScore(score, thresholds.star1, thresholds.star2, thresholds.star3);
    std::vector<engine::Ptr<engine::Action>> steps;
    // The stars one after the other, 0.2 s apart (each pops for those 0.2 s).
    for (int i = 1; i <= stars; ++i) {
        engine::Node* star = seek(result, "start" + std::to_string(i));
        if (i > 1) steps.push_back(engine::delay(0.2f));
        // A star missing from the layout is skipped inside the step, so the delays of the others
        // stay the same. The scale is read as the pop starts, and the star returns to it after
        // growing by 1.3.
        steps.push_back(engine::callFunc([this, star] {
            if (!star) return;
            star->setVisible(true);
            const float base = star->getScale();
            star->runAction(
                engine::sequence({engine::scaleTo(0.1f, base * 1.3f), engine::scaleTo(0.1f, base)}));
            scene_.playEffect("music/xingxing.mp3");
        }));
    }
    steps.push_back(engine::delay(stars * 0.2f));
    steps.push_back(engine::callFunc([this] { scene_.playEffect("music/victory.mp3"); }));
    steps.push_back(engine::delay(stars * 0.2f + 4));
    steps.push_back(engine::callFunc([this] { scene_.setBJMusic(); }));
    scene_.runAction(engine::sequence(std::move(steps)));
}

}  // namespace blocks
