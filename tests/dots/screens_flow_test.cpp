// The connect dots screens from the hall on: the size choice with its progress and rules panel, the
// level grid with its lock marks and scrolling, the result's ways on, the pause dialog's, and the back
// key walking play -> level grid -> size choice -> hall.

#include <gtest/gtest.h>

#include <string>

#include "dots/cflow_game_layer.h"
#include "dots/flow_select_level_layer.h"
#include "dots/progress.h"
#include "engine/node/char_map_label.h"
#include "engine/node/menu.h"
#include "engine/node/sprite.h"
#include "engine/ui/scroll_view.h"
#include "tests/dots/screens_fixture.h"
#include "tests/support/test_host.h"

namespace dots_screens {
namespace {

// Drives the launched app with taps, drags and the back key, and after each move checks the
// running screen's name, its named nodes, the stored progress and the level globals. Progress and
// level strings go into the store before the screen that reads them is opened. Some tests walk in
// from the hall, while others open a level directly through the fixture. Moves that fade between
// screens are followed by pastFade(), so that the checks meet the new screen and not the one being
// left.
TEST_F(DotsScreensTest, FirstOpeningUnlocksLevelOneOfEverySize) {
    tapAndStep("Button_game_4");
    ASSERT_EQ(screenName(), "CFlowSelectSectionLayer");
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(store().getInt(dots::maxLevelKey(k)), 1) << k;
        EXPECT_EQ(digits("flow_max_" + std::to_string(k)), "1") << k;
    }
    EXPECT_TRUE(store().getBool("isSoundOn", false));
    // Sizes count from 0, so 3 is the 8 x 8 grid, while the title nodes count from 1: Text_4 shows
    // and Text_1 stays hidden.
    tapAndStep("flow_size_3");
    pastFade();
    ASSERT_EQ(screenName(), "FlowSelectLevelLayer");
    EXPECT_EQ(dots::whichGame, 3);
    EXPECT_TRUE(find("Text_4")->isVisible());
    EXPECT_FALSE(find("Text_1")->isVisible());
    EXPECT_NE(dynamic_cast<engine::MenuItem*>(find("flow_level_1")), nullptr);
    EXPECT_NE(find("flow_level_1/flow_new"), nullptr);
    // The first locked level, one in the middle and the last. A locked cell must be a plain
    // sprite, not a menu item, so that it has nothing to activate.
    for (int level : {2, 40, 80}) {
        auto* cell = find("flow_level_" + std::to_string(level));
        EXPECT_EQ(dynamic_cast<engine::MenuItem*>(cell), nullptr) << level;
        ASSERT_NE(dynamic_cast<engine::Sprite*>(cell), nullptr) << level;
        EXPECT_EQ(cell->describePicture(), "selectlevel/item2.png") << level;
    }
    // A drag that starts on a locked cell scrolls the grid too.
    auto* view = dynamic_cast<engine::ScrollView*>(find("ScrollView_1"));
    ASSERT_NE(view, nullptr);
    // The offset is read before the swipe because the check is relative: moving the finger 200 up
    // must raise it, whatever the grid opened at.
    const float top = view->getScrollOffset().y;
    engine::Rect locked;
    ASSERT_TRUE(driver->rectOf("flow_level_32", locked));
    ASSERT_TRUE(driver->swipe({locked.midX(), locked.midY()}, {locked.midX(), locked.midY() + 200}, 0.3));
    EXPECT_GT(view->getScrollOffset().y, top);
}

// The back key is pressed on three screens in a row, then the hall is left once more through the
// on-screen button, so the two ways back can be compared by the host calls they cause.
TEST_F(DotsScreensTest, BackKeyWalksFromPlayToTheHallAndOnlyTheBackButtonAsksTheHost) {
    tapAndStep("Button_game_4");
    tapAndStep("flow_size_1");
    pastFade();
    tapAndStep("flow_level_1");
    pastFade();
    ASSERT_EQ(screenName(), "CFlowGameLayer");
    EXPECT_EQ(dots::persentLevel, 1);
    // The section is not the level number: level 1 of size 1 is held at section 21.
    EXPECT_EQ(dots::sectionIndex, 21);
    EXPECT_EQ(layer()->gridSize(), 6);
    // Each row starts where the row before it ended. The wait of 1.6 s outlasts the fade; the step
    // to the hall is checked without one.
    const struct {
        const char* from;
        const char* to;
        double wait;
    } walk[] = {{"CFlowGameLayer", "FlowSelectLevelLayer", 1.6},
                {"FlowSelectLevelLayer", "CFlowSelectSectionLayer", 1.6},
                {"CFlowSelectSectionLayer", "HallLayer", 0}};
    // Taking the calls here drops those made on the way in, so the search after the loop sees just
    // those of the walk.
    testing_support::takeHostAdCalls();
    for (const auto& step : walk) {
        ASSERT_EQ(screenName(), step.from);
        backAndStep();
        run(step.wait);
        EXPECT_EQ(screenName(), step.to) << "back from " << step.from;
    }
    EXPECT_EQ(testing_support::takeHostAdCalls().find("native"), std::string::npos);
    tapAndStep("Button_game_4");
    tapAndStep("flow_back");
    EXPECT_EQ(screenName(), "HallLayer");
    EXPECT_NE(testing_support::takeHostAdCalls().find("native"), std::string::npos);
}

TEST_F(DotsScreensTest, AWinUnlocksTheNextLevelOnTheGrid) {
    // Stored before the level is opened, so the board has a known solution: size 2 gives 7 x 7
    // with the pairs 0,6 then 7,13 and so on to 42,48, which solveRows() fills row by row.
    storeRowsLevel(2, 1);
    tapAndStep("Button_game_4");
    tapAndStep("flow_size_2");
    pastFade();
    tapAndStep("flow_level_1");
    pastFade();
    // A failed ASSERT inside a helper returns from that helper alone; this wrapper makes the test
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(solveRows());
    ASSERT_NE(find("CFlowWinLayer"), nullptr);
    EXPECT_EQ(store().getInt("flow_seven_max_level"), 2);
    tapAndStep("over_back");
    pastFade();
    ASSERT_EQ(screenName(), "FlowSelectLevelLayer");
    for (int level : {1, 2})
        EXPECT_NE(dynamic_cast<engine::MenuItem*>(find("flow_level_" + std::to_string(level))), nullptr)
            << level;
    // The mark belongs to the newest level alone, so it has moved from level 1 to level 2.
    EXPECT_EQ(find("flow_level_1/flow_new"), nullptr);
    EXPECT_NE(find("flow_level_2/flow_new"), nullptr);
    EXPECT_EQ(dynamic_cast<engine::MenuItem*>(find("flow_level_3")), nullptr);
}

TEST_F(DotsScreensTest, GridScrollsWhereverADragStartsAndATapOpensALevel) {
    // With all 80 levels unlocked, level 31 is an open cell, so the drag below starts on something
    // a tap would activate.
    store().setInt("flow_five_max_level", 80);
    tapAndStep("Button_game_4");
    tapAndStep("flow_size_0");
    pastFade();
    auto* view = dynamic_cast<engine::ScrollView*>(find("ScrollView_1"));
    ASSERT_NE(view, nullptr);
    const engine::Vec2 opened = view->getScrollOffset();  // at the newest level, the last
    engine::Rect cell;
    ASSERT_TRUE(driver->rectOf("flow_level_31", cell));
    const engine::Vec2 at{cell.midX(), cell.midY()};
    // The finger goes down by 300 here, since the grid opened at its end and can only scroll back,
    // which lowers the offset.
    ASSERT_TRUE(driver->swipe(at, at - engine::Vec2{0, 300}, 0.3));
    driver->advanceFrames(1);
    EXPECT_LT(view->getScrollOffset().y, opened.y) << "the drag scrolled";
    EXPECT_EQ(screenName(), "FlowSelectLevelLayer") << "and opened nothing";
    tapAndStep("flow_level_31");
    pastFade();
    EXPECT_EQ(screenName(), "CFlowGameLayer");
    EXPECT_EQ(dots::persentLevel, 31);
    // Level 31 of size 0 is stored as kind 1, section 11, so the level number alone does not
    // address it.
    EXPECT_EQ(dots::kindIndex, 1);
    EXPECT_EQ(dots::sectionIndex, 11);
}

TEST_F(DotsScreensTest, GridOpensWithTheNewestLevelInViewAndLockedNumbersClearOfTheLock) {
    for (int newest : {1, 37, 62, 80}) {
        SCOPED_TRACE("newest " + std::to_string(newest));
        store().setInt("flow_seven_max_level", newest);
        dots::whichGame = 2;
        // The size choice is built anew on each pass, and the grid after it, so that the grid
        // picks up the newest level just stored.
        show(dots::CFlowManagement::create()->goLoadLayer());
        tapAndStep("flow_size_2");
        pastFade();
        engine::Rect view, cell;
        ASSERT_TRUE(driver->rectOf("ScrollView_1", view));
        ASSERT_TRUE(driver->rectOf("flow_level_" + std::to_string(newest), cell));
        EXPECT_GE(cell.minY(), view.minY());
        EXPECT_LE(cell.maxY(), view.maxY());
    }
    // Locked cells keep their numbers left of the lock, which takes the right third of the cell.
    store().setInt("flow_seven_max_level", 1);
    show(dots::CFlowManagement::create()->goLoadLayer());
    tapAndStep("flow_size_2");
    pastFade();
    engine::Node* panel = find("panel_1");
    ASSERT_NE(panel, nullptr);
    engine::Rect locked;
    ASSERT_TRUE(driver->rectOf("flow_level_42", locked));
    // The numbers are children of the panel, not of their cells, so the label is found by its
    // text.
    for (const auto& child : panel->getChildren()) {
        auto* number = dynamic_cast<engine::CharMapLabel*>(child.get());
        if (!number || number->getString() != "42") continue;
        const engine::Rect digits = engine::Driver::worldRect(number);
        // The limit is 0.64 of the cell's width plus half a unit for rounding: in a cell 100 wide
        // the digits may end at 64.5.
        EXPECT_LE(digits.maxX(), locked.minX() + 0.64f * locked.size.width + 0.5f);
        EXPECT_GE(digits.minX(), locked.minX());
    }
}

TEST_F(DotsScreensTest, RulesPanelCoversTheSizesUntilClosed) {
    tapAndStep("Button_game_4");
    tapAndStep("flow_help");
    ASSERT_NE(find("flow_rules"), nullptr);
    engine::Rect size;
    ASSERT_TRUE(driver->rectOf("flow_size_0", size));
    // Tapped by position, where the size button lies under the panel. The run after it is long
    // enough for a fade to finish, so a touch that got through would show as a changed screen.
    driver->tap(engine::Vec2{size.midX(), size.midY()});
    run(1.6);
    EXPECT_EQ(screenName(), "CFlowSelectSectionLayer") << "the panel holds the touch";
    tapAndStep("flow_rules_close");
    EXPECT_EQ(find("flow_rules"), nullptr);
    tapAndStep("flow_size_0");
    pastFade();
    EXPECT_EQ(screenName(), "FlowSelectLevelLayer");
}

TEST_F(DotsScreensTest, ResultAndPauseButtonsLeadOn) {
    storeRowsLevel(0, 79);
    storeRowsLevel(0, 80);
    store().setInt("flow_five_max_level", 80);
    ASSERT_NE(openLevel(0, 79), nullptr);
    // Pause: again is a fresh board of the same level at once; back is the level grid.
    ASSERT_NO_FATAL_FAILURE(stroke({0, 1}));
    tapAndStep("flow_pause");
    tapAndStep("pause_again");
    ASSERT_NE(layer(), nullptr);
    // The stroke through 0 and 1 had covered part of the first row, so zero shows that the board
    // was really replaced.
    EXPECT_EQ(layer()->board().converNum(), 0);
    EXPECT_EQ(labelText("flow_clock"), "00:00");
    tapAndStep("flow_pause");
    tapAndStep("pause_back");
    pastFade();
    EXPECT_EQ(screenName(), "FlowSelectLevelLayer");

    // Next after level 79 is level 80; after level 80, the grid of the size.
    ASSERT_NE(openLevel(0, 79), nullptr);
    ASSERT_NO_FATAL_FAILURE(solveRows());
    tapAndStep("over_next");
    pastFade();
    ASSERT_EQ(screenName(), "CFlowGameLayer");
    EXPECT_EQ(dots::persentLevel, 80);
    EXPECT_EQ(labelText("flow_level"), "80");
    ASSERT_NO_FATAL_FAILURE(solveRows());
    // The stored value goes one past the last level, 80 + 1 = 81; the size choice caps it, which
    // is why its label reads 80 at the end.
    EXPECT_EQ(store().getInt("flow_five_max_level"), 81);
    tapAndStep("over_again");
    ASSERT_EQ(screenName(), "CFlowGameLayer");
    EXPECT_EQ(dots::persentLevel, 80);
    ASSERT_NO_FATAL_FAILURE(solveRows());
    tapAndStep("over_next");
    pastFade();
    EXPECT_EQ(screenName(), "FlowSelectLevelLayer");
    // With no level 81 to go to, the current level must stay at 80.
    EXPECT_EQ(dots::persentLevel, 80);
    EXPECT_EQ(find("flow_new"), nullptr) << "no level past the last to mark";
    backAndStep();
    pastFade();
    EXPECT_EQ(digits("flow_max_0"), "80") << "a finished size reads 80 of 80";
}

TEST_F(DotsScreensTest, TheNextLevelPlaysWithItsBanner) {
    storeRowsLevel(0, 1);
    storeRowsLevel(0, 2);
    ASSERT_NE(openLevel(0, 1), nullptr);
    ASSERT_NO_FATAL_FAILURE(solveRows());
    testing_support::takeHostAdCalls();
    tapAndStep("over_next");
    pastFade();
    ASSERT_EQ(dots::persentLevel, 2);
    const std::string calls = testing_support::takeHostAdCalls();
    // The last "banner" must end the record: the word has 6 letters, so in a record of 20
    // characters it has to start at 14.
    EXPECT_EQ(calls.rfind("banner"), calls.size() - 6) << calls;  // the latest call shows it
}

TEST_F(DotsScreensTest, LeavingRightAfterAWinOrFromThePauseKeepsProgress) {
    storeRowsLevel(3, 1);
    ASSERT_NE(openLevel(3, 1), nullptr);
    ASSERT_NO_FATAL_FAILURE(solveRows());
    backAndStep();  // at once, over the result
    pastFade();
    EXPECT_EQ(screenName(), "FlowSelectLevelLayer");
    // The win itself has to store the progress, as no button of the result was pressed before
    // leaving.
    EXPECT_EQ(store().getInt("flow_eight_max_level"), 2);
    EXPECT_EQ(store().getInt("flow_game_cout"), 1);

    ASSERT_NE(openLevel(3, 1), nullptr);
    tapAndStep("flow_pause");
    backAndStep();  // the back key closes the dialog first
    EXPECT_EQ(screenName(), "CFlowGameLayer");
    backAndStep();  // then leaves
    pastFade();
    EXPECT_EQ(screenName(), "FlowSelectLevelLayer");
    // Level 1 was reopened and left unsolved, so the unlocked level neither rises nor falls back.
    EXPECT_EQ(store().getInt("flow_eight_max_level"), 2);
}

}  // namespace
}  // namespace dots_screens
