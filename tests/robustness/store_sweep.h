#pragma once
// The store-to-screen harness: the tour of every screen, run on a data folder whose settings store
// starts from a played store with some of its values damaged. Shared by the sweep test, which damages
// each key in turn with each damaged form, and by a fuzz target, which takes the damage from its input.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/robustness/tour.h"

namespace robustness {

using StoredValues = std::map<std::string, std::string>;

// One stored value replaced: a text (any bytes), SQL NULL, or the row deleted.
struct Damage {
    enum class Kind { text, null, deleted };
    std::string key;
    Kind kind = Kind::text;
    std::string text;
};

// The damaged forms a value takes in the sweep, given its intact text.
struct DamagedForm {
    const char* name;
    Damage::Kind kind;
    std::string text;
};
std::vector<DamagedForm> damagedForms(const std::string& intact);

struct StoreRun {
    TourResult tour;
    StoredValues before;           // the store as the app found it
    StoredValues after;            // the store when the tour ended, unflushed sets included
    std::set<std::string> read;    // keys read from the database file while they held what it found
    std::vector<std::string> log;  // the engine's log lines
};

// The played store the sweep starts from, made once per process by a tour on a fresh store with the
// games' progress seeded, and the run of the tour on it undamaged.
const StoredValues& playedStore();
const StoreRun& intactRun();

// The tour on the played store with the damages applied.
StoreRun tourWithDamage(const std::vector<Damage>& damages);

// What went wrong in a damaged run compared with the intact one: a game's screen no longer reached,
// the tour stuck, an earned value other than the damaged ones grown (a level passed or a reward paid
// that the tour did not earn). Empty when all is well.
std::vector<std::string> compareWithIntact(const StoreRun& damaged, const std::set<std::string>& damagedKeys);

// A decimal integer as the store writes one (no sign but '-', no spaces, within long long).
bool wholeNumber(const std::string& text, long long& value);

// The asset tree the harness runs on: $BRISKO_ASSET_ROOT, else the one the build made.
std::string sweepAssetRoot();

}  // namespace robustness
