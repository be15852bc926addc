// The level tables: the rules as the game plays them, and a validator over every compiled-in layout
// that shares no code with the generator, plus the generator's byte-for-byte reproduction of the
// committed data and the bot's proof that every level-mode level can be won.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "blocks/elsfk_define.h"
#include "blocks/row_rules.h"
#include "engine/base/log.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "tools/blockslevels/bot.h"

using blocks::ElsfkDefine;

namespace {

// The tests below share this one instance, so a table that one of them refills stays as it left it
// for those that run later in the same process.
ElsfkDefine& tables() {
    return *ElsfkDefine::getInstance();
}

// Levels count from 1 while the vectors count from 0, so level 6 is read at index 5. The steps are
// checked twice, through the accessor and in the raw table, which holds them as text.
TEST(BlocksLevelRules, RulesOfSampleLevelsReadAsTheTableGivesThem) {
    struct Case {
        int level;
        bool lines;
        int steps, target, star1, star2, star3;
    };
    const Case cases[] = {
        {1, true, 10, 2, 20, 50, 100},      {6, false, 20, 2, 10, 100, 200},
        {19, false, 40, 14, 150, 250, 400}, {22, false, 28, 4, 500, 800, 1200},
        {43, true, 40, 8, 600, 900, 1200},  {69, false, 75, 24, 300, 600, 1000},
        {79, true, 61, 24, 300, 500, 600},  {80, true, 60, 25, 300, 500, 600},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tables().isLineTask(c.level), c.lines) << c.level;
        EXPECT_EQ(tables().stepsOf(c.level), c.steps) << c.level;
        EXPECT_EQ(tables().stepsByLevel[c.level - 1], std::to_string(c.steps)) << c.level;
        EXPECT_EQ(tables().targetOf(c.level), c.target) << c.level;
        auto stars = tables().starsOf(c.level);
        EXPECT_EQ(stars.star1, c.star1) << c.level;
        EXPECT_EQ(stars.star2, c.star2) << c.level;
        EXPECT_EQ(stars.star3, c.star3) << c.level;
    }
    // Vector equality compares order as well as content, so the list must stay ascending as
    // written here.
    EXPECT_EQ(tables().lineTaskLevels,
              (std::vector<int>{1,  2,  3,  4,  5,  26, 27, 28, 31, 32, 36, 37, 38, 41, 42, 43,
                                49, 50, 51, 52, 53, 61, 62, 63, 64, 65, 76, 77, 78, 79, 80}));
    for (const auto* v :
         {&tables().targetByLevel, &tables().star1ByLevel, &tables().star2ByLevel, &tables().star3ByLevel})
        EXPECT_EQ(v->size(), 80u);
    EXPECT_EQ(tables().stepsByLevel.size(), 80u);
}

// Levels of 0 and below need no score. Level 11 is pinned at 0 between 2300 for level 10 and 3500
// for level 12, so the values cannot be replaced by a steadily rising formula.
TEST(BlocksLevelRules, EndgameScoreNeeded) {
    const std::pair<int, int> cases[] = {{-3, 0},    {0, 0},  {1, 100},   {2, 250},   {3, 550},
                                         {10, 2300}, {11, 0}, {12, 3500}, {14, 4300}, {20, 6700}};
    for (auto [level, score] : cases) EXPECT_EQ(tables().CanJuNeddScoreByLevel(level), score) << level;
}

// The capture has to exist before the first lookup, or the messages would be missed. The levels
// asked for lie just outside the tables: 81 after 80, 21 after 20, and 0 before the first.
TEST(BlocksLevelRules, LevelsATableDoesNotHoldAreRefusedWithALogLine) {
    engine::LogCapture log;
    EXPECT_EQ(tables().presetRows(blocks::kModeLevel, 81), nullptr);
    EXPECT_EQ(tables().presetRows(blocks::kModeEndgame, 21), nullptr);
    EXPECT_EQ(tables().presetRows(blocks::kModeTimed, 0), nullptr);
    EXPECT_EQ(tables().presetRows(blocks::kModeClassic, 1), nullptr);
    EXPECT_TRUE(log.contains("no preset rows for mode 1 level 81"));
    // Emptied so that the checks further down can only be met by messages from the rule lookups.
    log.clear();
    EXPECT_EQ(tables().stepsOf(0), 0);
    EXPECT_EQ(tables().targetOf(81), 0);
    EXPECT_FALSE(tables().isLineTask(-1));
    EXPECT_EQ(tables().starsOf(81).star3, 0);
    EXPECT_TRUE(log.contains("no rules for level 0"));
    // Both the target and the star lookup ask for level 81, so this shows that at least one of
    // them logged, not which.
    EXPECT_TRUE(log.contains("no rules for level 81"));
}

TEST(BlocksLevelRules, FillingATableAgainChangesNothing) {
    tables().addLevel();
    // A copy, not a reference: the second fill would otherwise be compared with itself. A fill
    // that appended instead of replacing would leave 160 entries and fail the size check.
    auto first = tables().levelRows;
    tables().addLevel();
    EXPECT_EQ(tables().levelRows.size(), 80u);
    EXPECT_EQ(tables().levelRows, first);
    EXPECT_TRUE(tables().scratchRows.empty());
}

// The validator: every layout of every table against the content rules.
struct TableSpec {
    int mode;
    // The length doubles as the number of levels the mode must have.
    std::vector<int> rowCounts;  // per level, from 1
};

// Written out by hand as an independent check, so a layout that gains or loses a row needs its
// number changed here too.
const TableSpec kTables[] = {
    {blocks::kModeLevel,
     {4, 5, 4, 4,  5,  5,  3, 5, 6, 5, 4, 4, 4,  4, 5, 4,  4, 4, 2, 4, 6, 6, 5,  5, 9,  5, 6,
      5, 5, 6, 10, 11, 6,  8, 5, 5, 5, 6, 6, 5,  7, 5, 5,  6, 6, 5, 4, 6, 5, 6,  6, 13, 6, 5,
      7, 6, 6, 12, 6,  12, 6, 6, 5, 8, 7, 6, 10, 6, 9, 11, 5, 6, 5, 5, 6, 8, 10, 9, 8,  13}},
    {blocks::kModeEndgame, {6, 4, 5, 5, 5, 6, 5, 4, 5, 11, 6, 7, 6, 6, 8, 12, 9, 6, 8, 6}},
    {blocks::kModeTimed, {5, 4, 4, 4, 4, 4, 4, 4, 5, 4, 5, 4, 4, 5, 6}},
};

// The one layout given with a full row: kept as designed (it clears on the first lock).
bool fullRowAllowed(int mode, int level) {
    return mode == blocks::kModeTimed && level == 2;
}

TEST(BlocksLevelValidator, EveryLayoutKeepsItsRowCountDigitsAndCellRules) {
    for (const auto& table : kTables) {
        int levels = static_cast<int>(table.rowCounts.size());
        // Catches surplus levels: with 80 counts it asks for level 81. Missing ones are caught by
        // the null check inside the loop.
        EXPECT_FALSE(tables().hasLevel(table.mode, levels + 1));
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(testing::Message() << "mode " << table.mode << " level " << level);
            const auto* rows = tables().presetRows(table.mode, level);
            // Stops the whole test, since the pointer is dereferenced next; the levels after it
            // then go unchecked.
            ASSERT_NE(rows, nullptr);
            EXPECT_EQ(static_cast<int>(rows->size()), table.rowCounts[level - 1]);
            // The mode is tested first because the task rules belong to level mode; level 3 of
            // another mode must not be looked up in them.
            bool specialTask = table.mode == blocks::kModeLevel && !tables().isLineTask(level);
            int specials = 0;
            for (const auto& row : *rows) {
                ASSERT_EQ(row.size(), 10u) << row;
                for (char ch : row) {
                    EXPECT_TRUE(ch == '0' || ch == '1' || (ch == '2' && specialTask)) << row;
                    specials += ch == '2';
                }
                if (!fullRowAllowed(table.mode, level)) {
                    EXPECT_NE(row, "1111111111");
                }
            }
            // Without enough special cells the target could not be met from the layout. Level 19
            // has no slack: its two rows hold 7 each, 14 in all, and its target is 14.
            if (specialTask) {
                EXPECT_GE(specials, tables().targetOf(level));
            }
            // The spawn area stays open: each new piece, dropped where it appears, may lock there.
            blocks::RowBoard board;
            board.setPreset(*rows);
            // Each type is tried only in rotation 0 at column 0. The row it would come to rest on
            // is judged by the ceiling of the table's own mode.
            for (int type = 0; type < blocks::kTypes; ++type) {
                blocks::Piece p{type, 0, 0, blocks::kSpawnRow};
                EXPECT_TRUE(blocks::RowBoard::underCeiling(p.landingRow(board.rows.data()), table.mode))
                    << type;
            }
        }
    }
}

TEST(BlocksLevelValidator, DesignedLayoutsAreKeptExactly) {
    struct Case {
        int mode, level;
        std::vector<std::string> rows;
    };
    // Rows are listed from the bottom up, the order in which the board takes them.
    const Case cases[] = {
        {1, 1, {"0000000000", "1111001111", "0000000000", "0001111000"}},
        {1, 6, {"0000000000", "1111001111", "0000000000", "0001111000", "0002002000"}},
        {1, 19, {"2202020222", "2220202022"}},
        {1,
         32,
         {"1111001111", "1110110111", "1111111110", "1110111111", "1110111111", "1111111011", "1111111011",
          "1110111111", "1110111111", "1111111011", "1111111011"}},
        {2, 1, {"0000111000", "0000010000", "0000010000", "0000010000", "0000110000", "0000010000"}},
        {2, 14, {"1010101010", "1101010101", "1010101010", "0101010101", "1010101010", "0101010101"}},
        {3, 1, {"0111111110", "0011111100", "0011111100", "0001111000", "0001111000"}},
        {3, 2, {"1111111111", "1100000011", "1100000011", "1100000011"}},
    };
    for (const auto& c : cases) {
        const auto* rows = tables().presetRows(c.mode, c.level);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(*rows, c.rows) << "mode " << c.mode << " level " << c.level;
    }
}

TEST(BlocksLevelValidator, GeneratorReproducesTheCommittedDataByteForByte) {
    auto tool = std::filesystem::path(BRISKO_BINARY_DIR) / "tools/blockslevels/blockslevels";
    ASSERT_TRUE(std::filesystem::exists(tool)) << "blockslevels is not built";
    TempDir out;
    // Leak detection is turned off for the child process, because a leak report at exit would make
    // the exit code nonzero and fail the next check.
    auto run =
        testing_support::runCommand("ASAN_OPTIONS=detect_leaks=0", tool.string(), {"data", out / "data.cpp"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::string committed = readFile(std::string(BRISKO_SOURCE_DIR) + "/blocks/level_layouts_generated.cpp");
    // Two empty strings would compare equal, so an empty committed file is ruled out first.
    ASSERT_FALSE(committed.empty());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full.
    EXPECT_TRUE(readFile(out / "data.cpp") == committed)
        << "regenerate with: blockslevels data blocks/level_layouts_generated.cpp";
}

TEST(BlocksLevelValidator, TheBotWinsEveryLevelModeLevelOnOneOfTenSeeds) {
    for (int level = 1; level <= blocks::kLevelModeLevels; ++level) {
        // The rows are dereferenced unchecked, so every level up to the limit must have a layout.
        blockslevels::LevelRules rules{*tables().presetRows(blocks::kModeLevel, level),
                                       tables().isLineTask(level), tables().stepsOf(level),
                                       tables().targetOf(level), tables().starsOf(level).star1};
        bool won = false;
        // Stops at the first win, so later seeds cost time only on levels the bot has not yet won.
        for (uint64_t seed = 1; seed <= 10 && !won; ++seed) {
            auto game = blockslevels::playLevel(rules, seed);
            won = game.won;
            if (won) {
                // A win may take one piece more than the step count: level 1 has 10 steps, so up
                // to 11 pieces pass, and its score must reach the first star at 20.
                EXPECT_LE(game.pieces, rules.steps + 1) << level;
                EXPECT_GE(game.score, rules.star1) << level;
            }
        }
        EXPECT_TRUE(won) << "level " << level;
    }
}

}  // namespace
