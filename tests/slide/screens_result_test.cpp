// The result layer after a solve: times, logo and tune, and where its three buttons lead.

#include <optional>
#include <string>

#include "engine/node/sprite.h"
#include "slide/level_file.h"
#include "tests/slide/screens_fixture.h"
#include "tests/slide/slide_fixtures.h"

namespace slide_screens {
namespace {

using ResultTest = ScreensTest;

std::string picture(engine::Node* node) {
    return node ? node->describePicture() : "<none>";
}

TEST_F(ResultTest, FirstSolveIsARecordAndASlowerOneIsNot) {
    openLevel(3, 4);
    driver->advance(3.5);
    ASSERT_NO_FATAL_FAILURE(solveOnScreen());
    ASSERT_TRUE(driver->waitFor("over_logo", 1.1));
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
    EXPECT_GT(std::stoi(text("over_time")), std::stoi(first));
    EXPECT_EQ(text("over_best"), first);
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
        store().setInt(slide::maxLevelKey(3), c.level);
        openLevel(3, c.level);
        ASSERT_NO_FATAL_FAILURE(solveOnScreen());
        ASSERT_TRUE(driver->waitFor(c.button, 1.1));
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
        EXPECT_EQ(std::optional(shownBoard()), slide::readLevel(slide_test::shippedFile(3), 3, c.playedNext));
        EXPECT_EQ(find("HRWinLayer"), nullptr);
    }
}

}  // namespace
}  // namespace slide_screens
