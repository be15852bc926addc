// Progress across wins: a first-time win raises the size's highest level and counts towards the coin
// reward, a repeated win changes nothing, every tenth first-time win pays 20 coins; the result shows
// the level, the time and the count.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "dots/progress.h"
#include "engine/node/menu.h"
#include "engine/ui/loading_bar.h"
#include "tests/dots/screens_fixture.h"

namespace dots_screens {
namespace {

TEST(DotsProgress, WinRecordAndCoinRule) {
    EXPECT_EQ(dots::recordWin(1, 1).maxLevel, 2);
    EXPECT_TRUE(dots::recordWin(1, 1).firstTime);
    EXPECT_FALSE(dots::recordWin(5, 3).firstTime);
    EXPECT_EQ(dots::recordWin(5, 3).maxLevel, 5);
    const struct {
        int stored, shown;
        bool reward;
        int after;
    } cases[] = {{0, 1, false, 0}, {1, 1, false, 1}, {9, 9, false, 9}, {10, 10, true, 0}};
    for (const auto& c : cases) {
        const dots::CoinProgress p = dots::coinProgress(c.stored);
        EXPECT_EQ(p.shown, c.shown) << c.stored;
        EXPECT_EQ(p.reward, c.reward) << c.stored;
        EXPECT_EQ(p.storedAfter, c.after) << c.stored;
    }
}

class ProgressTest : public DotsScreensTest {
  protected:
    // Wins a rows level of 6 x 6 after the given seconds; the result is left open.
    void win(int level, double seconds = 0) {
        storeRowsLevel(1, level);
        ASSERT_NE(openLevel(1, level), nullptr);
        run(seconds);
        ASSERT_NO_FATAL_FAILURE(solveRows());
        ASSERT_NE(find("CFlowWinLayer"), nullptr) << "level " << level;
    }
    std::string shownCount() { return labelText("flow_coin_count"); }
    float barPercent() {
        auto* bar = dynamic_cast<engine::LoadingBar*>(find("flow_coin_bar"));
        return bar ? bar->getPercent() : -1;
    }
};

TEST_F(ProgressTest, FirstAndRepeatedWins) {
    store().setInt("flow_six_max_level", 1);
    ASSERT_NO_FATAL_FAILURE(win(1, 65.01));
    EXPECT_EQ(labelText("usetime"), "01:05");
    EXPECT_EQ(labelText("level"), "1");
    EXPECT_EQ(store().getInt("flow_six_max_level"), 2);
    EXPECT_EQ(store().getInt("flow_game_cout"), 1);
    EXPECT_EQ(shownCount(), "1");
    EXPECT_FLOAT_EQ(barPercent(), 10);
    EXPECT_EQ(played("music/victory.mp3"), 1);
    EXPECT_EQ(played("music/win.mp3"), 1);

    ASSERT_NO_FATAL_FAILURE(win(1));
    EXPECT_EQ(store().getInt("flow_six_max_level"), 2);
    EXPECT_EQ(store().getInt("flow_game_cout"), 1);
    EXPECT_EQ(shownCount(), "1");
    EXPECT_EQ(labelText("usetime"), "00:00");
}

TEST_F(ProgressTest, EveryTenthFirstTimeWinPaysTwentyCoins) {
    store().setInt("flow_six_max_level", 1);
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_NO_FATAL_FAILURE(win(level));
        EXPECT_EQ(shownCount(), std::to_string(level));
        EXPECT_FLOAT_EQ(barPercent(), 10.f * level);
        EXPECT_EQ(store().getInt("gold_coin"), level < 10 ? 0 : 20);
    }
    EXPECT_EQ(store().getInt("flow_game_cout"), 0);
    EXPECT_EQ(played("music/coin.mp3"), 1);
    EXPECT_EQ(store().getInt("flow_six_max_level"), 11);

    // Right after the reward a repeated win reads the stored 0 as 1; the next first-time win is 1 too.
    ASSERT_NO_FATAL_FAILURE(win(3));
    EXPECT_EQ(shownCount(), "1");
    EXPECT_EQ(store().getInt("flow_game_cout"), 0);
    ASSERT_NO_FATAL_FAILURE(win(11));
    EXPECT_EQ(shownCount(), "1");
    EXPECT_EQ(store().getInt("flow_game_cout"), 1);
    EXPECT_EQ(store().getInt("gold_coin"), 20);
}

TEST_F(ProgressTest, DamagedHighestLevelIsReadWithinItsRange) {
    const struct {
        const char* stored;
        const char* shown;  // on the size choice
        int unlocked;       // the highest level the grid offers
    } cases[] = {
        {"-3", "1", 1}, {"0", "1", 1}, {"level", "1", 1}, {"99999999999", "80", 80}, {"41", "41", 41}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store().setString("flow_six_max_level", c.stored);
        show(dots::CFlowManagement::create()->goLoadLayer());
        EXPECT_EQ(digits("flow_max_1"), c.shown);
        tapAndStep("flow_size_1");
        pastFade();
        ASSERT_EQ(screenName(), "FlowSelectLevelLayer");
        EXPECT_NE(dynamic_cast<engine::MenuItem*>(find("flow_level_" + std::to_string(c.unlocked))), nullptr);
        if (c.unlocked < 80) {
            EXPECT_EQ(dynamic_cast<engine::MenuItem*>(find("flow_level_" + std::to_string(c.unlocked + 1))),
                      nullptr);
        }
    }
}

TEST_F(ProgressTest, DamagedWinCountAndCoinsStayInTheirRanges) {
    const struct {
        const char* count;  // stored before a first-time win
        const char* gold;
        const char* shown;  // the count on the result
        int goldAfter;
        int countAfter;
    } cases[] = {
        {"16", "0", "10", 20, 0},               // above the reward: it pays, not "17/10"
        {"2147483647", "5", "10", 25, 0},       // at the top of int
        {"9", "2147483647", "10", INT_MAX, 0},  // coins at the top stay there
        {"-4", "0", "1", 0, 1},                 // below 0 counts from 0
        {"10", "0", "10", 20, 0},               // a reward never shown is paid now
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        store().setInt("flow_six_max_level", 1);
        store().setString("flow_game_cout", c.count);
        store().setString("gold_coin", c.gold);
        ASSERT_NO_FATAL_FAILURE(win(1));
        EXPECT_EQ(shownCount(), c.shown);
        EXPECT_EQ(store().getInt("gold_coin"), c.goldAfter);
        EXPECT_EQ(store().getInt("flow_game_cout"), c.countAfter);
    }
}

}  // namespace
}  // namespace dots_screens
