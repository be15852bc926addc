// The star hall and its dialogs through the automation driver.

#include <gtest/gtest.h>

#include "star/star_hall_scene.h"
#include "tests/star/screens_fixture.h"

namespace {

using star_test::StarScreens;

TEST_F(StarScreens, HallFromTheGameHallGrantsPropsOnceAndGoesBack) {
    ASSERT_TRUE(driver->tap("Button_game_2").ok);
    run(0.2);
    ASSERT_EQ(screen(), "StarHallScene");
    for (const char* key : {"boom_property", "one_exch_property", "all_exch_property"})
        EXPECT_EQ(store().getInt(key), 3);
    EXPECT_EQ(store().getInt(star::kMaxLevelKey), 1);
    // Lowered from 3 to 1 so that a repeated grant would show: a hall that granted again on entry
    // would bring the count back to 3.
    store().setInt("boom_property", 1);
    show(star::StarHallScene::createScene());
    EXPECT_EQ(store().getInt("boom_property"), 1);
    driver->back();
    run(0.2);
    EXPECT_TRUE(find("Button_game_2"));
}

TEST_F(StarScreens, ContinueWithoutASaveOpensTheTips) {
    show(star::StarHallScene::createScene());
    EXPECT_FALSE(find("star_saved"));
    ASSERT_TRUE(driver->tap("star_continue").ok);
    ASSERT_TRUE(shown("StarPassLevelLayer"));
    EXPECT_EQ(textOf("tips_text"), "您暂时还没有存档,\n来一局新游戏吧");
    // The tips layer has two uses, told apart by this key: 0 here for a missing save, 1 when a
    // locked level is tapped on the map.
    EXPECT_EQ(store().getInt(star::kTipsKey), 0);
    ASSERT_TRUE(driver->tap("tips_yes").ok);
    EXPECT_FALSE(find("StarPassLevelLayer"));
    EXPECT_EQ(screen(), "StarHallScene");
    // The back key closes the open tips first, then leaves the star hall.
    ASSERT_TRUE(driver->tap("star_continue").ok);
    ASSERT_TRUE(shown("StarPassLevelLayer"));
    backAndStep();
    EXPECT_FALSE(find("StarPassLevelLayer"));
    EXPECT_EQ(screen(), "StarHallScene");
    backAndStep();
    EXPECT_TRUE(find("Button_game_2"));
}

TEST_F(StarScreens, APressOnNewGameThatSlidesOffKeepsTheSave) {
    saveEndless(star_test::boardOf({"0011"}), 4, 700);
    show(star::StarHallScene::createScene());
    // The press starts on the button and is let go 200 units away, so it must not count as a tap.
    // One that did would leave the hall.
    pressAndSlideOff("star_start", {0, 200});
    run(0.2);
    EXPECT_EQ(screen(), "StarHallScene");
    EXPECT_TRUE(store().getBool(star::kArchiveKey));
    // Continuing shows that the save's contents survived along with its flag: level 4 and the
    // one-row board stored above have to come back in the running game.
    ASSERT_TRUE(driver->tap("star_continue").ok);
    run(0.2);
    ASSERT_NE(endless(), nullptr);
    EXPECT_EQ(star::level, 4);
    EXPECT_EQ(star_test::pictureOf(endless()->board()), star_test::Picture{"0011"});
}

TEST_F(StarScreens, LevelButtonShowsTheHighestUnlockedOfAll) {
    // Seven differs from the 1 that a first visit stores, so the label has to follow the stored
    // value.
    store().setInt(star::kMaxLevelKey, 7);
    show(star::StarHallScene::createScene());
    EXPECT_EQ(textOf("levels_max"), "7");
    EXPECT_EQ(textOf("levels_slash"), "/");
    EXPECT_EQ(textOf("levels_count"), "75");
    ASSERT_TRUE(driver->tap("star_levels").ok);
    run(0.2);
    EXPECT_EQ(screen(), "StarLevel");
}

}  // namespace
