// The result layer after a solve: times, logo and tune, and where its three buttons lead.

#include <optional>
#include <string>

#include "engine/node/sprite.h"
#include "slide/level_file.h"
#include "tests/slide/screens_fixture.h"
#include "tests/slide/slide_fixtures.h"
#include "tests/support/test_host.h"

namespace slide_screens {
namespace {

using ResultTest = ScreensTest;

std::string picture(engine::Node* node) {
    return node ? node->describePicture() : "<none>";
}

TEST_F(ResultTest, FirstSolveIsARecordAndASlowerOneIsNot) {
    openLevel(3, 4);
    // The wait of 3.5 s here against 10.5 s in the second play keeps the two whole-number times
    // well apart, so the strict comparison further down does not hang on rounding.
    driver->advance(3.5);
    ASSERT_NO_FATAL_FAILURE(solveOnScreen());
    ASSERT_TRUE(driver->waitFor("over_logo", 1.1));
    // Kept as a copy, because the second result shows its own time under the same node name.
    const std::string first = text("over_time");
    EXPECT_EQ(text("over_best"), first);
    EXPECT_EQ(std::to_string(store().getInt(slide::minTimeKey(3, 4))), first);
    EXPECT_EQ(picture(find("over_logo")), "over/logo1.png");
    EXPECT_EQ(lastPath("playEffect"), "music/hrdao2.mp3");

    tapAndStep("over_again");
    EXPECT_EQ(slide::HrGameLayer->level(), 4);
    driver->advance(10.5);
    ASSERT_NO_FATAL_FAILURE(solveOnScreen());
    ASSERT_TRUE(driver->waitFor("over_logo", 1.1));
    // Compared as numbers: as text "10" would sort before "4".
    EXPECT_GT(std::stoi(text("over_time")), std::stoi(first));
    EXPECT_EQ(text("over_best"), first);
    // The level time follows the latest play even when it is slower, while the best time above
    // stays with the first.
    EXPECT_EQ(store().getInt(slide::levelTimeKey(3, 4)), std::stoi(text("over_time")));
    EXPECT_EQ(picture(find("over_logo")), "over/logo2.png");
    EXPECT_EQ(lastPath("playEffect"), "music/hrdao1.mp3");
}

TEST_F(ResultTest, ButtonsLeadToTheMapTheSameLevelOrTheNext) {
    struct Case {
        int level;
        const char* button;
        int unlockedAfter;
        int playedNext;  // level of the puzzle that follows; 0 = the map
    };
    const Case cases[] = {
        {4, "over_next", 5, 5},
        {4, "over_again", 5, 4},
        {4, "over_back", 5, 0},
        {100, "over_next", 101, 1},  // after the last level comes level 1 again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.button);
        // Three cases play level 4. Putting the highest level back to the case's own makes the
        // solve raise it again; otherwise the 5 left by the case before would pass the check by
        // itself.
        store().setInt(slide::maxLevelKey(3), c.level);
        openLevel(3, c.level);
        ASSERT_NO_FATAL_FAILURE(solveOnScreen());
        ASSERT_TRUE(driver->waitFor(c.button, 1.1));
        // Read before the button is tapped, so the unlock belongs to the solve and not to the way
        // out. Level 100 stores 101 although level 1 is played next.
        EXPECT_EQ(store().getInt(slide::maxLevelKey(3)), c.unlockedAfter);
        tapAndStep(c.button);
        if (c.playedNext == 0) {
            ASSERT_EQ(sceneName(), "HRLevel");
            EXPECT_EQ(static_cast<slide::HRLevel*>(scene())->highestUnlocked(), c.unlockedAfter);
            EXPECT_NE(find("level_" + std::to_string(c.level) + "/best_min"), nullptr);
            continue;
        }
        ASSERT_EQ(sceneName(), "HRGameScene");
        EXPECT_EQ(store().getInt(slide::kPresentLevelKey), c.playedNext);
        EXPECT_EQ(slide::HrGameLayer->level(), c.playedNext);
        // Compares the pieces with the shipped file, so a button that sets the right number but
        // deals another puzzle still fails.
        EXPECT_EQ(std::optional(shownBoard()), slide::readLevel(slide_test::shippedFile(3), 3, c.playedNext));
        EXPECT_EQ(find("HRWinLayer"), nullptr);
    }
}

// What a player may do in the second between the solve and the result: one solve is counted, and
// its unlock stands even when the result never shows.
TEST_F(ResultTest, OneSolvePerPlayAndItsUnlockStandsWhateverFollowsWithinTheSecond) {
    struct Case {
        // Also picks the branch below, by prefix or by whole text; rewording a name sends its case
        // down another branch.
        const char* name;
        int winLayers;  // result layers shown
    };
    const Case cases[] = {{"a slow swipe on the solved board that moves nothing", 1},
                          {"the back button", 0},
                          {"the back key, which waits for the result", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeroed for each case, so a time found under level 2 at the end can come from this case
        // alone.
        for (const std::string& key : {slide::minTimeKey(3, 2), slide::levelTimeKey(3, 2)})
            store().setInt(key, 0);
        store().setInt(slide::maxLevelKey(3), 1);
        openLevel(3, 1);
        ASSERT_NO_FATAL_FAILURE(solveOnScreen());
        // Drops the ad calls made so far; the count at the end then covers just what follows the
        // solve.
        testing_support::takeHostAdCalls();
        const std::string what = c.name;
        if (what.rfind("a slow swipe", 0) == 0) {
            // Starts on the blank's row before the result and ends after it arrived.
            const engine::Vec2 blank = slide_test::centre(3, 2, 0);
            // A cell is 490 / 3, about 163, wide. The swipe goes from y 302 down to 272, inside
            // the blank's own cell, whose lower edge is at 220, so it gives no piece a reason to
            // slide.
            ASSERT_TRUE(driver->swipe(blank, blank - engine::Vec2(0, 30), 1.5));
            driver->advance(1.5);
        } else if (what == "the back button") {
            driver->advance(0.5);
            tapAndStep("game_back");
        } else {
            driver->advance(0.5);
            backAndStep();
            EXPECT_FALSE(find("tips_yes")) << "no exit question under the coming result";
            // With the 0.5 s before the key this makes 1.5 s since the solve, past the moment the
            // result is due.
            driver->advance(1.0);
        }
        int shown = 0;
        // When the back button has left the game there is no HRGameLayer and the count stays 0.
        if (engine::Node* layer = find("HRGameLayer"))
            for (const auto& holder : layer->getChildren())
                if (holder->getChildByName("HRWinLayer")) ++shown;
        EXPECT_EQ(shown, c.winLayers);
        EXPECT_EQ(store().getInt(slide::maxLevelKey(3)), 2) << "level 2 and no further";
        EXPECT_EQ(store().getInt(slide::minTimeKey(3, 2)), 0) << "level 2 was never played";
        EXPECT_EQ(store().getInt(slide::levelTimeKey(3, 2)), 0);
        const std::string ads = testing_support::takeHostAdCalls();
        size_t inserts = 0;
        for (size_t at = ads.find("insert"); at != std::string::npos; at = ads.find("insert", at + 1))
            ++inserts;
        // Two insert calls belong to one result layer, so leaving before the result must produce
        // none.
        EXPECT_EQ(inserts, 2u * c.winLayers) << ads;
        slide::HRGameScene::clear();
    }
}

TEST_F(ResultTest, BackOnTheResultLeavesForTheMapAsItsBackButtonDoes) {
    store().setInt(slide::maxLevelKey(3), 1);
    openLevel(3, 1);
    ASSERT_NO_FATAL_FAILURE(solveOnScreen());
    // Waits until the result is up, unlike the back key case above, which presses at 0.5 s.
    driver->advance(1.5);
    ASSERT_TRUE(find("HRWinLayer"));
    backAndStep();
    EXPECT_FALSE(find("tips_yes"));
    EXPECT_EQ(sceneName(), "HRLevel");
    slide::HRGameScene::clear();
}

}  // namespace
}  // namespace slide_screens
