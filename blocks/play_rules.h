#pragma once
// The play scene's rules as plain numbers, without the engine's nodes: points per clear, the speed
// ladder, steps of a level game, stars, the timed aims and level choice, the endgame time bonus, the
// preview places and the saved endgame run. ElsfkGamesScence applies them and updates its labels.

#include <optional>
#include <string>

#include "blocks/elsfk_define.h"
#include "engine/base/geometry.h"

namespace engine {
class SettingsStore;
}

namespace blocks {

// Points for one clear pass of 1..4 rows; 0 for any other count.
int pointsForLines(int lines);

// One rung of the speed ladder: the gravity interval and the speed level shown.
struct SpeedStep {
    bool changesInterval = true;  // false for 0 points or less: the interval stays as it is
    float interval = 1.0f;
    int level = 1;
};
SpeedStep speedForPoints(int points);

// The step allowance of a level game. The first piece is free; each later one costs a step. Running
// out opens an offer of extra steps at most twice; the third time the level ends.
class StepBudget {
  public:
    enum class Charge { Ok, Offer, End };
    explicit StepBudget(int steps = 0) : steps_(steps) {}
    Charge charge();                           // one new piece
    void grant(int steps) { steps_ = steps; }  // the offer was taken: the count starts again
    int steps() const { return steps_; }       // may be -1 right after running out
    int shown() const { return steps_ < 0 ? 0 : steps_; }
    int offers() const { return offers_; }

  private:
    int steps_;
    int cost_ = 0;
    int offers_ = 0;
};

// Stars of a level-mode score: 0 below star1, then 1, 2 or 3 at the thresholds.
int starsForScore(int score, int star1, int star2, int star3);

// The best star count kept for a level-mode level, 0..3: 0 when the level was never won with stars
// kept (saves from before stars were kept read 0 for a passed level until it is won again).
int bestStars(int level);
// Keeps stars as the level's best when they beat what is kept; flushes.
void recordStars(int level, int stars);

// The score a timed group (1..5) aims at; 0 for any other group.
int timedAim(int group);
// The timed layout of a group for a random draw: one of 3 × group − 2 .. 3 × group.
int timedLevelFor(int group, long draw);
// Seeds the engine's random source afresh from its own stream mixed with the engine clock's seconds:
// a session replays under the same seed and clock, and games started within one second still differ.
void reseedRandom();
// A draw from the engine's random source right after reseedRandom(), as the game does before it
// picks a timed layout.
long freshDraw();

// The endgame time-out bonus for the lowest empty row of the board.
int endgameTimeBonus(int lowestEmptyRow);

// Where a preview piece of a type is placed in a mode, at its first display or as the next piece.
engine::Vec2 previewPosition(int mode, int type, bool firstDisplay);

// An integer the game keeps in the settings store: its key, its range and the value it reads as when
// it is absent or unreadable.
struct StoredInt {
    const char* key;
    int lo, hi, fallback;
};
inline constexpr int kMaxShownCount = 99999999;  // scores and counts: eight digits fit their labels
inline constexpr StoredInt kStoredUndoProps{"fhdj", 0, 999, 0};
inline constexpr StoredInt kStoredClassicBest{"history_max_point", 0, kMaxShownCount, 1};
inline constexpr StoredInt kStoredBestLines{"jindian_total", 0, kMaxShownCount, 1};
inline constexpr StoredInt kStoredLevel{"Elsfk_at_present_level", 1, kLevelModeLevels, 1};
inline constexpr StoredInt kStoredUnlocked{"max_level", 1, kLevelMapButtons, 1};
inline constexpr StoredInt kStoredMusic{"setmusic", 0, 1, 1};
inline constexpr StoredInt kStoredSound{"setsound", 0, 1, 1};
// The stored value read clamped to its range (a damaged one is repaired and logged once).
int readStored(const StoredInt& value);
// A stored number as the labels show it: the text when none is stored, else the number it reads as
// within its range, so a damaged value never shows as whatever the file holds.
std::string storedNumber(const StoredInt& value, const std::string& none);

// A saved endgame run as the hall and the play scene resume it.
struct EndgameRun {
    int level = 1;
    int score = 0;  // points of the earlier levels
    bool operator==(const EndgameRun&) const = default;
};
// The run stored under "canju_cundan", "canju_level" and "canju_score", or nothing when none is saved.
// A stored run whose level is not 1..20 or whose score is not a number from 0 up is discarded as a
// whole (resuming a clamped one would resume another run): one log line, and "canju_cundan" is stored
// false.
std::optional<EndgameRun> savedEndgameRun(engine::SettingsStore& store);
// The saved run, or level 1 with no points.
EndgameRun restoreEndgameRun(engine::SettingsStore& store);
// The same test on the stored texts; nothing when they do not make a run.
std::optional<EndgameRun> parseEndgameRun(const std::string& level, const std::string& score);

}  // namespace blocks
