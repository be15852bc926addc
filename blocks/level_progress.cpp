/*
 * Runs a step-limited level on the scene's layout. Starting loads the stored level's task, steps
 * and star limits; during play, steps are charged one by one and the labels, bar and star marks
 * are redrawn from the numbers passed in. Winning stops the piece, copies the steps left into a
 * bonus counter and chains the banner, the count-up and the verdict as scene actions. The count-up
 * is a named timer that pays steps into the tally's level score, which the verdict then reads, so
 * it has to finish first.
 */
#include "blocks/level_progress.h"

#include <string>

#include "blocks/elsfk_background_board.h"
#include "blocks/elsfk_effect.h"
#include "blocks/elsfk_games_scence.h"
#include "blocks/elsfk_globals.h"
#include "blocks/screen_parts.h"
#include "engine/action/action.h"
#include "engine/ui/loading_bar.h"

namespace blocks {

namespace {
constexpr int kOfferedSteps = 8;
}  // namespace

engine::Node* LevelProgress::layout() const {
    return scene_.layout();
}

void LevelProgress::start(engine::Node* layout) {
    level_ = readStored(kStoredLevel);
    ElsfkDefine* define = ElsfkDefine::getInstance();
    steps_ = StepBudget(define->stepsOf(level_));
    goal_.target = define->targetOf(level_);
    goal_.stars = define->starsOf(level_);
    setText(layout, "stepNum", std::to_string(steps_.shown()));
    setText(layout, "countDele", std::to_string(goal_.target));
    setText(layout, "NowDele", "0");
    setText(layout, "totalNum", "0");
    setText(layout, "guangNum", std::to_string(level_));
    levelType(level_);
    // Needs the star limits stored above, since each mark is placed by its share of the third
    // star's score.
    setStartPo();
    setProgressBar(0);
}

// Not only a display switch: the flag stored here also decides whether the goal counts rows or
// special cells, so it has to be set before any task count is shown or judged.
void LevelProgress::levelType(int level) {
    goal_.lineTask = ElsfkDefine::getInstance()->isLineTask(level);
    setShown(layout(), "renWuContent", !goal_.lineTask);
    setShown(layout(), "huiBlock", !goal_.lineTask);
    setShown(layout(), "renWuContent1", goal_.lineTask);
}

void LevelProgress::setStepNum() {
    switch (steps_.charge()) {
        case StepBudget::Charge::Ok:
            setText(layout(), "stepNum", std::to_string(steps_.shown()));
            break;
        case StepBudget::Charge::Offer:
            setText(layout(), "stepNum", "0");
            scene_.addPlayerStep();
            break;
        case StepBudget::Charge::End:
            setText(layout(), "stepNum", "0");
            scene_.onGameOver();
            break;
    }
}

// The granted steps are charged through the same path as any other piece, so the label written
// here is replaced at once by the outcome of that charge.
void LevelProgress::grantSteps() {
    steps_.grant(kOfferedSteps);
    setText(layout(), "stepNum", std::to_string(kOfferedSteps));
    setStepNum();  // the piece already on its way costs its step
}

void LevelProgress::showScore(int score) {
    setText(layout(), "totalNum", std::to_string(score));
    setProgressBar(goal_.percent(score));
    setStartVi(score);
}

void LevelProgress::showTaskCount(int totalLines, int specialCells) {
    setText(layout(), "NowDele", std::to_string(goal_.done(totalLines, specialCells)));
}

void LevelProgress::setStartPo() {
    const StarThresholds& stars = goal_.stars;
    auto* bar = seek(layout(), "ProgressBar");
    // The third star's score is the divisor below, so without a positive one the marks keep the
    // places the layout gave them.
    if (!bar || stars.star3 <= 0) return;
    const engine::Rect box = bar->getBoundingBox();
    const float w = box.size.width, x = bar->getPositionX();
    // The bar's x is taken as its centre, so x - w / 2 is the left end. With x 200, w 300, a first
    // star at 1000 and a third at 3000, the mark lands at 200 - 150 + 100 = 150.
    for (const char* name : {"xing", "Lxing"})
        if (auto* mark = seek(layout(), name)) mark->setPositionX(x - w / 2 + w * stars.star1 / stars.star3);
    for (const char* name : {"xing1", "Lxing1"})
        if (auto* mark = seek(layout(), name)) mark->setPositionX(x - w / 2 + w * stars.star2 / stars.star3);
}

void LevelProgress::setStartVi(int score) {
    // Marks once lit stay lit.
    if (score >= goal_.stars.star1) setShown(layout(), "Lxing", true);
    if (score >= goal_.stars.star2) setShown(layout(), "Lxing1", true);
    if (score >= goal_.stars.star3) setShown(layout(), "Lxing2", true);
}

void LevelProgress::setProgressBar(float percent) {
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(seek(layout(), "ProgressBar")))
        bar->setPercent(percent);
}

void LevelProgress::calculateNums() {
    if (scene_.board()) scene_.board()->pasueDrop();
    bonus_ = LevelBonus(steps_.shown());
    // Without steps there is nothing to count up, and the verdict comes at once. This exit also
    // protects shownScore, which divides by the number of steps.
    if (bonus_.steps() < 1) {
        isVictory();
        return;
    }
    // The last delay covers one timer interval more than there are steps: 5 steps need 5 ticks of
    // 0.3 s, and the verdict waits 1.8 s. Changing the timer's interval means changing this factor
    // too.
    scene_.runAction(engine::sequence({engine::delay(0.8f), engine::callFunc([this] { bonusTime(); }),
                                       engine::delay(1.2f), engine::callFunc([this] { playSchedule(); }),
                                       engine::delay((bonus_.steps() + 1) * 0.3f),
                                       engine::callFunc([this] { isVictory(); })}));
}

void LevelProgress::bonusTime() {
    if (auto* banner = seek(layout(), "bonusTime")) {
        banner->setVisible(true);
        banner->setScale(0);
        banner->runAction(engine::scaleTo(0.7f, 1.0f));
    }
    scene_.playEffect("music/bonusTime.mp3");
}

void LevelProgress::playSchedule() {
    if (auto* banner = seek(layout(), "bonusTime")) banner->removeFromParent();
    scene_.schedule([this](float dt) { NumUpdateF(dt); }, 0.3f, "NumUpdateF1");
}

void LevelProgress::NumUpdateF(float) {
    if (bonus_.count()) {
        int& levelScore = scene_.tally().levelScore;
        levelScore += LevelBonus::kPointsPerStep;
        setText(layout(), "totalNum", std::to_string(levelScore));
        setText(layout(), "stepNum", std::to_string(bonus_.stepsShown()));
        // Only the display gets the extra share; the stored score grows by 50 a tick. With 4 steps
        // the share is 210 / 4 = 52, so a score going from 1000 to 1050 is shown on the bar as
        // 1102.
        const int shown = bonus_.shownScore(levelScore);
        setProgressBar(goal_.percent(shown));
        setStartVi(shown);
        ElsfkEffect::getInstance()->gameSuc(&scene_);
        scene_.playEffect("music/addNum.mp3");
    }
    if (bonus_.finished()) scene_.unschedule("NumUpdateF1");
}

void LevelProgress::isVictory() {
    if (!goal_.won(scene_.tally().levelScore)) {
        isWin = false;
        scene_.gameOverFail();
    } else {
        scene_.gameOverSucc();
    }
}

}  // namespace blocks
