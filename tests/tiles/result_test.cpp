// The result of a run: the reward table, the stars revealed one by one, and the two ways on.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/stage/stage.h"
#include "tests/support/app_fixture.h"
#include "tests/support/test_host.h"
#include "tiles/block.h"
#include "tiles/game_layer.h"
#include "tiles/game_over_layer.h"
#include "tiles/result_rules.h"
#include "tiles/select_qu_scene.h"

namespace {

using testing_support::AppTest;

// Star counts outside 1 to 3 pay nothing, which the rows for 4 and -1 pin down. Within the range
// the video doubles the plain reward, so 3 stars give 15 or 30.
TEST(ResultRules, RewardsByStarsWithAndWithoutTheVideo) {
    struct Case {
        int stars, plain, video;
    } cases[] = {{0, 0, 0}, {1, 3, 6}, {2, 8, 16}, {3, 15, 30}, {4, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(tiles::resultReward(c.stars, false), c.plain) << c.stars;
        EXPECT_EQ(tiles::resultReward(c.stars, true), c.video) << c.stars;
    }
}

// Each call of show builds a fresh scene, so a test can loop over cases without one result leaking
// into the next. The other helpers look nodes up by name in whatever is running.
class ResultTest : public AppTest {
  protected:
    // A result layer for stars and score, alone in the running scene.
    tiles::GameOverLayer* show(int stars, int score) {
        auto scene = engine::Scene::create();
        auto result = tiles::GameOverLayer::createLayer(stars, score);
        if (!result) return nullptr;
        scene->addChild(result);
        engine::Stage::instance().replaceScene(scene);
        // A step of zero time, so the star timings checked later are counted from the moment of
        // showing.
        engine::Stage::instance().step(0);
        // Callers only test this pointer for null. The local handles end here, so it is good only
        // while the stage keeps the scene.
        return result.get();
    }
    bool shown(const std::string& name) { return find(name)->isVisible(); }
    std::vector<bool> starsShown() {
        return {shown("Image_star1"), shown("Image_star2"), shown("Image_star3")};
    }
};

TEST_F(ResultTest, TakingTheRewardAddsItsNotesAndShowsTheSecondPanel) {
    struct Case {
        int stars;
        bool video;
        int shown;  // on the first panel, before the choice
        int added;
    } cases[] = {{0, false, 0, 0}, {0, true, 0, 0},  {1, false, 3, 3},   {1, true, 3, 6},
                 {2, false, 8, 8}, {2, true, 8, 16}, {3, false, 15, 15}, {3, true, 15, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars << " stars" << (c.video ? ", video" : ""));
        // Resetting the balance for each case makes the expected sum absolute: 2 stars with the
        // video must end at 10 + 16 = 26.
        store().setInt("note_number", 10);
        ASSERT_TRUE(show(c.stars, 123));
        // Taking the calls here leaves the check after the tap with only what the tap itself
        // caused.
        EXPECT_EQ(testing_support::takeHostAdCalls(), "insert");
        EXPECT_EQ(text("AtlasLabel_socre"), "123");
        // The first panel shows the plain reward even when the video is chosen next: 2 stars show
        // 8 here, and 16 on the second panel.
        EXPECT_EQ(text("AtlasLabel_note"), std::to_string(c.shown));
        EXPECT_TRUE(shown("Image_bg"));
        EXPECT_FALSE(shown("Image_bg1"));

        ASSERT_TRUE(driver->tap(c.video ? "Button_again" : "Button_back"));
        EXPECT_EQ(testing_support::takeHostAdCalls(), c.video ? "video" : "");
        EXPECT_EQ(store().getInt("note_number", 0), 10 + c.added);
        EXPECT_EQ(text("AtlasLabel_note_1"), std::to_string(c.added));
        EXPECT_FALSE(shown("Image_bg"));
        EXPECT_TRUE(shown("Image_bg1"));
    }
}

TEST_F(ResultTest, ADoubleTapOnARewardTakesItOnceAndStaysOnTheSecondPanel) {
    // Each reward button shares its spot with a way out on the panel that replaces it.
    for (auto [reward, video] : {std::pair{"Button_again", true}, std::pair{"Button_back", false}}) {
        SCOPED_TRACE(reward);
        store().setInt("note_number", 10);
        ASSERT_TRUE(show(3, 50));
        ASSERT_TRUE(driver->doubleTap(reward));
        // Gives a scene change time to happen, in case the second tap had reached a way out.
        run(0.5);
        ASSERT_TRUE(runningLayer<tiles::GameOverLayer>()) << "the result is still shown";
        EXPECT_TRUE(shown("Image_bg1"));
        // For 3 stars the balance must be 40 with the video and 25 without; a reward taken twice
        // would give 70 or 40.
        EXPECT_EQ(store().getInt("note_number", 0), 10 + tiles::resultReward(3, video));
    }
}

TEST_F(ResultTest, StarsAppearOneASecondWithAChimeAndNoStarsSoundsTheFailure) {
    struct Case {
        int stars;
        std::vector<std::vector<bool>> atSecond;  // after 0.02, 1.02 and 2.02 s
        bool fail;
    } cases[] = {
        {0, {{false, false, false}, {false, false, false}, {false, false, false}}, true},
        {1, {{true, false, false}, {true, false, false}, {true, false, false}}, false},
        {2, {{true, false, false}, {true, true, false}, {true, true, false}}, false},
        {3, {{true, false, false}, {true, true, false}, {true, true, true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars << " stars");
        audio().clear();
        ASSERT_TRUE(show(c.stars, 5));
        for (size_t second = 0; second < c.atSecond.size(); ++second) {
            // The short first run puts each check 0.02 s past a whole second, just after the next
            // star is due.
            run(second == 0 ? 0.02 : 1.0);
            EXPECT_EQ(starsShown(), c.atSecond[second]) << "second " << second;
        }
        // One sound per star, or a single failure sound when there are none. The next line checks
        // only the last one played.
        EXPECT_EQ(audio().count("playEffect"), c.fail ? 1 : c.stars);
        EXPECT_EQ(lastPath("playEffect"), c.fail ? "audio/fail.mp3" : "audio/xingxing.mp3");
    }
}

TEST_F(ResultTest, AStarSwellsByHalfAndShrinksBack) {
    ASSERT_TRUE(show(1, 5));
    engine::Node* star = find("Image_star1");
    // The scale is read before any time passes, so both checks are relative to the star's own
    // starting size.
    float scale = star->getScale();
    run(0.5);
    EXPECT_NEAR(star->getScale(), scale * 1.5f, 1e-3);
    // This ends at 1.05 s, slightly past the full second, so the shrinking is complete when
    // checked.
    run(0.55);
    EXPECT_NEAR(star->getScale(), scale, 1e-3);
}

TEST_F(ResultTest, BackLeavesForTheSelectionAndAgainReplaysTheLastSong) {
    store().setInt("last_select_music_index", 9);
    store().flush();
    for (const char* button : {"Button_back_1", "Button_again_1"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(show(2, 5));
        ASSERT_TRUE(driver->tap("Button_back"));
        // Holding this handle keeps the tile alive, so no new tile can get its address and the
        // search by pointer below is sound.
        auto leftBehind = tiles::Block::create({10, 10}, "", 0, {}, false, false);  // a tile of the run
        audio().clear();
        ASSERT_TRUE(driver->tap(button));
        auto& list = tiles::Block::vecBlock;  // the replay lists its own new tiles
        EXPECT_EQ(std::find(list.begin(), list.end(), leftBehind.get()), list.end());
        EXPECT_EQ(audio().count("stopAllEffects"), 1);
        run(0.02);
        if (std::string(button) == "Button_back_1") {
            EXPECT_TRUE(runningLayer<tiles::SelectQuScene>());
        } else {
            auto* game = runningLayer<tiles::GameLayer>();
            ASSERT_TRUE(game);
            EXPECT_EQ(game->getSong(), 9);
        }
        // The list is static and outlives the scene, so it is emptied before the next button and
        // later tests.
        tiles::Block::vecBlock.clear();
    }
}

TEST_F(ResultTest, TheResultSwallowsEveryTouch) {
    auto scene = engine::Scene::create();
    int reached = 0;
    auto below = engine::Layer::create();
    auto listener = engine::TouchListener::create();
    // The comma expression counts the touch and then returns true to claim it, so any touch
    // getting past the result would show in the counter.
    listener->onTouchBegan = [&](engine::Touch*) { return ++reached, true; };
    scene->addChild(below);
    engine::Stage::instance().events().addListener(listener, below.get());
    scene->addChild(tiles::GameOverLayer::createLayer(1, 1), 30);
    engine::Stage::instance().replaceScene(scene);
    engine::Stage::instance().step(0);
    driver->tap(engine::Vec2(10, 10));
    EXPECT_EQ(reached, 0);
}

}  // namespace
