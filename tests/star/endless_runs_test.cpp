// How an endless run starts and what it carries: a saved game comes back only through continue and
// only once; a damaged save or damaged numbers never give a wrong board or a wrapped score; every
// new run starts from its own values.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/star/screens_fixture.h"

namespace {

using star_test::Picture;
using star_test::StarScreens;

using StarRuns = StarScreens;

TEST_F(StarRuns, APauseClosedWithTheBackKeyLeavesNoSaveForTheNextGame) {
    struct Case {
        const char* what;
        int level, grade, revives;
        const char* button;  // tapped on the decision's pop-up, if any
        int nextLevel, nextGrade;
    };
    const Case cases[] = {
        // The empty board's bonus passes level 1; the transition opens level 2.
        {"passing a level", 1, 990, 3, nullptr, 2, 990 + 20 + 2000},
        // Level 5 is missed with no revive left; "again" starts a new run.
        {"restarting after a loss", 5, 100, 0, "Panel_2/over_again", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        star::level = c.level;
        star::starReviveNum = c.revives;
        openEndless(Picture{"00"}, c.level, c.grade);
        // The first back key opens the pause, which writes the save; the second closes it and has
        // to take the save away again, or the board of pause time could come back in a later game.
        backAndStep();
        ASSERT_TRUE(shown("StarPauseGame"));
        backAndStep();
        ASSERT_FALSE(find("StarPauseGame"));
        EXPECT_FALSE(store().getBool(star::kArchiveKey)) << "the game goes on, its save is gone";
        tapCell({0, 0});
        // An emptied board reaches its decision about 3.7 s after the tap. Six seconds cover that,
        // and the 3 s further down cover the transition to the next board.
        run(6.0);
        if (c.button) {
            ASSERT_TRUE(driver->tap(c.button).ok);
        }
        run(3.0);
        ASSERT_NE(endless(), nullptr);
        EXPECT_EQ(star::level, c.nextLevel);
        EXPECT_EQ(textOf("level_num"), std::to_string(c.nextLevel));
        EXPECT_EQ(star::grade, c.nextGrade);
        // The board of pause time held two stars, so a count of 2 here would show that the old
        // save had been read.
        EXPECT_EQ(endless()->totalStarNum(), 100) << "a new board, not the one of pause time";
    }
}

TEST_F(StarRuns, ASavedBoardThatIsNoBoardIsDiscardedAndTheSavedLevelStartsAnew) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> cells;  // written over a sound save
        bool dropAll;                                            // the cells missing altogether
    };
    std::vector<std::pair<std::string, std::string>> allText, allOutOfRange;
    for (int c = 0; c < star::kBoardSize; ++c)
        for (int r = 0; r < star::kBoardSize; ++r) {
            // Written as text, so that a cell can hold something that is no number at all.
            allText.push_back({star::boardKey(c, r), "star"});
            allOutOfRange.push_back({star::boardKey(c, r), "9"});
        }
    const Case cases[] = {
        {"every cell missing", {}, true},  // first: no cell has been written yet
        {"every cell text", allText, false},
        {"every cell out of range", allOutOfRange, false},
        {"one cell out of range", {{"row00_col", "-7"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set apart from the saved 4, so the level found after loading must come from the store.
        star::level = 1;
        // Skipped when the cells are to be absent: then just the level, the grade and the archive
        // flag below stand in the store.
        if (!c.dropAll) saveEndless(star_test::boardOf({"0011"}), 4, 700);
        store().setInt("level", 4);
        store().setInt("grade", 700);
        store().setBool(star::kArchiveKey, true);
        // Goes after the sound save, overwriting its cells one key at a time.
        for (const auto& [key, text] : c.cells) store().setString(key, text);
        store().flush();
        // Opened just before the scene is made, so the one line expected below stems from loading
        // and not from the set-up.
        engine::LogCapture log;
        show(star::StarGameLayer::createScene(star::StarGameLayer::Entry::Continue));
        ASSERT_NE(endless(), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("saved board"), std::string::npos) << log.lines()[0];
        EXPECT_EQ(star::level, 4);
        // Losing the board costs the player the stars on it but neither level nor score.
        EXPECT_EQ(star::grade, 700);
        EXPECT_EQ(endless()->totalStarNum(), 100);
        EXPECT_FALSE(endless()->levelEnded());
        EXPECT_FALSE(store().getBool(star::kArchiveKey));
    }
}

TEST_F(StarRuns, DamagedNumbersAreReadWithinTheirRangesAndScoresDoNotWrap) {
    struct Case {
        const char* level;
        const char* grade;
        int readLevel, readGrade;
    };
    // Each row damages both numbers: out of range, below the range, not a number or empty, and too
    // long for an int. Low or unreadable values read as level 1 and grade 0, high ones as the top
    // of the range.
    const Case cases[] = {
        {"536875", "2147483640", star::kMaxEndlessLevel, 2147483640},
        {"-3", "-5", 1, 0},
        {"many", "", 1, 0},
        {"99999999999", "99999999999", star::kMaxEndlessLevel, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        saveEndless(star_test::boardOf({"0011"}), 1, 0);
        store().setString("level", c.level);
        store().setString("grade", c.grade);
        show(star::StarGameLayer::createScene(star::StarGameLayer::Entry::Continue));
        ASSERT_NE(endless(), nullptr);
        EXPECT_EQ(star::level, c.readLevel);
        EXPECT_EQ(star::grade, c.readGrade);
        EXPECT_EQ(textOf("target_num"), std::to_string(star::getScoreByLevel(c.readLevel)));
        // A target that had wrapped would be negative here.
        EXPECT_GT(star::getScoreByLevel(c.readLevel), 0);
        tapCell({0, 0});
        // Added in long long so the check itself cannot overflow: 2147483640 + 20 is 2147483660,
        // above INT_MAX, and the game must then hold INT_MAX. Only the pair's 20 is added, because
        // the pair of the other colour keeps the level going and no bonus falls due.
        const long long sum = static_cast<long long>(c.readGrade) + 20;
        EXPECT_EQ(star::grade, sum > INT_MAX ? INT_MAX : sum);
        EXPECT_EQ(textOf("score"), std::to_string(star::grade));
    }
}

TEST_F(StarRuns, NewGameAfterLeavingFromTheWinPopupStartsAtLevelOne) {
    star::level = 2;
    // 2400 + 20 + 2000 = 4420 passes the 2500 of level 2, so the win pop-up opens and not the
    // offer of a revive.
    openEndless(Picture{"00"}, 2, 2400);
    tapCell({0, 0});
    run(6.0);
    ASSERT_TRUE(shown("overNode/Panel_1"));
    ASSERT_TRUE(driver->tap("Panel_1/over_back").ok);
    run(0.2);
    ASSERT_EQ(screen(), "StarHallScene");
    ASSERT_TRUE(driver->tap("star_start").ok);
    run(0.2);
    ASSERT_NE(endless(), nullptr);
    // Level and grade are globals that outlive the scene, so a new game has to reset them itself.
    EXPECT_EQ(star::level, 1);
    EXPECT_EQ(star::grade, 0);
    EXPECT_EQ(textOf("level_num"), "1");
    EXPECT_EQ(textOf("score"), "0");
    EXPECT_FALSE(store().getBool(star::kArchiveKey)) << "the new run dropped the saved one";
}

TEST_F(StarRuns, ANewRunRecordsItsOwnEntryScoreForItsRevives) {
    // A revive restores the entry score of its level (see the revive test); a new run records 0
    // there, not what an earlier run left.
    struct Case {
        const char* what;
        std::function<void()> startNewRun;
    };
    const Case cases[] = {
        {"new game in the star hall",
         [this] {
             show(star::StarHallScene::createScene());
             ASSERT_TRUE(driver->tap("star_start").ok);
         }},
        {"again on the lose pop-up",
         [this] {
             // With no revive left the loss goes straight to the lose pop-up. The lone pair brings
             // 2020, short of the 5500 that level 3 asks.
             star::starReviveNum = 0;
             openEndless(Picture{"00"}, 3, 0);
             tapCell({0, 0});
             run(6.0);
             ASSERT_TRUE(driver->tap("Panel_2/over_again").ok);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setInt("enter_level_grade", 5000);  // left by an earlier run that reached level 2
        store().flush();
        c.startNewRun();
        run(0.2);
        ASSERT_NE(endless(), nullptr);
        EXPECT_EQ(star::level, 1);
        EXPECT_EQ(star::grade, 0);
        EXPECT_EQ(star::starReviveNum, 3);
        // If the 5000 stayed, the first revive of the new run would hand out points it had not
        // earned.
        EXPECT_EQ(store().getInt("enter_level_grade"), 0);
    }
}

}  // namespace
