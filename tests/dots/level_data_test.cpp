// Level keys and the level mapping, the pair-string parser, and the seeding of the settings store,
// including a seeding process killed midway.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "dots/flow_board.h"
#include "dots/level_data.h"
#include "engine/base/log.h"
#include "tests/dots/dots_fixture.h"

namespace {

using dots_test::DotsStoreTest;

TEST(DotsLevelMapping, ChangeIndexSetsKindAndSlotWithinLevelsOneToEighty) {
    struct Case {
        int size, level;
        int kind, section;  // expected; {-1, -1} for "unchanged"
    } cases[] = {
        {0, 1, 0, 1},   {0, 20, 0, 20},  {0, 21, 1, 1},   {0, 75, 3, 15}, {1, 1, 0, 21},
        {3, 41, 2, 61}, {4, 80, 3, 100}, {2, 81, -1, -1}, {1, 0, -1, -1}, {4, -5, -1, -1},
    };
    for (const Case& c : cases) {
        dots::kindIndex = 7;
        dots::sectionIndex = 77;
        dots::changeIndex(c.size, c.level);
        const bool unchanged = c.kind < 0;
        EXPECT_EQ(dots::kindIndex, unchanged ? 7 : c.kind) << c.size << " " << c.level;
        EXPECT_EQ(dots::sectionIndex, unchanged ? 77 : c.section) << c.size << " " << c.level;
    }
    // Over the whole range: 400 distinct keys, each on the grid of its size.
    std::set<std::string> keys;
    for (int size = 0; size < dots::kSizes; ++size)
        for (int level = 1; level <= dots::kLevelsPerSize; ++level) {
            dots::changeIndex(size, level);
            keys.insert(dots::levelKey(dots::kindIndex, dots::sectionIndex));
            EXPECT_EQ(dots::gridSizeOfSection(dots::sectionIndex), dots::kMinGrid + size)
                << size << " " << level;
        }
    EXPECT_EQ(keys.size(), 400u);
    dots::resetLevelGlobals();
}

TEST(DotsLevelMapping, KeysAndGridSizesFollowTheSlot) {
    EXPECT_EQ(dots::levelKey(0, 1), "level0_1");
    EXPECT_EQ(dots::levelKey(3, 100), "level3_100");
    const int grids[][2] = {{1, 5},  {20, 5}, {21, 6},  {41, 7}, {61, 8},
                            {80, 8}, {81, 9}, {100, 9}, {0, 5},  {101, 5}};
    for (auto [section, n] : grids) EXPECT_EQ(dots::gridSizeOfSection(section), n) << section;
    // A block and slot name the same string as a size and level.
    EXPECT_EQ(dots::builtInLevel(1, 1), dots::builtInLevelOf(0, 21));
    EXPECT_EQ(dots::builtInLevel(3, 100), dots::builtInLevelOf(4, 80));
    EXPECT_EQ(dots::builtInLevel(4, 1), "");
    EXPECT_EQ(dots::builtInLevelOf(0, 81), "");
}

TEST(DotsPairText, WellFormedStringsGiveTheirPairs) {
    struct Case {
        const char* text;
        int n;
        std::vector<dots::Pair> pairs;
    } cases[] = {
        {"0,6;16,23;8,17;22,5", 5, {{0, 6}, {16, 23}, {8, 17}, {22, 5}}},
        {"80,0", 9, {{80, 0}}},
        {"05,6", 5, {{5, 6}}},  // one or two digits, a leading zero included
        {"", 5, {}},            // a missing level key: no pairs and nothing logged
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(dots::parsePairs(c.text, c.n), c.pairs) << c.text;
        EXPECT_TRUE(log.lines().empty()) << c.text;
    }
}

TEST(DotsPairText, DamagedStringsGiveNoPairsAndOneLogLine) {
    std::string tenPairs;
    for (int k = 0; k < 10; ++k)
        tenPairs += (k ? ";" : "") + std::to_string(2 * k) + "," + std::to_string(2 * k + 1);
    const struct Case {
        std::string text;
        int n;
    } cases[] = {
        {"0,25", 5},                       // a cell outside the 5 × 5 grid
        {"0,6;6,7", 5},                    // a repeated cell
        {"3,3", 5},                        // a pair on one cell
        {"0,6;", 5},                       // a trailing separator
        {"0;6", 5},                        // the wrong separator
        {"0,6,7", 5},                      // three numbers in a pair
        {"0,,6", 5},                       // an empty number
        {"123,4", 9},                      // three digits
        {" 0,6", 5},                       // a space
        {"-1,6", 5},                       // a sign
        {"a,b", 5},                        // no digits at all
        {tenPairs, 9},                     // more pairs than there are colours
        {std::string(4000, '1'), 9},       // far too long
        {std::string("0,6\0;1,2", 8), 5},  // a zero byte
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_TRUE(dots::parsePairs(c.text, c.n).empty()) << c.text;
        EXPECT_EQ(log.lines().size(), 1u) << c.text;
    }
}

TEST_F(DotsStoreTest, FirstOpeningSeedsEveryLevelAndTheFlagsOnce) {
    dots::CMydata().isHaveSaveFile();
    for (int kind = 0; kind < dots::kKinds; ++kind)
        for (int section = 1; section <= dots::kSlotsPerKind; ++section)
            ASSERT_EQ(store().getString(dots::levelKey(kind, section)), dots::builtInLevel(kind, section))
                << dots::levelKey(kind, section);
    EXPECT_TRUE(store().getBool("isHaveSaveFileXml"));
    EXPECT_TRUE(store().getBool("isSoundOn"));
    EXPECT_EQ(store().all().size(), 402u);  // the 400 level keys and the two flags, nothing else

    // Later openings leave the stored strings alone.
    store().setString("level0_1", "0,1");
    store().setBool("isSoundOn", false);
    store().flush();
    dots::CMydata().isHaveSaveFile();
    EXPECT_EQ(store().getString("level0_1"), "0,1");
    EXPECT_FALSE(store().getBool("isSoundOn"));
}

TEST_F(DotsStoreTest, PlayLayerReadsTheCurrentLevelFromTheStore) {
    dots::CMydata().isHaveSaveFile();
    struct Case {
        int size, level;
        size_t pairs;
    } cases[] = {{0, 2, 4}, {0, 75, 4}, {4, 80, 7}, {4, 1, 9}};
    for (const Case& c : cases) {
        dots::changeIndex(c.size, c.level);
        const auto pairs = dots::readLevelPairs(dots::kindIndex, dots::sectionIndex);
        EXPECT_EQ(pairs, dots::parsePairs(dots::builtInLevelOf(c.size, c.level), 5 + c.size));
        EXPECT_EQ(pairs.size(), c.pairs);
    }
    // A damaged or missing string plays the built-in level, repaired in the store with one log line.
    dots::changeIndex(0, 1);
    const std::string builtIn(dots::builtInLevelOf(0, 1));
    for (const char* stored : {"9,99", "", "level", "0,1;2", "0,0"}) {
        SCOPED_TRACE(stored);
        store().setString("level0_1", stored);
        engine::LogCapture log;
        for (int opening = 0; opening < 2; ++opening)
            EXPECT_EQ(dots::readLevelPairs(0, 1), dots::parsePairs(builtIn, 5));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(store().getString("level0_1"), builtIn);
    }
    EXPECT_TRUE(dots::readLevelPairs(0, 0).empty()) << "a slot that does not exist has no level";
}

// The child seeds a store at `path` and reports on `out` when its store is open.
[[noreturn]] void seedInChild(const std::string& path, int out) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    engine::setLogSink([](const std::string&) {});
    engine::SettingsStore::instance().open(path);
    const char ready = 1;
    if (write(out, &ready, 1) != 1) _exit(1);
    dots::CMydata().isHaveSaveFile();
    _exit(0);
}

TEST(DotsSeeding, KilledDuringSeedingSeedsAgainOnTheNextOpening) {
    engine::SettingsStore::instance().close();  // nothing of this process's store reaches the child
    // Kill points: the level key whose arrival the parent waits for before it kills the seeder.
    const char* killAfter[] = {"level0_1", "level0_60", "level1_30", "level2_5", "level2_99", "level3_50"};
    int cutShort = 0;
    for (const char* key : killAfter) {
        SCOPED_TRACE(key);
        TempDir dir;
        const std::string path = dir / "settings.db";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            seedInChild(path, fds[1]);
        }
        close(fds[1]);
        char ready = 0;
        ASSERT_EQ(read(fds[0], &ready, 1), 1);
        close(fds[0]);
        {
            engine::SettingsStore watcher;
            watcher.open(path);
            while (watcher.getString(key).empty() && !watcher.getBool("isHaveSaveFileXml")) {
            }
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);

        engine::SettingsStore& store = engine::SettingsStore::instance();
        ASSERT_TRUE(store.open(path));
        if (store.getBool("isHaveSaveFileXml")) {
            // Finished before the kill: everything is there.
            EXPECT_EQ(store.getString("level3_100"), dots::builtInLevel(3, 100));
        } else {
            ++cutShort;
            EXPECT_FALSE(store.getString(key).empty());
        }
        dots::CMydata().isHaveSaveFile();
        for (int kind = 0; kind < dots::kKinds; ++kind)
            for (int section = 1; section <= dots::kSlotsPerKind; ++section)
                ASSERT_EQ(store.getString(dots::levelKey(kind, section)), dots::builtInLevel(kind, section))
                    << dots::levelKey(kind, section);
        EXPECT_TRUE(store.getBool("isHaveSaveFileXml"));
        store.close();
    }
    EXPECT_GT(cutShort, 0) << "no kill landed before the seeding finished";
}

}  // namespace
