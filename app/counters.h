#pragma once
// Counters the player owns (notes, scores, revives taken): they stop at the top of int instead of
// wrapping and never go below 0, whatever the settings store hands back.

#include <string>

namespace engine {
class AtlasTextWidget;
}

namespace app {

// value + amount, kept inside 0..INT_MAX; a negative value counts as 0.
int addToCounter(int value, long long amount);
// A stored counter as the player may own it: a negative value reads as 0.
inline int counterOf(int stored) {
    return addToCounter(stored, 0);
}
// The counter stored at key, read within 0..INT_MAX.
int storedCounter(const std::string& key);
// Reads the counter at key, adds amount within the bounds, stores and flushes it; returns the new value.
int addToStoredCounter(const std::string& key, long long amount);

// The one way to read a stored integer: absent, it is fallback; text that is not a whole decimal
// integer reads as fallback, a number outside [lo, hi] as the nearest bound. A value that had to be
// changed is written back repaired (so it is logged once, not on every read) and logged in one line.
int readStoredInt(const std::string& key, int lo, int hi, int fallback);

// Shows a counter in an atlas label, scaled down where needed so it is never wider than maxWidth.
void showCounter(engine::AtlasTextWidget* label, int value, float maxWidth);
inline constexpr float kNotesLabelWidth = 124;  // the song selection's notes, between the icon and the edge

}  // namespace app
