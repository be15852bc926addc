/*
 * Checks how a board is written to and read from key and value pairs, with a map in place of the
 * settings store. The board code reaches the map only through the two callbacks, so a test can
 * damage single values between writing and reading. Results are compared as pictures.
 */
#include "star/save.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/star/star_fixtures.h"

using star_test::boardOf;
using star_test::Picture;
using star_test::pictureOf;

namespace {

using Store = std::map<std::string, int>;

Store saveOf(const star::Board& b) {
    Store s;
    star::writeBoard(b, [&s](const std::string& key, int value) { s[key] = value; });
    return s;
}

star::Board restore(const Store& s) {
    return star::readBoard([&s](const std::string& key) {
        auto it = s.find(key);
        return it == s.end() ? 0 : it->second;
    });
}

TEST(StarSave, KeysNameColumnThenRow) {
    EXPECT_EQ(star::boardKey(0, 0), "row00_col");
    EXPECT_EQ(star::boardKey(3, 7), "row37_col");
    // The last string is row 0, so 1 and 2 lie at the bottom and 4 above the 1. Empty cells are
    // written as -1 rather than left out, hence 100 entries.
    const Store s = saveOf(boardOf({"4", "12"}));
    EXPECT_EQ(s.size(), 100u);
    EXPECT_EQ(s.at("row00_col"), 1);
    EXPECT_EQ(s.at("row01_col"), 4);
    EXPECT_EQ(s.at("row10_col"), 2);
    EXPECT_EQ(s.at("row11_col"), -1);
}

TEST(StarSave, RestoreGivesTheSavedBoardOrARepairedOne) {
    struct Case {
        const char* what;
        Picture saved;
        std::map<std::string, int> damage;  // values written over the save
        Picture restored;
    };
    // In the second case 5 and -2 are no colours, so the 3 and the 2 vanish and only the 0
    // remains. In the third the 3 drops from row 2 to row 1.
    const Case cases[] = {
        {"a sound save", {"3.1", "021"}, {}, {"3.1", "021"}},
        {"colours out of range empty their cells", {"3", "02"}, {{"row01_col", 5}, {"row10_col", -2}}, {"0"}},
        {"a hole in a column closes", {"3", ".", "02"}, {}, {"3", "02"}},
        {"an empty column left of a full one closes", {".02"}, {}, {"02"}},
    };
    for (const Case& c : cases) {
        Store s = saveOf(boardOf(c.saved));
        // Damage goes over a complete save, so the cells it does not name keep their saved values.
        for (const auto& [key, value] : c.damage) s[key] = value;
        const star::Board b = restore(s);
        EXPECT_EQ(pictureOf(b), c.restored) << c.what;
        EXPECT_TRUE(b.isSettled()) << c.what;
    }
    // Missing keys read 0: a save with no keys at all is a full blue board.
    EXPECT_EQ(restore({}).totalStarNum(), 100);
}

TEST(StarSave, PropCountsNeverBelowZero) {
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {3, 3}};
    for (auto [stored, count] : cases) EXPECT_EQ(star::propCount(stored), count) << stored;
}

}  // namespace
