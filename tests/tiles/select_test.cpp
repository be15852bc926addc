// The song selection: its pure rules, the carousel, buying, stars and the ways out.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "shell/hall_scene.h"
#include "tests/support/select_fixture.h"
#include "tests/tiles/database_fixture.h"
#include "tiles/block_manage.h"
#include "tiles/game_layer.h"
#include "tiles/select_rules.h"

namespace {

using engine::Vec2;
using testing_support::SelectionTest;

// Songs run from 1 to 16, and a number past either end comes back in at the other: 0 is 16 and 18
// is 2. Prices of 0 and 17, which lie outside that range, are 0.
TEST(SelectRules, SongsWrapAroundAndPricesFollowTheTable) {
    const std::pair<int, int> wraps[] = {{0, 16}, {-1, 15}, {17, 1}, {18, 2}, {1, 1}, {16, 16}};
    for (auto [song, wrapped] : wraps) EXPECT_EQ(tiles::wrapSong(song), wrapped) << song;
    const std::pair<int, int> prices[] = {{1, 0},    {5, 30},   {8, 70}, {12, 85},
                                          {14, 160}, {15, 180}, {0, 0},  {17, 0}};
    for (auto [song, price] : prices) EXPECT_EQ(tiles::musicPrice(song), price) << song;
}

TEST(SelectRules, DragsBeyondOneHundredUnitsPickADirection) {
    using tiles::Swipe;
    // Either axis can trigger a swipe, and exactly 100 is not enough: 101 counts, 100 does not. In
    // the last case both axes are past the limit in opposite directions.
    const std::pair<Vec2, Swipe> cases[] = {
        {{101, 0}, Swipe::Right},   {{0, 101}, Swipe::Right},
        {{-101, 0}, Swipe::Left},   {{0, -101}, Swipe::Left},
        {{100, -100}, Swipe::None}, {{150, -150}, Swipe::Right},  // growth wins over shrinking
    };
    for (auto [delta, swipe] : cases) EXPECT_EQ(tiles::swipeOf(delta), swipe) << delta.x << ", " << delta.y;
}

TEST(SelectRules, MovesAreRateLimitedTo600MillisecondsEitherWay) {
    int64_t last = 0;
    // The moves share one last time, so their order matters. 10599 is 599 after 10000 and refused,
    // while 10600 is exactly 600 after and accepted. 10001 is then 599 before 10600 and refused,
    // but 9999 is 601 before and accepted, so a clock that was set back cannot block moves for
    // long.
    const std::pair<int64_t, bool> moves[] = {
        {10'000, true}, {10'599, false}, {10'600, true}, {10'001, false}, {9'999, true}};
    for (auto [now, accepted] : moves) {
        int64_t before = last;
        EXPECT_EQ(tiles::acceptMoveAt(last, now), accepted) << now;
        // A refused move must leave the time alone. If it were stored, a steady stream of early
        // moves would keep pushing the next accepted one away.
        EXPECT_EQ(last, accepted ? now : before);
    }
}

class SelectTest : public SelectionTest {
  protected:
    // Gives null if the button is missing or of another type. Its normal picture tells whether the
    // centred song is to be started or bought.
    engine::Button* start() { return dynamic_cast<engine::Button*>(find("Button_start")); }
};

TEST_F(SelectTest, FromTheHallSongOneIsCentredBetweenSixteenAndTwoAndOwned) {
    launch();
    ASSERT_TRUE(driver->tap("Button_game_1"));
    run(0.02);
    ASSERT_TRUE(selection());
    EXPECT_EQ(selection()->getCurrentSong(), 1);
    // Covers are listed from left to right, so index 1 is the centred one. The slots and scales
    // below follow the same order.
    EXPECT_EQ(coverSongs(), (std::vector<int>{16, 1, 2}));
    const Vec2 slots[] = {{80, 656}, {270, 656}, {460, 656}};
    const float scales[] = {0.4f, 0.7f, 0.4f};
    for (size_t k = 0; k < 3; ++k) {
        auto& cover = selection()->getCovers()[k];
        EXPECT_EQ(cover->getPosition(), slots[k]) << k;
        EXPECT_FLOAT_EQ(cover->getScale(), scales[k]) << k;
        EXPECT_EQ(cover->getName(), "LeftAndRight");
        EXPECT_FALSE(cover->isTouchEnabled());
    }
    EXPECT_EQ(start()->getNormalPicture(), "picture/SelectQu/start.png");
    EXPECT_FALSE(find("Button_buy_note")->isVisible());
    EXPECT_EQ(text("AtlasLabel_note"), "0");
    EXPECT_EQ(lastPath("playBackgroundMusic"), "audio/song1.mp3");
    ASSERT_TRUE(audio().last("playBackgroundMusic"));
    EXPECT_TRUE(audio().last("playBackgroundMusic")->loop);
}

TEST_F(SelectTest, TheCarouselWrapsAroundBothWays) {
    // While a move runs there are four covers, the three at rest and the one coming in. From 16 to
    // the left, song 2 joins 15, 16, 1 on the right, and at the end 15 is dropped, which leaves
    // 16, 1, 2.
    struct Case {
        int from;
        Vec2 drag;
        std::vector<int> during, after;
        int song;
    } cases[] = {
        {16, {-150, 0}, {15, 16, 1, 2}, {16, 1, 2}, 1},
        {15, {-150, 0}, {14, 15, 16, 1}, {15, 16, 1}, 16},
        {1, {150, 0}, {15, 16, 1, 2}, {15, 16, 1}, 16},
        {2, {150, 0}, {16, 1, 2, 3}, {16, 1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.drag.x);
        // LastTime outlives the scene. Without the reset, the drag of the previous case could make
        // this one come too soon and be refused.
        tiles::LastTime = 0;
        store().setBool("BuyMusic_" + std::to_string(c.song), true);
        ASSERT_TRUE(enter(c.from));
        drag(c.drag);
        EXPECT_EQ(coverSongs(), c.during);
        // The current song changes only when the covers have arrived, not when the drag is
        // accepted.
        EXPECT_EQ(selection()->getCurrentSong(), c.from);
        run(0.5);
        EXPECT_EQ(coverSongs(), c.after);
        EXPECT_EQ(selection()->getCurrentSong(), c.song);
        EXPECT_EQ(store().getInt("last_select_music_index", 0), c.song);
        auto& covers = selection()->getCovers();
        EXPECT_NEAR(covers[1]->getPositionX(), 270, 0.01);
        EXPECT_FLOAT_EQ(covers[1]->getScale(), 0.7f);
        EXPECT_FLOAT_EQ(covers[0]->getScale(), 0.4f);
        EXPECT_FLOAT_EQ(covers[2]->getScale(), 0.4f);
        EXPECT_EQ(lastPath("playBackgroundMusic"), "audio/song" + std::to_string(c.song) + ".mp3");
    }
}

TEST_F(SelectTest, DragsMoveByDirectionAtMostOncePer600Milliseconds) {
    // The limit covers the time from one move to the next, and a drag itself takes about 0.1 s. A
    // gap of 0.2 s therefore makes 300 ms, which is refused, and 0.6 s makes 700 ms, which moves
    // on to song 7.
    struct Case {
        const char* what;
        std::vector<Vec2> drags;
        double apart;  // seconds between the end of one drag and the start of the next
        int song;
    } cases[] = {
        {"left", {{-150, 0}}, 0, 6},
        {"right", {{150, 0}}, 0, 4},
        {"up over 100, as a right swipe", {{0, 120}}, 0, 4},
        {"down over 100, as a left swipe", {{0, -120}}, 0, 6},
        {"short", {{90, 90}}, 0, 5},
        {"two lefts 300 ms apart", {{-150, 0}, {-150, 0}}, 0.2, 6},
        {"two lefts 700 ms apart", {{-150, 0}, {-150, 0}}, 0.6, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tiles::LastTime = 0;
        ASSERT_TRUE(enter(5));
        for (size_t i = 0; i < c.drags.size(); ++i) {
            if (i > 0) run(c.apart);
            drag(c.drags[i]);
        }
        // Long enough for the last move to finish, so the cover that came in has replaced the one
        // that left and three remain.
        run(1);
        EXPECT_EQ(selection()->getCurrentSong(), c.song);
        EXPECT_EQ(selection()->getCovers().size(), 3u);
    }
}

TEST_F(SelectTest, ALongDragKeepsMovingOncePer600Milliseconds) {
    ASSERT_TRUE(enter(5));
    // One touch is held throughout. The first move, 150 to the left, goes from song 5 to 6.
    driver->press({400, 600});
    driver->move({250, 600});
    run(0.3);
    driver->move({240, 600});  // still more than 100 from the start, but too soon
    // Now 0.65 s have passed since the accepted move, so the next one goes from 6 to 7. The
    // refused move in between did not restart the wait. The release at the same point adds no
    // further step.
    run(0.35);
    driver->move({230, 600});
    driver->release({230, 600});
    run(1);
    EXPECT_EQ(selection()->getCurrentSong(), 7);
}

TEST_F(SelectTest, SongFiveCostsThirtyNotes) {
    // One note too few and exactly enough. With 29 the balance, the ownership and the scene must
    // all stay as they were; with 30 one tap both buys the song and starts it.
    for (int notes : {29, 30}) {
        SCOPED_TRACE(notes);
        store().setInt("note_number", notes);
        ASSERT_TRUE(enter(5));
        EXPECT_EQ(start()->getNormalPicture(), "picture/SelectQu/buy.png");
        EXPECT_TRUE(find("Button_buy_note")->isVisible());
        EXPECT_EQ(text("AtlasLabel_buy_note"), "30");
        ASSERT_TRUE(driver->tap("Button_start"));
        run(0.02);
        if (notes == 29) {
            engine::Node* tip = find("tip");
            ASSERT_TRUE(tip);
            EXPECT_EQ(tip->getPosition(), Vec2(270, 580));
            EXPECT_EQ(tip->getLocalZOrder(), 20);
            EXPECT_EQ(store().getInt("note_number", 0), 29);
            EXPECT_FALSE(store().getBool("BuyMusic_5", false));
            ASSERT_TRUE(selection()) << "still choosing";
            run(2.05);
            EXPECT_FALSE(find("tip"));
        } else {
            // With -1 as the default, a balance that was never stored cannot pass for one spent
            // down to 0.
            EXPECT_EQ(store().getInt("note_number", -1), 0);
            EXPECT_TRUE(store().getBool("BuyMusic_5", false));
            auto* game = runningLayer<tiles::GameLayer>();
            ASSERT_TRUE(game);
            EXPECT_EQ(game->getSong(), 5);
        }
    }
}

TEST_F(SelectTest, ASongWhoseStoredChartIsDamagedDoesNotStartAndCostsNothing) {
    // The cell is read as a leading integer and must lie from 0 to 64. "abc" reads as 0 and
    // starts, 64 is the last number accepted and 65 the first refused. "99999999999" becomes the
    // largest int and is refused too.
    const std::pair<const char*, bool> cells[] = {
        {"2000000000", false}, {"99999999999", false}, {"-3", false}, {"0", true},
        {"abc", true},         {"65", false},          {"64", true},
    };
    const std::string copy = data / "levelInfo.db";
    for (auto [cell, starts] : cells) {
        SCOPED_TRACE(cell);
        // A case that starts spends the notes and marks the song as owned, so both are set again
        // each time.
        store().setInt("note_number", 30);
        store().setBool("BuyMusic_5", false);
        // Entering replaces a stored copy with a damaged chart from the packaged one; the charts in
        // memory are damaged here as a damaged packaged database would leave them.
        ASSERT_TRUE(enter(5));
        // The copy is removed first because CREATE TABLE fails on a table that already exists. In
        // the new one the first row is good, so the second row alone decides.
        std::filesystem::remove(copy);
        tiles_testing::makeDatabase(copy,
                                    "CREATE TABLE music_5 (isLong INTEGER, number TEXT);"
                                    "INSERT INTO music_5 VALUES (0, '2');"
                                    "INSERT INTO music_5 VALUES (1, '" +
                                        std::string(cell) + "');");
        // The order matters: the first call reads the rows of the damaged copy into the lists, the
        // second builds the chart records from those lists. The other way round the records would
        // still hold the shipped charts.
        tiles::DateBaseLevel::getInstance()->GetAllLevelInfo();
        tiles::BlockManage::getInstance()->init();
        // Capturing starts only here, so that lines logged while entering or reloading are not
        // counted with those of the tap.
        engine::LogCapture log;
        ASSERT_TRUE(driver->tap("Button_start"));
        run(0.02);
        EXPECT_EQ(runningLayer<tiles::GameLayer>() != nullptr, starts);
        EXPECT_EQ(store().getInt("note_number", -1), starts ? 0 : 30);
        EXPECT_EQ(store().getBool("BuyMusic_5", false), starts);
        EXPECT_EQ(log.lines().size(), starts ? 0u : 1u);
    }
    // The shipped charts again, for whoever builds the chart records next in this process.
    std::filesystem::remove(copy);
    // With the copy gone, entering loads the packaged charts again, and init() must follow to
    // build the records from them.
    ASSERT_TRUE(enter(1));
    tiles::BlockManage::getInstance()->init();
}

TEST_F(SelectTest, AnOwnedSongStartsWithoutSpending) {
    store().setBool("BuyMusic_8", true);
    // 100 notes would cover the price of 70, so an unchanged balance shows that nothing was
    // charged, not that the song was too dear.
    store().setInt("note_number", 100);
    ASSERT_TRUE(enter(8));
    EXPECT_EQ(start()->getNormalPicture(), "picture/SelectQu/start.png");
    EXPECT_FALSE(find("Button_buy_note")->isVisible());
    ASSERT_TRUE(driver->tap("Button_start"));
    run(0.02);
    EXPECT_EQ(store().getInt("note_number", 0), 100);
    auto* game = runningLayer<tiles::GameLayer>();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->getSong(), 8);
}

TEST_F(SelectTest, StarsShowTheBestOfTheCentredSongReadWithinZeroToThree) {
    // Entering on song 3, then moving on to song 4 from a song with three stars.
    const std::pair<int, std::array<bool, 3>> cases[] = {
        {0, {false, false, false}}, {1, {true, false, false}}, {2, {true, true, false}},
        {3, {true, true, true}},    {7, {true, true, true}},   {-1, {false, false, false}},
    };
    // The images are numbered from 1 and the flags from 0.
    auto expectStars = [this](std::array<bool, 3> shown) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(find("Image_star_" + std::to_string(i + 1))->isVisible(), shown[i]) << i;
    };
    // Each value is checked on both ways to a centred song, by entering and by moving. Values out
    // of range are limited: 7 shows three stars and -1 none.
    for (auto [stars, shown] : cases) {
        SCOPED_TRACE(stars);
        store().setInt("music_star_3", stars);
        ASSERT_TRUE(enter(3));
        expectStars(shown);

        tiles::LastTime = 0;
        // Song 3 now lights all three stars. If a move only switched stars on and never off, song
        // 4 with 0, 1 or 2 stars would still show three.
        store().setInt("music_star_3", 3);
        store().setInt("music_star_4", stars);
        ASSERT_TRUE(enter(3));
        drag({-150, 0});
        run(0.6);
        ASSERT_EQ(selection()->getCurrentSong(), 4);
        expectStars(shown);
    }
}

TEST_F(SelectTest, TheVideoRewardButtonIsHiddenForTheRestOfTheDayItWasTaken) {
    // The days are compared as text. "2026-03-07" is today as well, but differs from the unpadded
    // form that is stored, so the button stays visible.
    const std::pair<const char*, bool> cases[] = {
        {"2026-3-7", false}, {"2026-3-6", true}, {"2026-03-07", true}};
    for (auto [day, shown] : cases) {
        store().setString("AdPacket", day);
        ASSERT_TRUE(enter(1));
        EXPECT_EQ(find("Button_add")->isVisible(), shown) << day;
    }
}

TEST_F(SelectTest, BackButtonAndAnyKeyReturnToTheHallAndLeavingStopsThePreview) {
    for (bool useKey : {false, true}) {
        SCOPED_TRACE(useKey ? "key" : "button");
        ASSERT_TRUE(enter(1));
        // The sounds of entering are dropped, so the single stop counted below belongs to leaving.
        audio().clear();
        if (useKey) {
            engine::Stage::instance().keyReleased(42);
        } else {
            ASSERT_TRUE(driver->tap("Button_back"));
        }
        run(0.02);
        EXPECT_TRUE(find("HallLayer"));
        EXPECT_EQ(audio().count("stopBackgroundMusic"), 1);
    }
}

TEST_F(SelectTest, BackClosesTheDailyOfferFirstThenLeavesForTheHall) {
    ASSERT_TRUE(enter(1));
    ASSERT_TRUE(driver->tap("Button_add"));
    ASSERT_TRUE(find("Button_get"));
    // The first press is used up by the open dialog and must not leave the scene too. Closing it
    // this way stores no day, so the reward can still be taken.
    driver->back();
    run(0.02);
    EXPECT_FALSE(find("Button_get"));
    ASSERT_TRUE(selection()) << "still the selection";
    EXPECT_FALSE(store().has("AdPacket")) << "nothing taken";
    driver->back();
    run(0.02);
    EXPECT_TRUE(find("HallLayer"));
}

}  // namespace
