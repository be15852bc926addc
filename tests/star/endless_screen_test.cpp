// The endless star game through the automation driver, on boards restored from a save.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "engine/ui/atlas_text_widget.h"
#include "tests/star/screens_fixture.h"

namespace {

using star_test::Picture;
using star_test::StarScreens;

// m single stars in two alternating colours, filling columns from the left, and a pair of colour 0
// in the next column: clearing the pair ends the level with m stars left.
star::Board pairAndSingles(int m) {
    star::Board b;
    // The colour is 1 or 2 by the parity of column plus row, so no two neighbours match and none
    // matches the pair's 0.
    for (int i = 0; i < m; ++i) b.set(i / 10, i % 10, 1 + (i / 10 + i % 10) % 2);
    // Rounds up to the first column without singles: 0 gives column 0, 3 gives 1 and 15 gives 2.
    // The pair thus stands directly beside them with no empty column between, and the board is
    // settled from the start.
    const int pairColumn = (m + 9) / 10;
    b.set(pairColumn, 0, 0);
    b.set(pairColumn, 1, 0);
    return b;
}

// A full board in five colours where only the three stars at the top right share one, so the level
// goes on after any prop used away from them.
const Picture kFullBoard = {"0123401234", "1234012344", "2340123401", "3401234012", "4012340123",
                            "0123401234", "1234012340", "2340123401", "3401234012", "4012340123"};

// Adds a search that returns every node of a name, needed where several reward labels are on the
// layer at once.
class StarEndless : public StarScreens {
  protected:
    // The texts of the nodes of that name on the layer.
    std::vector<std::string> textsNamed(const std::string& name) {
        std::vector<std::string> texts;
        // A std::function, because the lambda calls itself for the children and needs a name to do
        // so.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (node->getName() == name) texts.push_back(node->describeText());
            for (auto& child : node->getChildren()) walk(child);
        };
        // Starts at the endless layer, so a game must be on the screen when this is called.
        walk(endless());
        return texts;
    }
};

TEST_F(StarEndless, SweepAndBonusByStarsLeft) {
    struct Case {
        int left;
        int bonus;
        bool bonusPicture;
        // Not read when nothing is removed, hence the −1 of the last case.
        double firstRemoval;       // seconds after the tap
        std::vector<int> removed;  // per sweep tick that removes something
        int rewardLabels;          // shown with the last, together removal
    };
    // The bonus is 2000 − 20·n² down to 0: three stars leave 1820, eight leave 720, fifteen leave
    // nothing. The entries of each removal list add up to the stars left, as 1 + 1 + 1 + 1 + 4 =
    // 8.
    const Case cases[] = {
        {3, 1820, true, 1.7, {3}, 3},
        {8, 720, true, 1.7, {1, 1, 1, 1, 4}, 4},
        {15, 0, false, 0.2, {1, 1, 1, 1, 1, 1, 9}, 0},  // no label for no reward
        {0, 2000, true, -1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        star::level = 1;
        openEndless(pairAndSingles(c.left), 1, 0);
        ASSERT_NE(endless(), nullptr);
        const int pairColumn = (c.left + 9) / 10;
        tapCell({pairColumn, 0});
        // The pair's 20 and the bonus are both in the grade right after the tap, while the singles
        // still stand; the sweep that follows is for show and adds no points.
        EXPECT_EQ(star::grade, 20 + c.bonus);
        EXPECT_EQ(textOf("score"), std::to_string(20 + c.bonus));
        EXPECT_EQ(textOf("message"),
                  "剩余" + std::to_string(c.left) + "颗星星,奖励:" + std::to_string(c.bonus));
        EXPECT_EQ(find("bonus_time") != nullptr, c.bonusPicture);

        int labels = 0;
        std::vector<std::pair<double, int>> removals;
        // Read after the tap, so the cleared pair does not count as the first removal of the
        // sweep.
        int before = endless()->totalStarNum();
        double lastRemoval = 0;
        // Goes frame by frame to time each removal to within a frame. The 2.9 s end after the last
        // removal, at about 2.5 s for eight stars, and before the earliest decision, at about 3.4
        // s for fifteen.
        for (double t = 0; t < 2.9; t += 1.0 / 60) {
            driver->advanceFrames(1);
            const int now = endless()->totalStarNum();
            if (now != before) removals.push_back({t, before - now}), lastRemoval = t;
            const std::vector<std::string> rewards = textsNamed("reward");
            // Keeps the largest number seen, since the labels are not on the layer during the
            // whole sweep.
            labels = std::max(labels, static_cast<int>(rewards.size()));
            // Each label carries the full bonus, not a share of it.
            for (const std::string& text : rewards) EXPECT_EQ(text, std::to_string(c.bonus));
            before = now;
        }
        std::vector<int> removed;
        for (auto [t, n] : removals) removed.push_back(n);
        EXPECT_EQ(removed, c.removed);
        if (!removals.empty()) {
            EXPECT_NEAR(removals.front().first, c.firstRemoval, 0.05);
            for (size_t i = 1; i < removals.size(); ++i)
                EXPECT_NEAR(removals[i].first - removals[i - 1].first, 0.2, 0.05);
        }
        EXPECT_EQ(labels, c.rewardLabels);
        // The decision follows 2.0 s after the sweep's last tick.
        const double sweepEnd = removals.empty() ? 1.7 : lastRemoval;
        // The loop has used up 2.9 s already. For three stars 1.7 + 2.0 − 2.9 leaves 0.8 s, for
        // fifteen 1.4 + 2.0 − 2.9 leaves 0.5 s. The 0.1 s added below absorbs the rounding to
        // frames. With no stars the sweep is taken to end at 1.7 s.
        const double untilDecision = sweepEnd + 2.0 - 2.9;
        // Guards the lower bound: the level must still be open before the remaining time is run.
        ASSERT_EQ(endless()->levelEnded(), false);
        driver->advance(untilDecision + 0.1);
        EXPECT_TRUE(endless()->levelEnded());
    }
}

TEST_F(StarEndless, PointToStarOnSharedEdgesAndOutsideTheBoard) {
    openEndless(star_test::Picture(10, "0123401234"), 1, 0);
    struct Case {
        engine::Vec2 point;
        int column, row;  // −1: no star
    };
    // The points fit cells of 54 by 54 with the bottom row from y 105 to 159. A shared edge
    // belongs to the left or lower star: x = 54 is column 0 and 54.5 is column 1. The outer edges
    // 540 and 645 still hit, one unit further misses.
    const Case cases[] = {
        {{27, 132}, 0, 0},   {{54, 132}, 0, 0},    {{54.5f, 132}, 1, 0},
        {{27, 159}, 0, 0},   {{54, 159}, 0, 0},    {{540, 645}, 9, 9},
        {{27, 104}, -1, -1}, {{541, 132}, -1, -1}, {{270, 646}, -1, -1},
    };
    for (const Case& c : cases) {
        star::Star* hit = endless()->pointToStar(c.point);
        if (c.column < 0) {
            EXPECT_EQ(hit, nullptr) << c.point.x << "," << c.point.y;
            // Leaves before hit is used, as it is null for these points.
            continue;
        }
        ASSERT_NE(hit, nullptr) << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit->column(), c.column) << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit->row(), c.row) << c.point.x << "," << c.point.y;
    }
}

TEST_F(StarEndless, ClearSoundsAndPraiseUnlessMuted) {
    struct Case {
        int muted;
        const char* row;     // the bottom row; the group of blue stars starts at column 0
        int pops;            // pop sounds within half a second
        const char* praise;  // sound of the praise, or ""
    };
    // Groups of 3, 4, 5 and 7 blue stars. Praise begins at five here and is a different one at
    // seven; the muted case repeats the seven to show that both kinds of sound go quiet.
    const Case cases[] = {
        {0, "0001", 1, ""},
        {0, "00001", 2, ""},
        {0, "0000012", 3, "star/music/great.mp3"},
        {0, "00000001", 5, "star/music/unbelievable.mp3"},
        {1, "00000001", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        store().setInt(star::kEffectsMutedKey, c.muted);
        openEndless({"3344334433", c.row}, 1, 0);  // pairs above: the level goes on
        // Forgets the sounds of opening the screen, so just those after the tap are counted.
        audio().clear();
        tapCell({0, 0});
        run(0.65);
        int pops = 0;
        std::string praise;
        for (const auto& call : audio().calls) {
            // Other audio calls, such as those for the music, are recorded in the same list.
            if (call.op != "playEffect") continue;
            if (call.path == "star/music/pop_star.mp3") ++pops;
            if (call.path == "star/music/great.mp3" || call.path == "star/music/unbelievable.mp3")
                praise = call.path;
        }
        EXPECT_EQ(pops, c.pops);
        EXPECT_EQ(praise, c.praise);
    }
}

TEST_F(StarEndless, DecisionAfterALevel) {
    struct Case {
        int level, grade, revives;
        // The node overNode serves both the win and the lose pop-up, so this name alone does not
        // tell which one came.
        const char* shown;  // node that opens
        bool insert;        // an interstitial with it
    };
    // A lone pair: the clear scores 20 and the empty board 2000.
    const Case cases[] = {
        {1, 0, 3, "StarNextPanel", false},
        {2, 500, 3, "overNode", true},
        {2, 0, 3, "StarRevive", true},
        {2, 0, 0, "overNode", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.grade));
        star::starReviveNum = c.revives;
        // The grade ends 2020 higher than it began. At level 1 that passes the target of 1000. At
        // level 2 the target is 2500: 500 + 2020 = 2520 passes, while 2020 misses it and leads to
        // the revive offer, or to the lose pop-up when no revive is left.
        openEndless({"00"}, c.level, c.grade);
        // Clears what opening the screen recorded, so an insert found below came with the
        // decision.
        testing_support::takeHostAdCalls();
        tapCell({0, 0});
        run(4.0);
        ASSERT_TRUE(shown(c.shown));
        EXPECT_EQ(testing_support::takeHostAdCalls().find("insert") != std::string::npos, c.insert);
    }
}

TEST_F(StarEndless, PassingLevelTwoShowsTheWinPopupAndLevelOneTheTransition) {
    openEndless({"00"}, 2, 500);
    tapCell({0, 0});
    run(4.0);
    // The level has moved on by the time the pop-up shows, yet the pop-up still names the 2500 of
    // level 2 that was just passed.
    EXPECT_EQ(star::level, 3);
    EXPECT_TRUE(shown("overNode/Panel_1"));
    EXPECT_FALSE(shown("overNode/Panel_2"));
    EXPECT_EQ(textOf("Panel_1/aim_grade"), "2500");
    EXPECT_EQ(textOf("Panel_1/grade"), "2520");
    // Back to the star hall keeps the game to continue on a new board of the next level.
    ASSERT_TRUE(driver->tap("Panel_1/over_back").ok);
    run(0.2);
    EXPECT_EQ(screen(), "StarHallScene");
    // This mark tells continue that the level was won, so there is no board to restore and a full
    // one of level 3 is dealt. It has to be used up by that, as checked at the end of this part.
    EXPECT_TRUE(store().getBool("win_back"));
    ASSERT_TRUE(driver->tap("star_continue").ok);
    run(0.2);
    ASSERT_NE(endless(), nullptr);
    EXPECT_EQ(star::level, 3);
    EXPECT_EQ(star::grade, 2520);
    EXPECT_EQ(endless()->totalStarNum(), 100);
    EXPECT_FALSE(store().getBool("win_back"));

    // The first half left the global at level 3.
    star::level = 1;
    openEndless({"00"}, 1, 0);
    tapCell({0, 0});
    run(4.0);
    EXPECT_TRUE(shown("StarNextPanel"));
    EXPECT_EQ(textOf("next_target"), "2500");
    run(2.6);
    ASSERT_NE(endless(), nullptr);
    EXPECT_EQ(textOf("level_num"), "2");
    // 20 + 2000 from level 1, the amount a revive in level 2 would go back to.
    EXPECT_EQ(store().getInt("enter_level_grade"), 2020);
}

TEST_F(StarEndless, ReviveRestoresTheGradeOfTheLevelsEntry) {
    // Put into the store directly, standing for a run that entered level 2 with 700 points.
    store().setInt("enter_level_grade", 700);
    star::starReviveNum = 3;
    openEndless({"00"}, 2, 0);
    tapCell({0, 0});
    run(4.0);
    ASSERT_TRUE(shown("revive_continue"));
    // Drops the interstitial that came with the offer, so the native call found next belongs to
    // the button.
    testing_support::takeHostAdCalls();
    ASSERT_TRUE(driver->tap("revive_continue").ok);
    run(0.2);
    EXPECT_NE(testing_support::takeHostAdCalls().find("native"), std::string::npos);
    ASSERT_NE(endless(), nullptr);
    EXPECT_EQ(star::starReviveNum, 2);
    // The 2020 points of the failed attempt are gone; the entry score replaces the grade and is
    // not added to it.
    EXPECT_EQ(star::grade, 700);
    EXPECT_EQ(star::level, 2);
    EXPECT_EQ(textOf("score"), "700");

    // Declining shows the lose pop-up, whose "again" starts a new run.
    star::level = 2;
    openEndless({"00"}, 2, 0);
    tapCell({0, 0});
    run(4.0);
    ASSERT_TRUE(driver->tap("revive_close").ok);
    EXPECT_TRUE(shown("overNode/Panel_2"));
    ASSERT_TRUE(driver->tap("Panel_2/over_again").ok);
    run(0.2);
    EXPECT_EQ(star::level, 1);
    EXPECT_EQ(star::grade, 0);
    EXPECT_EQ(star::starReviveNum, 3);
}

TEST_F(StarEndless, BombColourChangeAndReshuffle) {
    giveProps(3);
    openEndless(kFullBoard, 1, 0);
    // A bomb on a corner takes the star and its three neighbours, without a score.
    ASSERT_TRUE(driver->tap("prop_boom").ok);
    // The bomb is paid for when it is armed, before any star is hit, and the store is written at
    // the same moment.
    EXPECT_EQ(textOf("boom_num"), "2");
    EXPECT_EQ(store().getInt("boom_property"), 2);
    tapCell({0, 0});
    run(0.3);
    // At the corner just the star itself, the one to its right, the one above and the one on the
    // diagonal exist: 100 − 4 = 96.
    EXPECT_EQ(endless()->totalStarNum(), 96);
    EXPECT_EQ(star::grade, 0);
    EXPECT_TRUE(endless()->board().isSettled());
    // A bomb on an empty spot is spent all the same.
    ASSERT_TRUE(driver->tap("prop_boom").ok);
    // At y = 40 the tap lies below the board, whose bottom edge is at 105, so there is no star
    // under it.
    ASSERT_TRUE(driver->tap(engine::Vec2{270, 40}).ok);
    EXPECT_EQ(endless()->totalStarNum(), 96);
    EXPECT_FALSE(endless()->bombArmed());
    EXPECT_EQ(store().getInt("boom_property"), 1);

    // A colour change cancelled from the menu costs nothing; one that picks a colour costs one.
    const star::Cell target{5, 5};
    const int before = endless()->board().colour(5, 5);
    ASSERT_TRUE(driver->tap("prop_colour").ok);
    tapCell(target);
    ASSERT_TRUE(shown("colour_menu"));
    ASSERT_TRUE(driver->tap("colour_back").ok);
    EXPECT_FALSE(find("colour_menu"));
    // Arming took one and cancelling gave it back; without the refund this would read 2.
    EXPECT_EQ(store().getInt("one_exch_property"), 3);
    ASSERT_TRUE(driver->tap("prop_colour").ok);
    tapCell(target);
    // Steps to the next of the five colours, so the pick differs from the present one whatever it
    // is. Colours count from 0 and the buttons from 1, hence the + 1 in the button's name.
    const int pick = (before + 1) % 5;
    ASSERT_TRUE(driver->tap("colour_" + std::to_string(pick + 1)).ok);
    EXPECT_EQ(endless()->board().colour(5, 5), pick);
    // The board and the star on the screen hold the colour separately, so both are checked.
    EXPECT_EQ(endless()->starAt(5, 5)->getPicture(), star::starPicture(pick));
    EXPECT_EQ(store().getInt("one_exch_property"), 2);

    // A reshuffle keeps every cell filled and spends one.
    ASSERT_TRUE(driver->tap("prop_shuffle").ok);
    // Still 96: the four places emptied by the bomb are not refilled.
    EXPECT_EQ(endless()->totalStarNum(), 96);
    EXPECT_EQ(store().getInt("all_exch_property"), 2);
    EXPECT_EQ(textOf("shuffle_num"), "2");
}

TEST_F(StarEndless, APropAtZeroOpensTheRewardOffer) {
    store().setInt("boom_property", 0);
    store().setInt("one_exch_property", -4);  // a damaged count reads as none
    openEndless({"0011"}, 1, 0);
    EXPECT_EQ(textOf("colour_num"), "0");
    ASSERT_TRUE(driver->tap("prop_colour").ok);
    EXPECT_EQ(star::wh_property, 2);
    ASSERT_TRUE(shown("propNode"));
    // An offer in place of the prop leaves nothing armed, so a later tap on the board cannot
    // recolour a star for free.
    EXPECT_FALSE(endless()->colourArmed());
    testing_support::takeHostAdCalls();
    ASSERT_TRUE(driver->tap("propNode/Button_1").ok);
    EXPECT_NE(testing_support::takeHostAdCalls().find("native"), std::string::npos);
    EXPECT_FALSE(find("propNode"));
    // The reward of three counts from the 0 that was shown. Added to the stored −4 it would have
    // given −1.
    EXPECT_EQ(textOf("colour_num"), "3");
    EXPECT_EQ(store().getInt("one_exch_property"), 3);
    ASSERT_TRUE(driver->tap("prop_boom").ok);
    // The second button refuses: the offer closes and the bomb count stays at 0.
    ASSERT_TRUE(driver->tap("propNode/Button_2").ok);
    EXPECT_FALSE(find("propNode"));
    EXPECT_EQ(store().getInt("boom_property"), 0);
}

// A quick double tap on an offer's button acts once: the second tap meets the board the offer
// uncovered, and a full board shows any star it would pop.
TEST_F(StarEndless, ADoubleTapOnAnOfferButtonActsOnce) {
    const Picture full(10, "0011223344");
    // An ASSERT that fails in here leaves just this lambda. The play that called it goes on and
    // reports its own failure at the button.
    auto propOffer = [&] {
        store().setInt("one_exch_property", 0);
        openEndless(full, 1, 0);
        ASSERT_TRUE(driver->tap("prop_colour").ok);
    };
    auto reviveOffer = [&] {
        star::starReviveNum = 3;
        // The lone pair gives 2020 of the 2500 needed, so with a revive in hand the offer is open
        // after 4 s.
        openEndless({"00"}, 2, 0);
        tapCell({0, 0});
        run(4.0);
    };
    const struct {
        const char* what;
        std::function<void()> open;
        const char* button;
    } cases[] = {
        {"prop reward", propOffer, "propNode/Button_1"},
        {"prop refused", propOffer, "propNode/Button_2"},
        {"revive", reviveOffer, "revive_continue"},
        {"revive refused", reviveOffer, "revive_close"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opens the offer, taps its button once or twice and puts everything a second tap could
        // touch into one string: board, props, open offers, ad calls and revives. One comparison
        // then covers them all, and a mismatch prints both states.
        auto play = [&](bool twice) {
            engine::Random::seed(1);  // a revive deals the same board in both plays
            c.open();
            testing_support::takeHostAdCalls();
            EXPECT_TRUE(twice ? driver->doubleTap(c.button).ok : driver->tap(c.button).ok);
            // The single tap waits as long as the gap of a double tap, so both plays have run for
            // the same time when their states are compared.
            if (!twice) run(engine::Driver::kDoubleTapGap);
            run(1.0);
            std::string state = "board ";
            // A case may leave the endless screen; the board part then stays empty in both plays.
            if (star::StarGameLayer* layer = endless())
                for (int col = 0; col < star::kBoardSize; ++col)
                    for (int row = 0; row < star::kBoardSize; ++row)
                        state += std::to_string(layer->board().colour(col, row) + 1);
            return state + " colour props " + textOf("colour_num") + "/" +
                   std::to_string(store().getInt("one_exch_property")) + " offer " +
                   std::to_string(shown("propNode")) + " revive " + std::to_string(shown("revive_continue")) +
                   " host " + testing_support::takeHostAdCalls() + " revives " +
                   std::to_string(star::starReviveNum);
        };
        const auto once = play(false);
        EXPECT_EQ(play(true), once);
    }
}

TEST_F(StarEndless, SavedFromThePauseAndContinuedFromTheHall) {
    show(star::StarHallScene::createScene());
    ASSERT_TRUE(driver->tap("star_start").ok);
    run(0.2);
    ASSERT_NE(endless(), nullptr);
    // The board is dealt at random, so a group of at least two has to be looked for.
    auto group = star_test::largestGroup(endless()->board(), 2);
    ASSERT_TRUE(group);
    tapCell(*group);
    run(0.5);
    // A copy of the board and the score, taken once the clear has come to rest. The layer they
    // come from is gone by the time they are compared.
    const star::Board played = endless()->board();
    const int score = star::grade;
    ASSERT_GT(score, 0);
    ASSERT_TRUE(driver->tap("star_back").ok);
    ASSERT_TRUE(shown("StarPauseGame"));
    EXPECT_TRUE(store().getBool(star::kArchiveKey));
    ASSERT_TRUE(driver->tap("pause_exit").ok);
    // Leaving resets the globals at once. What continue shows later must therefore come from the
    // store and cannot be left over in memory.
    EXPECT_EQ(star::level, 1);
    EXPECT_EQ(star::grade, 0);
    run(1.2);
    EXPECT_EQ(screen(), "StarHallScene");
    EXPECT_TRUE(shown("star_saved"));
    ASSERT_TRUE(driver->tap("star_continue").ok);
    run(0.2);
    ASSERT_NE(endless(), nullptr);
    EXPECT_EQ(endless()->board(), played);
    EXPECT_EQ(star::grade, score);
    // The save is used up by continuing, so the same position cannot be taken up twice.
    EXPECT_FALSE(store().getBool(star::kArchiveKey));
}

TEST_F(StarEndless, PauseContinueDropsTheSaveAndTheBackKeyTogglesThePause) {
    openEndless({"0011"}, 1, 0);
    driver->back();
    ASSERT_TRUE(shown("StarPauseGame"));
    driver->back();
    EXPECT_FALSE(find("StarPauseGame"));
    ASSERT_TRUE(driver->tap("star_back").ok);
    ASSERT_TRUE(driver->tap("pause_continue").ok);
    EXPECT_FALSE(find("StarPauseGame"));
    // Closing the pause by its button drops the save just as the back key does.
    EXPECT_FALSE(store().getBool(star::kArchiveKey));
    // The music switch stores its state; it starts on whatever the key holds.
    store().setInt("yy_isSelect", 1);
    ASSERT_TRUE(driver->tap("star_back").ok);
    ASSERT_TRUE(driver->tap("pause_music").ok);
    EXPECT_EQ(store().getInt("yy_isSelect"), 1);
    ASSERT_TRUE(driver->tap("pause_music").ok);
    EXPECT_EQ(store().getInt("yy_isSelect"), 0);
}

TEST_F(StarEndless, AnOpenColourMenuStaysUnderThePause) {
    giveProps(3);
    openEndless(kFullBoard, 1, 0);
    const int before = endless()->board().colour(5, 5);
    ASSERT_TRUE(driver->tap("prop_colour").ok);
    tapCell({5, 5});
    ASSERT_TRUE(shown("colour_menu"));
    driver->back();
    ASSERT_TRUE(shown("StarPauseGame"));
    // A tap where a colour shows lands on the pause, not on the menu behind it.
    const std::string other = "colour_" + std::to_string((before + 1) % 5 + 1);
    ASSERT_TRUE(driver->tap(other).ok);
    EXPECT_EQ(endless()->board().colour(5, 5), before) << "the board changed under the pause";
    EXPECT_TRUE(shown("StarPauseGame"));
    ASSERT_TRUE(driver->tap("pause_continue").ok);
    // The same tap as before, now with nothing above the menu. The star chosen before the pause
    // must still be the one that changes.
    ASSERT_TRUE(driver->tap(other).ok);
    EXPECT_EQ(endless()->board().colour(5, 5), (before + 1) % 5) << "the menu still works after the pause";
}

TEST_F(StarEndless, TouchesAndBackKeyDuringTheSweepChangeNothing) {
    giveProps(3);
    openEndless(pairAndSingles(3), 1, 0);
    // Three singles fill part of column 0, so the pair stands in column 1.
    tapCell({1, 0});
    ASSERT_EQ(endless()->totalStarNum(), 3);
    // Well inside the 1.7 s before the sweep first removes something, which is why all three stars
    // are still there below.
    run(0.5);
    // A prop, a bomb tap on the last stars and the back key while the bonus delay runs.
    ASSERT_TRUE(driver->tap("prop_shuffle").ok);
    ASSERT_TRUE(driver->tap("prop_boom").ok);
    tapCell({0, 0});
    driver->back();
    // The level is already decided here; a pause would save a board that is about to be swept
    // away.
    EXPECT_FALSE(find("StarPauseGame"));
    EXPECT_EQ(endless()->totalStarNum(), 3);
    // Props are paid for on arming, so an unchanged 3 shows that the taps did not arm or use
    // anything.
    EXPECT_EQ(store().getInt("all_exch_property"), 3);
    EXPECT_EQ(store().getInt("boom_property"), 3);
    // Makes 4.5 s since the pair was cleared, past the decision at about 3.7 s, which the ignored
    // input must not have held up.
    run(4.0);
    EXPECT_TRUE(shown("StarNextPanel"));
}

TEST_F(StarEndless, APropThatLeavesNoPairEndsTheLevel) {
    struct Case {
        const char* what;
        const char* prop;
        star::Cell tap;
        int colour;  // picked from the colour menu, or −1
        int left;
    };
    const Case cases[] = {
        {"a bomb on the last stars", "prop_boom", {1, 0}, -1, 0},
        {"a bomb leaving a single star", "prop_boom", {2, 0}, -1, 1},
        {"a colour change leaving singles", "prop_colour", {0, 0}, star::Purple, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        giveProps(3);
        // Each case ends by passing level 1, so the level is put back before the next one.
        star::level = 1;
        // The row is a pair and a single. A bomb on column 1 reaches all three, one on column 2
        // takes the last two and leaves one, and recolouring column 0 leaves three singles. The
        // 1000 points meet the target of level 1 by themselves, so every case goes on to the next
        // level.
        openEndless(Picture{"001"}, 1, 1000);
        ASSERT_TRUE(driver->tap(c.prop).ok);
        tapCell(c.tap);
        if (c.colour >= 0) {
            ASSERT_TRUE(driver->tap("colour_" + std::to_string(c.colour + 1)).ok);
        }
        EXPECT_EQ(endless()->totalStarNum(), c.left);
        EXPECT_EQ(textOf("message"),
                  "剩余" + std::to_string(c.left) + "颗星星,奖励:" + std::to_string(star::endBonus(c.left)));
        // No points for the prop itself, just the bonus: 3000 with no star left, 2980 with one and
        // 2820 with three.
        EXPECT_EQ(star::grade, 1000 + star::endBonus(c.left));
        // Five seconds land after the decision but while the transition panel is still up.
        run(5.0);
        EXPECT_TRUE(shown("StarNextPanel")) << "the level ends and goes on to the next";
    }
}

TEST_F(StarEndless, OnlyAClickActsAndAnArmedPropIsGivenBackOnLeaving) {
    giveProps(3);
    openEndless(kFullBoard, 1, 0);
    // A press on exit that slides off before it is lifted leaves the pause as it was.
    ASSERT_TRUE(driver->tap("star_back").ok);
    pressAndSlideOff("pause_exit", {0, 150});
    // The same 1.2 s that a real exit is given below, so a press wrongly taken as a click would
    // have changed the screen by now.
    run(1.2);
    EXPECT_EQ(screen(), "StarGameLayer");
    ASSERT_TRUE(shown("StarPauseGame"));
    ASSERT_TRUE(driver->tap("pause_continue").ok);

    // Armed, and the colour menu open over a star: leaving spends neither.
    ASSERT_TRUE(driver->tap("prop_boom").ok);
    // Arming the second prop does not return the first: both counts stand at 2. The tap on the
    // star goes to the colour change, and the bomb stays armed behind the menu.
    ASSERT_TRUE(driver->tap("prop_colour").ok);
    tapCell({5, 5});
    ASSERT_TRUE(shown("colour_menu"));
    EXPECT_EQ(store().getInt("boom_property"), 2);
    EXPECT_EQ(store().getInt("one_exch_property"), 2);
    ASSERT_TRUE(driver->tap("star_back").ok);
    ASSERT_TRUE(driver->tap("pause_exit").ok);
    run(1.2);
    EXPECT_EQ(screen(), "StarHallScene");
    // Both props come back on the way out, including the one whose star was already chosen but
    // whose colour was not.
    EXPECT_EQ(store().getInt("boom_property"), 3);
    EXPECT_EQ(store().getInt("one_exch_property"), 3);
}

TEST_F(StarEndless, BackClosesTheRewardOfferBeforeAnything) {
    store().setInt("boom_property", 0);
    openEndless({"0011"}, 1, 0);
    ASSERT_TRUE(driver->tap("prop_boom").ok);
    ASSERT_TRUE(shown("propNode"));
    // The first back key closes the offer and goes no further; the pause needs a second one.
    backAndStep();
    EXPECT_FALSE(find("propNode"));
    EXPECT_FALSE(find("StarPauseGame"));
    backAndStep();
    EXPECT_TRUE(shown("StarPauseGame"));
}

TEST_F(StarEndless, AnArmedPropAndTheStarAboutToChangeShow) {
    giveProps(3);
    openEndless(kFullBoard, 1, 0);
    EXPECT_FALSE(find("prop_armed"));
    ASSERT_TRUE(driver->tap("prop_boom").ok);
    ASSERT_TRUE(shown("prop_armed"));
    tapCell({0, 0});
    EXPECT_FALSE(find("prop_armed")) << "used, no longer armed";

    ASSERT_TRUE(driver->tap("prop_colour").ok);
    ASSERT_TRUE(shown("prop_armed"));
    tapCell({5, 5});
    // Choosing the star ends the armed mark, and the ring on that star takes over until a colour
    // is picked.
    EXPECT_FALSE(find("prop_armed"));
    engine::Node* ring = find("colour_target");
    ASSERT_TRUE(ring && ring->isShown());
    // A star's position is its lower left corner, so half of its 54 units is added on both axes to
    // reach the middle.
    const engine::Vec2 centre = endless()->starAt(5, 5)->getPosition() + engine::Vec2{27, 27};
    EXPECT_EQ(ring->getPosition(), centre);
    ASSERT_TRUE(driver->tap("colour_1").ok);
    EXPECT_FALSE(find("colour_target"));
}

}  // namespace
