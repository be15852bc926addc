// The player's counters at the ends of their range: every way notes and revives are earned or spent
// stops at the top of int and never goes below 0, and the selection shows the largest count in full.

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "app/counters.h"
#include "engine/stage/stage.h"
#include "engine/ui/atlas_text_widget.h"
#include "tests/support/select_fixture.h"
#include "tiles/game_layer.h"
#include "tiles/game_over_layer.h"

namespace {

TEST(Counters, AddWithinZeroAndTheTopOfInt) {
    struct Case {
        int value;
        long long amount;
        int sum;
    } cases[] = {{INT_MAX, 30, INT_MAX},
                 {INT_MAX - 1, 1, INT_MAX},
                 {INT_MAX - 30, 30, INT_MAX},
                 {100, -30, 70},
                 {10, -20, 0},
                 {-5, 3, 3},
                 {INT_MIN, -1, 0},
                 {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(app::addToCounter(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
}

class CountersTest : public testing_support::SelectionTest {
  protected:
    // A result layer for three stars, alone in the running scene.
    void showResult() {
        auto scene = engine::Scene::create();
        scene->addChild(tiles::GameOverLayer::createLayer(3, 10));
        engine::Stage::instance().replaceScene(scene);
        engine::Stage::instance().step(0);
    }
};

TEST_F(CountersTest, EveryRewardStopsAtTheTopOfTheRange) {
    struct Case {
        const char* what;
        const char* stored;  // as the settings store holds it
        std::function<void()> earn;
    } cases[] = {
        {"the video reward, 7 below the top", "2147483640",
         [this] {
             ASSERT_TRUE(enter(1));
             ASSERT_TRUE(driver->tap("Button_add"));
             ASSERT_TRUE(driver->tap("Button_get"));
         }},
        {"the video reward, beyond int", "99999999999",
         [this] {
             ASSERT_TRUE(enter(1));
             ASSERT_TRUE(driver->tap("Button_add"));
             ASSERT_TRUE(driver->tap("Button_get"));
         }},
        {"the result's doubled reward", "2147483647",
         [this] {
             showResult();
             ASSERT_TRUE(driver->tap("Button_again"));
         }},
        {"the result's plain reward", "2147483640",
         [this] {
             showResult();
             ASSERT_TRUE(driver->tap("Button_back"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setString("note_number", c.stored);
        store().setString("AdPacket", "0");  // the video reward is offered again
        c.earn();
        EXPECT_EQ(store().getInt("note_number", 0), INT_MAX);
    }
    // The selection shows the top of the range in full, inside its frame.
    ASSERT_TRUE(enter(1));
    auto* label = dynamic_cast<engine::AtlasTextWidget*>(find("AtlasLabel_note"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "2147483647");
    EXPECT_LE(label->getContentSize().width * label->getScale(), app::kNotesLabelWidth + 0.01f);
}

TEST_F(CountersTest, ANegativeStoredCountIsNoneAndBuysNothing) {
    store().setInt("note_number", -50);
    ASSERT_TRUE(enter(5));  // 30 notes
    EXPECT_EQ(text("AtlasLabel_note"), "0");
    ASSERT_TRUE(driver->tap("Button_start"));
    run(0.02);
    ASSERT_TRUE(find("tip"));
    EXPECT_FALSE(store().getBool("BuyMusic_5", false));

    // A video reward counts from 0.
    ASSERT_TRUE(driver->tap("Button_add"));
    ASSERT_TRUE(driver->tap("Button_get"));
    EXPECT_EQ(store().getInt("note_number", 0), 30);
    EXPECT_EQ(text("AtlasLabel_note"), "30");
}

}  // namespace
