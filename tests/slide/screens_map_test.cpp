// The puzzle hall and the level map: size choice, best times, lock tip, scrolling, back keys.

#include <string>

#include "engine/ui/button.h"
#include "slide/hall_scene_hrd.h"
#include "tests/slide/screens_fixture.h"

namespace slide_screens {
namespace {

using MapTest = ScreensTest;

TEST_F(MapTest, SizeButtonOpensItsMapAndBackKeysClimbToTheGameHall) {
    store().setInt(slide::maxLevelKey(3), 7);
    store().setInt(slide::maxLevelKey(5), 3);
    show(slide::HallSceneHrd::createScene());
    tapAndStep("Button_5");
    EXPECT_EQ(store().getInt(slide::kWhichGameKey), 5);
    ASSERT_EQ(sceneName(), "HRLevel");
    EXPECT_EQ(static_cast<slide::HRLevel*>(scene())->highestUnlocked(), 3);
    EXPECT_EQ(must("level_man")->getPosition(), must("level_num_3")->getPosition() + engine::Vec2(0, 80));

    backAndStep();
    EXPECT_EQ(sceneName(), "HallSceneHrd");
    backAndStep();
    EXPECT_EQ(sceneName(), "HallLayer");
}

TEST_F(MapTest, SolvedLevelsShowTheirBestAsMinutesAndSeconds) {
    store().setInt(slide::minTimeKey(3, 1), 75);
    store().setInt(slide::minTimeKey(3, 2), 9);
    store().setInt(slide::minTimeKey(3, 3), -65);  // damaged: no record
    openMap(3, 5);
    EXPECT_EQ(text("level_1/best_min") + text("level_1/best_colon") + text("level_1/best_sec"), "1:15");
    EXPECT_EQ(text("level_2/best_min") + text("level_2/best_colon") + text("level_2/best_sec"), "0:9");
    EXPECT_FLOAT_EQ(must("level_1/best_sec")->getScale(), 0.5f);
    for (int level : {3, 4, 5})  // damaged, never stored, the highest unlocked level
        EXPECT_EQ(find("level_" + std::to_string(level) + "/best_min"), nullptr) << level << " has no record";
}

TEST_F(MapTest, LockedLevelOpensTheTipWhichBackKeyOrItsButtonCloses) {
    struct Case {
        bool closeWithButton;
        int backPressesToLeave;  // closing by the button leaves the map in its tip state
    };
    for (Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.closeWithButton ? "button" : "back key");
        openMap(3, 2);
        tapAndStep("level_3");
        ASSERT_NE(scene()->getChildByTag(slide::HRLevel::kTipTag), nullptr);
        EXPECT_EQ(store().getInt(slide::kPresentLevelKey), 0) << "no level entered";

        ASSERT_TRUE(driver->tap("level_1"));  // under the tip: swallowed
        driver->advanceFrames(1);
        EXPECT_EQ(sceneName(), "HRLevel");

        if (c.closeWithButton)
            tapAndStep("HRPassLevelLayer/tips_yes");
        else
            backAndStep();
        EXPECT_EQ(find("HRPassLevelLayer"), nullptr);
        for (int i = 0; i < c.backPressesToLeave; ++i) {
            EXPECT_EQ(sceneName(), "HRLevel");
            backAndStep();
        }
        EXPECT_EQ(sceneName(), "HallSceneHrd");
    }
}

TEST_F(MapTest, UnlockedLevelEntersThePuzzle) {
    openMap(4, 6);
    tapAndStep("level_6");
    EXPECT_EQ(store().getInt(slide::kPresentLevelKey), 6);
    ASSERT_EQ(sceneName(), "HRGameScene");
    EXPECT_EQ(slide::HrGameLayer->level(), 6);
    EXPECT_EQ(slide::HrGameLayer->board().size(), 4);
}

TEST_F(MapTest, MapScrollsTheHighestUnlockedLevelIntoView) {
    struct Case {
        int unlocked;
        int marked;  // the level carrying the marks
        float y;     // the container after the 1 s scroll
    };
    // Buttons stand at 70 + 120 (L − 1): on the first screen the button goes to 50, further up to
    // the middle. Every level solved (101) shows level 100.
    for (Case c : {Case{1, 1, -20}, Case{9, 9, 480 - 1030}, Case{101, 100, 480 - 11950}}) {
        SCOPED_TRACE(c.unlocked);
        openMap(3, c.unlocked);
        driver->advance(1.1);
        EXPECT_FLOAT_EQ(must("level_container")->getPositionY(), c.y);
        EXPECT_EQ(must("level_sprite")->getPosition(),
                  must("level_num_" + std::to_string(c.marked))->getPosition() + engine::Vec2(0, 70));
    }
}

TEST_F(MapTest, DraggingMovesTheRoadWithinItsEnds) {
    openMap(3, 1);
    driver->advance(1.1);
    engine::Node* road = must("level_container");
    ASSERT_TRUE(driver->swipe({60, 300}, {60, 250}, 0.2));  // off the buttons
    EXPECT_FLOAT_EQ(road->getPositionY(), -70);
    ASSERT_TRUE(driver->swipe({60, 300}, {60, 700}, 0.2));
    driver->advance(2.5);
    EXPECT_FLOAT_EQ(road->getPositionY(), 0) << "held at the top";
}

TEST_F(MapTest, ADragStartingOnALevelButtonScrollsAndATapStillOpens) {
    openMap(3, 20);
    driver->advance(1.1);
    engine::Node* road = must("level_container");
    const float before = road->getPositionY();
    engine::Rect button;
    ASSERT_TRUE(driver->rectOf("level_19", button));
    const engine::Vec2 from{button.midX(), button.midY()};
    ASSERT_TRUE(driver->swipe(from, from + engine::Vec2(0, -300), 0.3));
    EXPECT_LE(road->getPositionY(), before - 300) << "the road follows the finger the whole way";
    driver->advance(2.5);
    EXPECT_EQ(sceneName(), "HRLevel") << "the drag clicked nothing";
    EXPECT_EQ(store().getInt(slide::kPresentLevelKey), 0);
    EXPECT_FALSE(static_cast<engine::Button*>(must("level_19"))->isPressed());

    tapAndStep("level_19");
    EXPECT_EQ(store().getInt(slide::kPresentLevelKey), 19);
    EXPECT_EQ(sceneName(), "HRGameScene");
}

}  // namespace
}  // namespace slide_screens
