/*
 * Tests how a board is saved to and restored from integer settings, with a map standing in for the
 * settings store. saveOf and restore pass lambdas over that map to writeBoard and readBoard, so a
 * test can damage or remove single keys between the two. A restored board comes back settled, and
 * a save that is incomplete, out of range or without stars gives none.
 */
#include "star/save.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/star/star_fixtures.h"

using star_test::boardOf;
using star_test::Picture;
using star_test::pictureOf;

namespace {

using Store = std::map<std::string, int>;

// The map shows exactly which keys were written, empty cells included.
Store saveOf(const star::Board& b) {
    Store s;
    star::writeBoard(b, [&s](const std::string& key, int value) { s[key] = value; });
    return s;
}

// An absent key becomes nullopt rather than a default number, which lets readBoard tell a missing
// cell from an empty one, stored as -1.
std::optional<star::Board> restore(const Store& s) {
    return star::readBoard([&s](const std::string& key) -> std::optional<int> {
        auto it = s.find(key);
        if (it == s.end()) return std::nullopt;
        return it->second;
    });
}

TEST(StarSave, KeysNameColumnThenRow) {
    EXPECT_EQ(star::boardKey(0, 0), "row00_col");
    EXPECT_EQ(star::boardKey(3, 7), "row37_col");
    // "12" is row 0 and "4" lies above it, so the 4 is at column 0, row 1, under row01_col. The
    // first digit is the column, despite the word in the key.
    const Store s = saveOf(boardOf({"4", "12"}));
    EXPECT_EQ(s.size(), 100u);
    EXPECT_EQ(s.at("row00_col"), 1);
    EXPECT_EQ(s.at("row01_col"), 4);
    EXPECT_EQ(s.at("row10_col"), 2);
    EXPECT_EQ(s.at("row11_col"), -1);
}

TEST(StarSave, ACellsTextIsAWholeNumberOrNothing) {
    // Zero is a colour and must stay distinct from unreadable text. The whole text has to be the
    // number, so a leading space or a trailing letter refuses it, and so does a value too large
    // for int.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"3", 3},
        {"-1", -1},
        {"0", 0},
        {"", std::nullopt},
        {"x", std::nullopt},
        {"3x", std::nullopt},
        {" 3", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(star::cellValue(text), value) << '"' << text << '"';
}

TEST(StarSave, RestoreGivesTheSavedBoardSettledOrNone) {
    struct Case {
        const char* what;
        Picture saved;
        std::map<std::string, int> damage;  // values written over the save
        std::vector<std::string> missing;   // keys taken out of it
        std::optional<Picture> restored;    // none: the save is no board
    };
    // Valid cells run from -1 to 4, and the bad rows step just outside with 5 and -2. One bad or
    // missing cell refuses the whole save, while gaps are repaired by settling.
    const Case cases[] = {
        {"a sound save", {"3.1", "021"}, {}, {}, Picture{"3.1", "021"}},
        {"a hole in a column closes", {"3", ".", "02"}, {}, {}, Picture{"3", "02"}},
        {"an empty column left of a full one closes", {".02"}, {}, {}, Picture{"02"}},
        {"a colour out of range", {"3", "02"}, {{"row01_col", 5}}, {}, std::nullopt},
        {"a value below empty", {"3", "02"}, {{"row99_col", -2}}, {}, std::nullopt},
        {"a missing cell", {"3", "02"}, {}, {"row55_col"}, std::nullopt},
        {"no star left", {}, {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        Store s = saveOf(boardOf(c.saved));
        for (const auto& [key, value] : c.damage) s[key] = value;
        for (const std::string& key : c.missing) s.erase(key);
        const std::optional<star::Board> b = restore(s);
        // This has to stop the test on a mismatch, since the lines below dereference both
        // optionals.
        ASSERT_EQ(b.has_value(), c.restored.has_value()) << c.what;
        if (!b) continue;
        EXPECT_EQ(pictureOf(*b), *c.restored) << c.what;
        EXPECT_TRUE(b->isSettled()) << c.what;
    }
    // Differs from the "no star left" row, where all 100 keys are present and hold -1.
    EXPECT_FALSE(restore({})) << "a save with no keys at all";
}

}  // namespace
