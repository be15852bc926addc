/*
 * Reads an arbitrary stored string as the level of a slot picked by the first two bytes, and
 * checks the result against the built-in table. A repaired level must equal the slot's own pairs,
 * an accepted one the plain parse of the string. Either way the pairs must then fit the colour
 * limit and the grid.
 */
#include <set>
#include <string_view>

#include "dots/level_data.h"
#include "engine/base/log.h"
#include "fuzz/targets/targets.h"

namespace fuzz {

int fuzzDotsLevel(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int kind = data[0] % (dots::kKinds + 1);            // 0..4: one block beyond the table
    const int section = data[1] % (dots::kSlotsPerKind + 2);  // 0..101: one slot either side
    const std::string_view stored(reinterpret_cast<const char*>(data + 2), size - 2);
    const int n = dots::gridSizeOfSection(section);
    const std::string_view builtIn = dots::builtInLevel(kind, section);

    // Capture has to start before the read, because the number of lines is compared with the
    // repaired flag.
    engine::LogCapture log;
    const dots::StoredLevel level = dots::readStoredLevel(stored, kind, section);
    check(log.lines().size() == (level.repaired ? 1u : 0u), "a repair logs one line, a good string none");
    if (level.repaired) {
        check(level.pairs == dots::parsePairs(builtIn, n) && !level.pairs.empty(),
              "a repaired level plays the slot's built-in pairs");
    } else if (!builtIn.empty()) {
        check(!level.pairs.empty(), "a slot with a level always plays one");
        check(level.pairs == dots::parsePairs(stored, n), "a good stored string plays as it reads");
    } else {
        check(level.pairs.empty() || level.pairs == dots::parsePairs(stored, n),
              "no slot, no level of its own");
    }
    check(level.pairs.size() <= static_cast<size_t>(dots::kMaxPairs), "no more pairs than colours");
    std::set<int> cells;
    for (const dots::Pair& p : level.pairs)
        for (int cell : p) {
            check(cell >= 0 && cell < n * n, "every dot inside the grid");
            // insert reports false for a cell already present, which also catches a pair whose two
            // dots coincide.
            check(cells.insert(cell).second, "no cell holds two dots");
        }
    return 0;
}

}  // namespace fuzz
