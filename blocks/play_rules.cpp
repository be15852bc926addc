/*
 * Holds the numbers behind the game: line points, falling speed, steps, stars, timed aims and
 * layouts, preview places and the stored values. Most of it is plain calculation from the
 * arguments, with out-of-range input answered by a fixed fallback. The stored values are treated
 * as untrusted text or numbers: they are read through a range or parsed in full before use. An
 * endgame run passes from savedEndgameRun() through parseEndgameRun(), and restoreEndgameRun()
 * puts a default run in place of none.
 */
#include "blocks/play_rules.h"

#include <algorithm>
#include <charconv>

#include "app/counters.h"
#include "blocks/elsfk_define.h"
#include "blocks/row_rules.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/store/settings_store.h"

namespace blocks {

int pointsForLines(int lines) {
    switch (lines) {
        case 1:
            return 10;
        case 2:
            return 30;
        case 3:
            return 60;
        case 4:
            return 100;
        default:
            return 0;
    }
}

// The first rung not above the points decides, so kLadder must stay in falling order. For 1500
// points that is the 1200 rung at index 7: interval 0.5 and speed level 10 - 7 = 3.
SpeedStep speedForPoints(int points) {
    struct Rung {
        int from;
        float interval;
    };
    // From the highest rung down; the speed level is the rung's place counted from 1.
    static constexpr Rung kLadder[] = {{18000, 0.1f}, {13000, 0.15f}, {10000, 0.2f}, {7000, 0.25f},
                                       {4500, 0.3f},  {3000, 0.35f},  {2000, 0.4f},  {1200, 0.5f},
                                       {500, 0.75f},  {1, 1.0f}};
    constexpr int kRungs = sizeof kLadder / sizeof kLadder[0];
    // Same interval and level as the lowest rung, but with the first field false: no rung has been
    // reached yet.
    if (points <= 0) return {false, 1.0f, 1};
    for (int i = 0; i < kRungs; ++i)
        if (points >= kLadder[i].from) return {true, kLadder[i].interval, kRungs - i};
    return {false, 1.0f, 1};
}

// The cost applies to one charge and then falls back to 1. Landing exactly on 0 is still Ok; with
// 1 step left and a cost of 3, steps_ becomes -2 and an offer is due. Once offers_ has reached 2,
// the answer is End.
StepBudget::Charge StepBudget::charge() {
    steps_ -= cost_;
    cost_ = 1;
    if (steps_ >= 0) return Charge::Ok;
    if (offers_ > 1) return Charge::End;
    ++offers_;
    return Charge::Offer;
}

// Tested from the top down, so the thresholds must rise from star1 to star3. Reaching a threshold
// exactly earns its star.
int starsForScore(int score, int star1, int star2, int star3) {
    if (score >= star3) return 3;
    if (score >= star2) return 2;
    if (score >= star1) return 1;
    return 0;
}

namespace {
std::string starsKey(int level) {
    return "Elsfk_level_stars_" + std::to_string(level);
}
}  // namespace

int bestStars(int level) {
    return app::readStoredInt(starsKey(level), 0, 3, 0);
}

void recordStars(int level, int stars) {
    // An equal or lower result returns before the store is written.
    if (stars <= bestStars(level)) return;
    auto& store = engine::SettingsStore::instance();
    store.setInt(starsKey(level), std::clamp(stars, 0, 3));
    store.flush();
}

int timedAim(int group) {
    static constexpr int kAims[] = {200, 150, 120, 100, 100};
    return group >= 1 && group <= 5 ? kAims[group - 1] : 0;
}

// Each group owns three layouts in a row, 3 * group - 2 to 3 * group. Group 2 with draw 7 gives 7
// % 3 = 1, so layout 6 - 2 + 1 = 5. The remainder of a negative draw is negative in C++, hence the
// shift by 3.
int timedLevelFor(int group, long draw) {
    long pick = draw % 3;
    if (pick < 0) pick += 3;
    return 3 * group - 2 + static_cast<int>(pick);
}

void reseedRandom() {
    const long seconds = static_cast<long>(engine::Clock::nowMilliseconds() / 1000);
    // The clock is mixed with the generator's own next number, so two calls within the same second
    // need not give the same seed.
    engine::Random::seed(engine::Random::next() ^ seconds);
}

long freshDraw() {
    reseedRandom();
    return engine::Random::next();
}

int endgameTimeBonus(int lowestEmptyRow) {
    switch (lowestEmptyRow) {
        case 0:
            return 180;
        case 1:
            return 100;
        case 2:
            return 50;
        case 3:
            return 30;
        default:
            return 0;
    }
}

engine::Vec2 previewPosition(int mode, int type, bool firstDisplay) {
    // Per type: classic first, classic next, level first, level next, endgame and timed first, next.
    static constexpr float kPlaces[kTypes][6][2] = {
        {{493, 470}, {493, 450}, {493, 495}, {493, 450}, {493, 420}, {493, 420}},
        {{505, 465}, {505, 442}, {505, 493}, {505, 450}, {505, 415}, {505, 412}},
        {{484, 468}, {483, 415}, {484, 495}, {483, 434}, {484, 428}, {483, 383}},
        {{495, 465}, {495, 435}, {495, 500}, {495, 445}, {495, 415}, {495, 405}},
        {{490, 465}, {495, 435}, {490, 500}, {495, 445}, {490, 415}, {495, 405}},
        {{505, 470}, {505, 450}, {505, 493}, {505, 455}, {505, 420}, {505, 420}},
        {{505, 470}, {505, 450}, {505, 495}, {505, 455}, {505, 420}, {505, 420}},
    };
    if (type < 0 || type >= kTypes) type = 0;
    // The mode picks a pair of columns and the display picks one of the pair: the next piece in
    // level mode is 2 + 1 = column 3.
    const int column = (mode == kModeClassic ? 0 : mode == kModeLevel ? 2 : 4) + (firstDisplay ? 0 : 1);
    return {kPlaces[type][column][0], kPlaces[type][column][1]};
}

namespace {
// A whole decimal number, optionally signed, with nothing around it.
std::optional<long long> wholeNumber(const std::string& text) {
    long long value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // The end check refuses trailing text such as "12a"; leading spaces fail too, since from_chars
    // does not skip them.
    if (first == last || error != std::errc() || end != last) return std::nullopt;
    return value;
}
}  // namespace

std::optional<EndgameRun> parseEndgameRun(const std::string& level, const std::string& score) {
    auto l = wholeNumber(level);
    auto s = wholeNumber(score);
    // The range is checked on the long long values, before the casts below; the score limit of
    // 2000000000 still fits a 32-bit int.
    if (!l || !s || *l < 1 || *l > kEndgameLevels || *s < 0 || *s > 2000000000) return std::nullopt;
    return EndgameRun{static_cast<int>(*l), static_cast<int>(*s)};
}

std::optional<EndgameRun> savedEndgameRun(engine::SettingsStore& store) {
    if (!store.getBool("canju_cundan", false)) return std::nullopt;
    // A missing level reads as "0", which is below 1, so a set flag without a level counts as
    // damaged. The flag is then cleared, and the next call returns at the first check.
    if (auto run = parseEndgameRun(store.getString("canju_level", "0"), store.getString("canju_score", "0")))
        return run;
    // The stored texts stay out of the line: they may hold anything, line breaks included.
    engine::logLine("saved endgame run damaged: discarded");
    store.setBool("canju_cundan", false);
    store.flush();
    return std::nullopt;
}

EndgameRun restoreEndgameRun(engine::SettingsStore& store) {
    return savedEndgameRun(store).value_or(EndgameRun{});
}

int readStored(const StoredInt& value) {
    return app::readStoredInt(value.key, value.lo, value.hi, value.fallback);
}

std::string storedNumber(const StoredInt& value, const std::string& none) {
    // Asks the store whether the key exists, so that a value never stored shows as the caller's
    // text and not as the fallback number.
    return engine::SettingsStore::instance().has(value.key) ? std::to_string(readStored(value)) : none;
}

}  // namespace blocks
