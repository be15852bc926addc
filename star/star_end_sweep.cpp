/*
 * Plays out the end of an endless level. The bonus goes into the score at once; then each frame's
 * time is fed to the EndSweep timer, and for each counter it yields the play rules name the stars
 * to go and the layer removes them. When the rules report the sweep done, a delayed call hands
 * over to the layer's selectUI.
 */
#include "star/star_end_sweep.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/counters.h"
#include "app/screen_kit.h"
#include "engine/action/action.h"
#include "engine/node/char_map_label.h"
#include "engine/node/sprite.h"
#include "star/globals.h"
#include "star/play_rules.h"
#include "star/star.h"
#include "star/star_game_layer.h"

namespace star {

namespace {
constexpr const char* kWaitTimer = "updataBonusNum";
}  // namespace

void StarEndSweep::start() {
    StarGameLayer& l = layer_;
    sweep_.start(l.totalStarNum());
    if (sweep_.waitsForBonus()) {
        if (auto* bonus = app::addSprite(&l, "star/game/bonus_time.png",
                                         {l.visible_.width / 2, l.visible_.height / 2}, kStarScale, 3)) {
            bonus->setName("bonus_time");
            bonus->setOpacity(0);
            bonus->runAction(engine::sequence(
                {engine::spawn({engine::fadeIn(1.5f), engine::scaleTo(1.5f, 1.2f)}), engine::removeSelf()}));
        }
        l.playEffect("star/music/bonus_time.mp3");
        l.schedule([this](float dt) { updataBonusNum(dt); }, EndSweep::kWaitTickSeconds, kWaitTimer);
    }
    // Added before the first star pops, so the decision selectUI makes after the sweep already
    // counts the bonus.
    grade = app::addToCounter(grade, sweep_.bonus());
    l.showScore(grade);
    l.showMessage("剩余" + std::to_string(sweep_.starsLeft()) +
                  "颗星星,奖励:" + std::to_string(sweep_.bonus()));
}

void StarEndSweep::updataBonusNum(float) {
    // The timer repeats until waitTick reports the end of the wait, then takes itself off the
    // layer.
    if (sweep_.waitTick()) layer_.unschedule(kWaitTimer);
}

void StarEndSweep::update(float dt) {
    if (const std::optional<int> counter = sweep_.advance(dt)) popFinishStar(*counter);
}

void StarEndSweep::popFinishStar(int a) {
    StarGameLayer& l = layer_;
    // Counted before the first removal, so each star of the joint burst gets the same number of
    // particles: 6 stars left give 24 each.
    const int before = l.totalStarNum();
    // The model decides which stars go; the sprites follow with their bursts.
    Board after = l.board();
    const SweepTick tick = star::popFinishStar(after, a);
    for (Cell cell : tick.removed) {
        if (tick.together) {
            l.removeStar(cell.column, cell.row, before * 4);
            if (sweep_.bonus() > 0) rewardMove(std::min(sweep_.starsLeft(), 10));  // no label for no reward
        } else {
            l.removeStar(cell.column, cell.row, 5);
            l.playEffect("star/music/pop_star.mp3");
        }
    }
    if (tick.done) {
        sweep_.stop();
        StarGameLayer* layer = &l;
        l.scheduleOnce([layer](float) { layer->selectUI(); }, kResultDelaySeconds, "nextLevel");
    }
}

void StarEndSweep::rewardMove(int i) {
    StarGameLayer& l = layer_;
    const engine::Vec2 centre{l.visible_.width / 2, l.visible_.height / 2};
    // i is a count of stars, not an amount; endBonus turns it into the reward shown. The label
    // climbs 300 units in one second and then removes itself.
    if (auto* label = app::addDigits(&l, std::to_string(endBonus(i)), kScoreDigits, centre, 0.5f, 3)) {
        label->setName("reward");
        label->runAction(
            engine::sequence({engine::moveTo(1.0f, centre + engine::Vec2{0, 300}), engine::removeSelf()}));
    }
}

}  // namespace star
