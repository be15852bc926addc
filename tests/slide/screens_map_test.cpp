// The puzzle hall and the level map: size choice, best times, lock tip, scrolling, back keys.

#include <string>

#include "engine/ui/button.h"
#include "slide/hall_scene_hrd.h"
#include "tests/slide/screens_fixture.h"

namespace slide_screens {
namespace {

using MapTest = ScreensTest;

// The two sizes get different progress, so the 3 read back after tapping Button_5 can come only
// from size 5's key; a map that used size 3's record would report 7.
TEST_F(MapTest, SizeButtonOpensItsMapAndBackKeysClimbToTheGameHall) {
    store().setInt(slide::maxLevelKey(3), 7);
    store().setInt(slide::maxLevelKey(5), 3);
    show(slide::HallSceneHrd::createScene());
    tapAndStep("Button_5");
    EXPECT_EQ(store().getInt(slide::kWhichGameKey), 5);
    ASSERT_EQ(sceneName(), "HRLevel");
    EXPECT_EQ(static_cast<slide::HRLevel*>(scene())->highestUnlocked(), 3);
    EXPECT_EQ(must("level_man")->getPositionY(), must("level_3")->getPositionY())
        << "the marker beside level 3";

    // The two back presses retrace the way in one screen at a time, first to the size choice and
    // then to the game hall.
    backAndStep();
    EXPECT_EQ(sceneName(), "HallSceneHrd");
    backAndStep();
    EXPECT_EQ(sceneName(), "HallLayer");
}

// Each expected string joins three labels. text() returns a "<no ...>" marker for a missing node,
// so a label that was never built fails the comparison.
TEST_F(MapTest, SolvedLevelsShowTheirBestAsMinutesAndSeconds) {
    // 75 s splits into 75 / 60 = 1 and 75 % 60 = 15. The 9 s record below expects "0:9", so
    // seconds are not padded with a zero.
    store().setInt(slide::minTimeKey(3, 1), 75);
    store().setInt(slide::minTimeKey(3, 2), 9);
    store().setInt(slide::minTimeKey(3, 3), -65);  // damaged: no record
    openMap(3, 5);
    EXPECT_EQ(text("level_1/best_min") + text("level_1/best_colon") + text("level_1/best_sec"), "1:15");
    EXPECT_EQ(text("level_2/best_min") + text("level_2/best_colon") + text("level_2/best_sec"), "0:9");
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
        // A fresh map for each case, so the tip state left by one way of closing cannot carry over
        // into the next.
        openMap(3, 2);
        tapAndStep("level_3");
        ASSERT_NE(scene()->getChildByTag(slide::HRLevel::kTipTag), nullptr);
        // The store is shared by both cases, so this also relies on the first pass having entered
        // no level.
        EXPECT_EQ(store().getInt(slide::kPresentLevelKey), 0) << "no level entered";

        // The tap reports success although the tip takes the touch, so the scene name checked next
        // is what shows that level 1 did not open.
        ASSERT_TRUE(driver->tap("level_1"));  // under the tip: swallowed
        driver->advanceFrames(1);
        EXPECT_EQ(sceneName(), "HRLevel");

        if (c.closeWithButton)
            tapAndStep("HRPassLevelLayer/tips_yes");
        else
            backAndStep();
        EXPECT_EQ(find("HRPassLevelLayer"), nullptr);
        // After the button, the first back press only ends the tip state and the map must still be
        // there on the second round; after the back key, one press leaves.
        for (int i = 0; i < c.backPressesToLeave; ++i) {
            EXPECT_EQ(sceneName(), "HRLevel");
            backAndStep();
        }
        EXPECT_EQ(sceneName(), "HallSceneHrd");
    }
}

TEST_F(MapTest, UnlockedLevelEntersThePuzzle) {
    // Level 6 is the highest unlocked one, so this checks the boundary: that level itself can be
    // entered.
    openMap(4, 6);
    tapAndStep("level_6");
    EXPECT_EQ(store().getInt(slide::kPresentLevelKey), 6);
    // This has to stop the test on failure, because the lines below dereference the global
    // HrGameLayer, which needs a puzzle on screen.
    ASSERT_EQ(sceneName(), "HRGameScene");
    EXPECT_EQ(slide::HrGameLayer->level(), 6);
    EXPECT_EQ(slide::HrGameLayer->board().size(), 4);
}

TEST_F(MapTest, MapScrollsTheHighestUnlockedLevelIntoView) {
    struct Case {
        int unlocked;
        // Differs from unlocked only at 101, the value past the last of the 100 levels.
        int marked;  // the level carrying the marks
        float y;     // the container after the 1 s scroll
    };
    // Buttons (112.5 high) stand at 70 + 120 (L − 1): on the first screen the button goes to 50, or
    // as high as its whole height shows (68.25); further up to the middle. Every level solved (101)
    // shows level 100.
    for (Case c : {Case{1, 1, -1.75f}, Case{9, 9, 480 - 1030}, Case{101, 100, 480 - 11950}}) {
        SCOPED_TRACE(c.unlocked);
        openMap(3, c.unlocked);
        // Slightly longer than the 1 s scroll, so the container is read at rest.
        driver->advance(1.1);
        // For level 9 the button stands at 70 + 120 × 8 = 1030, and a container at -550 brings it
        // to 480, half of the 960 high screen.
        EXPECT_FLOAT_EQ(must("level_container")->getPositionY(), c.y);
        EXPECT_EQ(must("level_sprite")->getPosition(),
                  must("level_" + std::to_string(c.marked))->getPosition());
    }
}

TEST_F(MapTest, TheMapReadsOnAPhone) {
    // 12345 s is 205 minutes and 45 seconds, a wide text to fit into the button.
    store().setInt(slide::minTimeKey(3, 1), 12345);  // over three hours: five digits of minutes
    for (int unlocked : {1, 2, 6, 7}) {
        SCOPED_TRACE(unlocked);
        openMap(3, unlocked);
        driver->advance(1.1);
        auto rect = [&](const std::string& name) {
            engine::Rect r;
            EXPECT_TRUE(driver->rectOf(name, r)) << name;
            return r;
        };
        const std::string marked = "level_" + std::to_string(unlocked);
        auto onScreen = [](const engine::Rect& r) {
            return r.minX() >= 0 && r.minY() >= 0 && r.maxX() <= 540 && r.maxY() <= 960;
        };
        EXPECT_TRUE(onScreen(rect(marked))) << "the level to play shows whole";
        const engine::Rect marker = rect("level_man");
        EXPECT_TRUE(onScreen(marker));
        // With level 1 unlocked the lower neighbour would be level 0, which is skipped.
        for (int other : {unlocked - 1, unlocked + 1}) {
            if (other < 1) continue;
            EXPECT_FALSE(marker.intersects(rect("level_" + std::to_string(other))))
                << "the marker covers level " << other;
        }
        EXPECT_GE(rect("level_num_" + std::to_string(unlocked)).size.height, 36) << "a readable number";

        const std::string next = std::to_string(unlocked + 1);
        EXPECT_NE(find("level_lock_" + next), nullptr) << "the next level shows its lock";
        EXPECT_NE(must("level_" + next)->getColor(), must(marked)->getColor());
        EXPECT_EQ(find("level_lock_" + std::to_string(unlocked)), nullptr);
    }
    // The best time of level 1, readable and inside its button.
    engine::Rect button, minutes, seconds;
    // The map of the last pass, with 7 levels unlocked, is still up. Level 1 shows its time there
    // because it lies below the highest unlocked level, which shows none.
    ASSERT_TRUE(driver->rectOf("level_1", button));
    ASSERT_TRUE(driver->rectOf("level_1/best_min", minutes));
    ASSERT_TRUE(driver->rectOf("level_1/best_sec", seconds));
    EXPECT_GE(minutes.size.height, 20);
    EXPECT_GE(minutes.minX(), button.minX());
    EXPECT_LE(seconds.maxX(), button.maxX());
}

TEST_F(MapTest, DraggingMovesTheRoadWithinItsEnds) {
    openMap(3, 1);
    driver->advance(1.1);
    engine::Node* road = must("level_container");
    // The finger moves 50 down and the road must follow one for one from its resting place at
    // -1.75. The position is read before time advances again, so no later glide enters the sum.
    ASSERT_TRUE(driver->swipe({60, 300}, {60, 250}, 0.2));  // off the buttons
    EXPECT_FLOAT_EQ(road->getPositionY(), -1.75f - 50);
    // Following the finger for 400 would carry the road from -51.75 to 348.25, well past its end
    // at 0.
    ASSERT_TRUE(driver->swipe({60, 300}, {60, 700}, 0.2));
    driver->advance(2.5);
    EXPECT_FLOAT_EQ(road->getPositionY(), 0) << "held at the top";

    // Fast flicks deep in the road: the glides they leave add up, and still stop at the ends.
    for (float direction : {1.f, -1.f}) {
        // Level 30 rests at 480 - 3550 = -3070, so four upward flicks of 800 are enough to reach
        // the end at 0. The downward flicks start from level 1.
        openMap(3, direction > 0 ? 30 : 1);
        driver->advance(1.1);
        // openMap replaced the scene, so the road has to be looked up again; the earlier pointer
        // belongs to the previous map.
        road = must("level_container");
        for (int flick = 0; flick < 4; ++flick) {
            const float from = direction > 0 ? 100 : 900;
            ASSERT_TRUE(driver->swipe({60, from}, {60, from + direction * 800}, 0.2));
        }
        // Checked frame by frame, since a brief overshoot that springs back would not show in the
        // final position.
        for (int frame = 0; frame < 150; ++frame) {
            driver->advanceFrames(1);
            ASSERT_LE(road->getPositionY(), 0) << "past the first level";
            ASSERT_GE(road->getPositionY(), -13 * 960) << "past the last level";
        }
    }
}

TEST_F(MapTest, ADragStartingOnALevelButtonScrollsAndATapStillOpens) {
    // Level 19 is unlocked here, so a drag mistaken for a click would enter it and store 19.
    openMap(3, 20);
    driver->advance(1.1);
    engine::Node* road = must("level_container");
    const float before = road->getPositionY();
    engine::Rect button;
    ASSERT_TRUE(driver->rectOf("level_19", button));
    const engine::Vec2 from{button.midX(), button.midY()};
    ASSERT_TRUE(driver->swipe(from, from + engine::Vec2(0, -300), 0.3));
    // An upper bound rather than an equality, so movement beyond the finger's 300 is accepted, but
    // a distance lost before the drag is recognised is not.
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
// The values are written as strings because setInt could not store text such as "abc". Out of
// range progress is expected to clamp, -4 to 1 and 500 to 101, and size 99 to become 10.
TEST_F(MapTest, DamagedStoredNumbersAreReadWithinTheirRanges) {
    struct Case {
        const char *size, *unlocked;
        int n, highest;
    } cases[] = {{"5", "-4", 5, 1}, {"5", "500", 5, 101}, {"99", "abc", 10, 1}, {"", "3", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.unlocked);
        store().setString(slide::kWhichGameKey, c.size);
        // Stored under the size expected after the repair, because the map must look up progress
        // by that size: for "99" the text goes to size 10's key.
        store().setString(slide::maxLevelKey(c.n), c.unlocked);
        show(slide::HRLevel::createScene());
        auto* map = dynamic_cast<slide::HRLevel*>(engine::Stage::instance().getRunningScene());
        ASSERT_TRUE(map);
        EXPECT_EQ(map->highestUnlocked(), c.highest);
        // Reads the store rather than the map, so the corrected size must have been written back.
        EXPECT_EQ(store().getInt(slide::kWhichGameKey), c.n) << "repaired";
    }
}

}  // namespace slide_screens
