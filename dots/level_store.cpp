#include "dots/level_data.h"
#include "engine/store/settings_store.h"

// The half of the level data that lives in the running app: the level selection globals and the
// settings store. The rest of level_data.h needs neither, so the board's rules run without them.

namespace dots {

int whichGame = 0;
int persentLevel = 0;
int kindIndex = 0;
int sectionIndex = 0;

void resetLevelGlobals() {
    whichGame = persentLevel = kindIndex = sectionIndex = 0;
}

void changeIndex(int size, int level) {
    if (level < 1 || level > kLevelsPerSize) return;
    kindIndex = (level - 1) / 20;
    sectionIndex = 20 * size + (level - 1) % 20 + 1;
}

std::vector<Pair> readLevelPairs(int kind, int section) {
    auto& store = engine::SettingsStore::instance();
    const std::string key = levelKey(kind, section);
    StoredLevel level = readStoredLevel(store.getString(key, ""), kind, section);
    if (level.repaired) {
        store.setString(key, std::string(builtInLevel(kind, section)));  // logged once, not at every opening
        store.flush();
    }
    return std::move(level.pairs);
}

void CMydata::isHaveSaveFile() {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    if (store.getBool("isHaveSaveFileXml", false)) return;
    store.setBool("isSoundOn", true);
    store.flush();
    for (int kind = 0; kind < kKinds; ++kind) {
        for (int section = 1; section <= kSlotsPerKind; ++section) {
            store.setString(levelKey(kind, section), std::string(builtInLevel(kind, section)));
            store.flush();
        }
    }
    // Last, so an opening cut short by a kill seeds again the next time.
    store.setBool("isHaveSaveFileXml", true);
    store.flush();
}

}  // namespace dots
