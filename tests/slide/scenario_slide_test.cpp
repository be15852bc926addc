// A player's road through the sliding puzzle: from the game hall to a solved 3 × 3 level, on to the
// next level and back to the map, all by taps, swipes and simulated time.

#include <string>

#include "slide/level_file.h"
#include "tests/slide/screens_fixture.h"
#include "tests/slide/slide_fixtures.h"
#include "tests/support/test_host.h"

namespace slide_screens {
namespace {

using ScenarioTest = ScreensTest;

TEST_F(ScenarioTest, FromTheHallToAWinThenTheNextLevelAndBackToTheMap) {
    ASSERT_EQ(sceneName(), "HallLayer");
    tapAndStep("Button_game_5");
    ASSERT_EQ(sceneName(), "HallSceneHrd");
    tapAndStep("Button_3");
    ASSERT_EQ(sceneName(), "HRLevel");
    ASSERT_NE(find("level_2"), nullptr);
    tapAndStep("level_2");  // still locked
    ASSERT_TRUE(driver->tap("HRPassLevelLayer/tips_yes"));
    driver->back();  // the map is still in its tip state: nothing happens
    driver->advance(1.0);
    ASSERT_EQ(sceneName(), "HRLevel");

    testing_support::takeHostAdCalls();
    tapAndStep("level_1");
    ASSERT_EQ(sceneName(), "HRGameScene");
    EXPECT_EQ(testing_support::takeHostAdCalls(), "banner,banner");
    EXPECT_EQ(shownBoard(), *slide::readLevel(slide_test::shippedFile(3), 3, 1));

    driver->advance(2.0);
    ASSERT_NO_FATAL_FAILURE(solveOnScreen());
    const int seconds = slide::HrGameLayer->seconds();
    EXPECT_GE(seconds, 2);
    ASSERT_TRUE(driver->waitFor("over_next", 1.1));
    EXPECT_EQ(testing_support::takeHostAdCalls(), "insert,insert");
    EXPECT_EQ(text("over_time"), std::to_string(seconds));
    EXPECT_EQ(text("over_best"), std::to_string(seconds));
    EXPECT_EQ(store().getInt(slide::minTimeKey(3, 1)), seconds);

    tapAndStep("over_next");
    ASSERT_EQ(sceneName(), "HRGameScene");
    EXPECT_EQ(slide::HrGameLayer->level(), 2);
    EXPECT_EQ(shownBoard(), *slide::readLevel(slide_test::shippedFile(3), 3, 2));
    EXPECT_EQ(text("game_time"), "0");

    tapAndStep("game_back");
    ASSERT_EQ(sceneName(), "HRLevel");
    EXPECT_EQ(static_cast<slide::HRLevel*>(scene())->highestUnlocked(), 2);
    EXPECT_EQ(must("level_man")->getPositionY(), must("level_2")->getPositionY())
        << "the marker beside level 2";
    EXPECT_EQ(text("level_1/best_min") + ":" + text("level_1/best_sec"),
              std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60));
    tapAndStep("level_2");
    EXPECT_EQ(sceneName(), "HRGameScene") << "level 2 is open now";
}

}  // namespace
}  // namespace slide_screens
