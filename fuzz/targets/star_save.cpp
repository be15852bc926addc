#include <cstring>
#include <map>
#include <string>

#include "fuzz/targets/targets.h"
#include "star/save.h"

namespace fuzz {

int fuzzStarSave(const uint8_t* data, size_t size) {
    // Four bytes per cell, in key order; keys past the end of the input are missing.
    std::map<std::string, int> store;
    bool plain = true;  // every value a colour or −1
    for (int i = 0; i < star::kBoardSize * star::kBoardSize && (i + 1) * 4 <= static_cast<int>(size); ++i) {
        int32_t v;
        std::memcpy(&v, data + 4 * i, 4);
        store[star::boardKey(i / star::kBoardSize, i % star::kBoardSize)] = v;
        plain = plain && v >= -1 && v <= 4;
    }
    auto read = [&store](const std::string& key) {
        auto it = store.find(key);
        return it == store.end() ? 0 : it->second;
    };
    const star::Board board = star::readBoard(read);
    check(board.isSettled(), "a restored board is settled");
    for (int c = 0; c < star::kBoardSize; ++c)
        for (int r = 0; r < star::kBoardSize; ++r) {
            const int v = board.colour(c, r);
            check(v == star::kNoStar || (v >= 0 && v < star::kColourCount), "a restored cell holds a colour");
        }

    // What the game saves again restores to the same board.
    std::map<std::string, int> saved;
    star::writeBoard(board, [&saved](const std::string& key, int value) { saved[key] = value; });
    check(saved.size() == 100, "a save writes every cell");
    check(star::readBoard([&saved](const std::string& key) { return saved.at(key); }) == board,
          "a saved board restores unchanged");

    // A save of colours that already had the settled shape comes back cell for cell.
    star::Board raw;
    for (int c = 0; c < star::kBoardSize; ++c)
        for (int r = 0; r < star::kBoardSize; ++r) raw.set(c, r, read(star::boardKey(c, r)));
    if (plain && raw.isSettled()) check(raw == board, "a sound save restores exactly");
    return 0;
}

}  // namespace fuzz
