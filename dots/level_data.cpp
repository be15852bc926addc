/*
 * Maps a level between its two addresses, block and slot or size and level, and turns pair strings
 * into checked cell pairs. One parser does the checking: it appends to the caller's vector and
 * returns a reason at the first fault, so its callers clear what was collected before it.
 * parsePairs then gives an empty list, while readStoredLevel parses the slot's built-in string
 * instead and marks the level repaired, so that it can be stored back.
 */
#include "dots/level_data.h"

#include <cstdio>

#include "dots/level_table.h"
#include "engine/base/log.h"

namespace dots {

int gridSizeOfSection(int section) {
    if (section < 1 || section > kSlotsPerKind) return kMinGrid;
    // Integer division groups the slots by twenty: slot 20 gives 5 + 19 / 20 = 5, slot 21 gives 6.
    return kMinGrid + (section - 1) / 20;
}

std::string levelKey(int kind, int section) {
    char key[32];
    std::snprintf(key, sizeof key, "level%d_%d", kind, section);
    return key;
}

std::string_view builtInLevelOf(int size, int level) {
    if (size < 0 || size >= kSizes || level < 1 || level > kLevelsPerSize) return {};
    const char* text = kLevelTable[size][level - 1];
    return text ? std::string_view(text) : std::string_view();
}

std::string_view builtInLevel(int kind, int section) {
    if (kind < 0 || kind >= kKinds || section < 1 || section > kSlotsPerKind) return {};
    // Block 1, slot 23 is size 22 / 20 = 1 and level 20 + 22 % 20 + 1 = 23, the inverse of
    // changeIndex.
    return builtInLevelOf((section - 1) / 20, kind * 20 + (section - 1) % 20 + 1);
}

namespace {

// Why a pair string was refused, or null when it is well formed.
const char* pairTextFault(std::string_view text, int n, std::vector<Pair>& out) {
    if (n < kMinGrid || n > kMaxGrid) return "no such grid";
    if (text.size() > static_cast<size_t>(kMaxPairText)) return "too long";
    std::vector<bool> used(static_cast<size_t>(n * n), false);
    size_t i = 0;
    while (true) {
        Pair pair{};
        for (int j = 0; j < 2; ++j) {
            int value = 0;
            size_t digits = 0;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                value = value * 10 + (text[i] - '0');
                ++i;
                // Stopping at the third digit keeps value below 1000, so a long run of digits
                // cannot overflow it.
                if (++digits > 2) return "a number of more than two digits";
            }
            if (digits == 0) return "a missing number";
            if (value >= n * n) return "a cell outside the grid";
            if (used[static_cast<size_t>(value)]) return "a repeated cell";
            used[static_cast<size_t>(value)] = true;
            pair[static_cast<size_t>(j)] = value;
            if (j == 0) {
                if (i >= text.size() || text[i] != ',') return "a pair without its comma";
                ++i;
            }
        }
        out.push_back(pair);
        // The length limit alone does not bound the count: ten pairs over cells 0 to 19 take only
        // 49 characters.
        if (out.size() > static_cast<size_t>(kMaxPairs)) return "too many pairs";
        if (i >= text.size()) return nullptr;
        if (text[i] != ';') return "a wrong separator";
        ++i;  // another pair must follow
    }
}

}  // namespace

std::vector<Pair> parsePairs(std::string_view text, int n) {
    std::vector<Pair> pairs;
    if (text.empty()) return pairs;
    if (const char* fault = pairTextFault(text, n, pairs)) {
        engine::log("dots level refused: %s", fault);
        pairs.clear();
    }
    return pairs;
}

StoredLevel readStoredLevel(std::string_view stored, int kind, int section) {
    StoredLevel level;
    const int n = gridSizeOfSection(section);
    const char* fault = stored.empty() ? "no pairs" : pairTextFault(stored, n, level.pairs);
    if (!fault) return level;
    // The second parse appends to the same vector, so pairs read before the fault must go first.
    level.pairs.clear();
    const std::string_view builtIn = builtInLevel(kind, section);
    if (builtIn.empty()) return level;  // no such slot: nothing to play or repair
    engine::log("dots %s: %s, the built-in level is played", levelKey(kind, section).c_str(), fault);
    level.repaired = true;
    if (pairTextFault(builtIn, n, level.pairs)) level.pairs.clear();
    return level;
}

}  // namespace dots
