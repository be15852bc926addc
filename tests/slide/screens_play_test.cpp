// The play layer on screen: touches into moves, counters, the level reader's failures, the exit
// confirmation.

#include <string>

#include "engine/files/files.h"
#include "engine/node/char_map_label.h"
#include "engine/node/sprite.h"
#include "slide/hr_win_layer.h"
#include "slide/level_file.h"
#include "tests/slide/screens_fixture.h"
#include "tests/slide/slide_fixtures.h"
#include "tests/support/temp_dir.h"

namespace slide_screens {
namespace {

using PlayTest = ScreensTest;

// Label colours of the tiles: gold for a cell that holds its home number, white for the others.
constexpr engine::Color3B kGold{246, 205, 41};
constexpr engine::Color3B kWhite{255, 255, 255};

TEST_F(PlayTest, SwipesSlideTheCellsCountStepsAndGoldTheHomeTiles) {
    openLevel(3, 1);
    slide::Board start = shownBoard();
    auto expected = slide::readLevel(slide_test::shippedFile(3), 3, 1);
    ASSERT_TRUE(expected);
    // The cells on screen are compared with the level read directly from the shipped file, so the
    // steps below start from a known board.
    ASSERT_EQ(start, *expected);

    // A tap on the blank itself reads as a down move of distance 0: nothing moves, no step.
    slide::Cell blank = start.findBlank();
    // Empties the sound log, so that the count below covers this tap alone.
    audio().clear();
    ASSERT_TRUE(driver->tap(slide_test::centre(3, blank.column, blank.row)));
    EXPECT_EQ(shownBoard(), start);
    EXPECT_EQ(text("game_steps"), "0");
    EXPECT_EQ(audio().count("playEffect"), 0);

    // The first move the solver plays, swiped.
    auto moves = slide::solve(start);
    // The first move is taken below, which would be undefined on an empty list.
    ASSERT_TRUE(moves && !moves->empty());
    slide::Swipe swipe = slide::swipeFor(start, moves->front(), slide_test::kW);
    ASSERT_TRUE(driver->swipe(swipe.begin, swipe.end));
    slide::Board after = start;
    slide::applyMove(after, moves->front());
    EXPECT_EQ(shownBoard(), after);
    EXPECT_EQ(text("game_steps"), "1");
    // A one-tile swipe fills the cell that was blank, so the old blank's place is where the tile
    // landed. Comparing that cell with its home number decides which of the two sounds is due.
    slide::Cell moved = start.findBlank();
    bool landedHome = after.getNum(moved.column, moved.row) == slide::homeNumber(3, moved.column, moved.row);
    EXPECT_EQ(lastPath("playEffect"), landedHome ? "music/true.mp3" : "music/move.wav");
    // The mask is indexed by column and then row, the same order in which the layer hands out its
    // cells.
    slide::HomeMask home = after.checkOut();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(slide::HrGameLayer->item(c, r)->getLabel()->getColor(), home[c][r] ? kGold : kWhite)
                << c << "," << r;
}

TEST_F(PlayTest, SecondsTickAndShrinkToHalfScalePastNinetyNine) {
    openLevel(3, 1);
    // Half a second past the tick keeps the reading away from the moment the number changes. 99
    // still has the larger scale; one second later 100 shrinks both the number and its sign.
    driver->advance(99.5);
    EXPECT_EQ(text("game_time"), "99");
    EXPECT_FLOAT_EQ(must("game_time")->getScale(), 0.75f);
    driver->advance(1.0);
    EXPECT_EQ(text("game_time"), "100");
    EXPECT_FLOAT_EQ(must("game_time")->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(must("game_time_s")->getScale(), 0.5f);
}

// Times of any length stay clear of their "s"; no record shows nothing rather than "0 s".
TEST_F(PlayTest, TimesFitBeforeTheirSignsAndNoRecordShowsNothing) {
    auto clear = [&](const std::string& number, const std::string& sign) {
        engine::Rect a, b;
        EXPECT_TRUE(driver->rectOf(number, a) && driver->rectOf(sign, b)) << number;
        EXPECT_LT(a.maxX(), b.minX()) << number << " runs into its sign";
    };
    // No record, then one, five and seven digits; only 0 hides the number together with its sign.
    for (int best : {0, 7, 12345, 1234567}) {
        SCOPED_TRACE(best);
        // Stored before the level opens, because the play layer created there shows the record.
        store().setInt(slide::minTimeKey(3, 1), best);
        openLevel(3, 1);
        EXPECT_EQ(must("game_best")->isShown(), best > 0);
        EXPECT_EQ(must("game_best_s")->isShown(), best > 0);
        if (best > 0) clear("game_best", "game_best_s");
    }
    // One call counts one second, so calling it directly reaches 123456 without running the app
    // through more than 34 hours of frames.
    for (int tick = 0; tick < 123456; ++tick) slide::HrGameLayer->updataTime();
    EXPECT_EQ(text("game_time"), "123456");
    clear("game_time", "game_time_s");

    // The result of a very slow solve.
    store().setInt(slide::levelTimeKey(3, 1), 123456);
    // The best is below the time of this play, so the two labels of the result show different long
    // numbers.
    store().setInt(slide::minTimeKey(3, 1), 99999);
    store().setInt(slide::kPresentLevelKey, 1);
    // The result layer is attached by hand, which checks its labels from the stored times without
    // a solve.
    slide::HrGameLayer->addChild(slide::HRWinLayer::create(), 5);
    driver->advanceFrames(1);
    clear("over_time", "over_time_s");
    clear("over_best", "over_best_s");
}

TEST_F(PlayTest, DamagedLevelFileLeadsBackToTheMapWithoutABoard) {
    struct Case {
        const char* what;
        std::string file;
        int level;
    };
    // Nine one-digit numbers, each followed by a comma, and the line end make 18 + 2 = 20
    // characters, exactly one level of size 3.
    const std::string line1 = slide_test::shippedFile(3).substr(0, 20);
    // One line has eight numbers instead of nine, one holds 4 twice, and the last file has two
    // levels while the fifth is asked for.
    const Case cases[] = {
        {"malformed line", "4,5,1,7,2,0,8,6,\r\n" + line1, 1},
        {"repeated number", "4,4,1,7,2,0,8,6,3,\r\n", 1},
        {"file too short", line1 + line1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir assets;
        assets.write("leltext/level_set_3.txt", c.file);
        // The temporary directory comes first in the search order, so its level file is found
        // before the shipped one.
        engine::Files::instance().setSearchPaths({assets.path(), "", "hrd"});

        openLevel(3, c.level);
        // The puzzle scene does come up, but with no board; the change to the map follows one
        // frame later. Both states are checked, so code that uses the layer must cope with a
        // missing board.
        ASSERT_EQ(sceneName(), "HRGameScene");
        EXPECT_FALSE(slide::HrGameLayer->hasBoard());
        EXPECT_EQ(find("hr_board"), nullptr);
        driver->advanceFrames(1);
        EXPECT_EQ(sceneName(), "HRLevel");
    }
}

TEST_F(PlayTest, BackKeyConfirmsExitAndCancellingLeavesAnEmptyHolder) {
    openLevel(3, 2);
    // This pointer is used only until the exit is confirmed, since leaving the puzzle replaces the
    // scene that holds the layer.
    slide::HRGameLayer* layer = slide::HrGameLayer;
    slide::Board start = shownBoard();

    backAndStep();
    ASSERT_NE(layer->getChildByTag(slide::HRGameLayer::kDialogTag), nullptr);
    ASSERT_NE(find("HREscCouncilLayer"), nullptr);
    ASSERT_TRUE(driver->tap(slide_test::centre(3, 1, 1)));  // the dialog swallows it
    EXPECT_EQ(shownBoard(), start);

    tapAndStep("tips_esc");
    EXPECT_EQ(find("HREscCouncilLayer"), nullptr);
    EXPECT_NE(layer->getChildByTag(slide::HRGameLayer::kDialogTag), nullptr) << "the holder stays";
    // The flag follows the holder and not the dialog inside it, so it stays set after cancelling.
    EXPECT_TRUE(layer->dialogShown());

    backAndStep();  // only removes the empty holder
    EXPECT_EQ(layer->getChildByTag(slide::HRGameLayer::kDialogTag), nullptr);
    EXPECT_EQ(find("HREscCouncilLayer"), nullptr);

    // With the holder gone, the next press asks again. Confirming leads to the game hall, not to
    // the level map.
    backAndStep();
    ASSERT_NE(find("HREscCouncilLayer"), nullptr);
    tapAndStep("tips_yes");
    EXPECT_EQ(sceneName(), "HallLayer");
}

TEST_F(PlayTest, BackButtonReturnsToTheMap) {
    openLevel(3, 1);
    // Unlike the back key, this button leaves at once, without a confirmation, and goes to the
    // level map.
    tapAndStep("game_back");
    EXPECT_EQ(sceneName(), "HRLevel");
}

}  // namespace
}  // namespace slide_screens
