/*
 * Plays short charts on a headless stage and checks a run from the first touch to the result: how
 * touches are judged, how the field scrolls, how failures lead to a revive offer or the result,
 * and how pausing, the countdown and the music fit together. Input goes through the driver, while
 * some tests call the tick or the result directly to reach an exact state. Time passes only as the
 * stage is stepped, so each run() picks a moment before or after a known event. Lanes are random,
 * so touch points are worked out from the tiles after play() has built the field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/exit_dialog.h"
#include "app/pause_flag.h"
#include "engine/node/char_map_label.h"
#include "engine/node/label.h"
#include "shell/app_delegate.h"
#include "tests/support/test_host.h"
#include "tests/support/tiles_bot.h"
#include "tests/support/tiles_fixture.h"
#include "tiles/game_over_layer.h"

namespace {

using engine::Vec2;
using tiles::Block;
using tiles::GameLayer;

class PlayTest : public testing_support::TilesTest {
  protected:
    // Finds the tile that a wrong touch has coloured, or null when there was none.
    Block* redTile() const {
        for (Block* t : Block::vecBlock)
            if (GameLayer::isSameColor(t->getColor(), tiles::kWrong)) return t;
        return nullptr;
    }
};

// Runs each touch on a fresh field, once before the song starts and once after. A hit turns the
// tile grey and scores; a wrong touch paints the touched cell red, stops the field from listening
// and brings the revive offer; the start bar does neither.
TEST_F(PlayTest, TouchesAreJudgedWithFortyUnitsOfToleranceBeforeAndAfterTheStart) {
    enum Outcome { Hit, Wrong, Nothing };
    struct Case {
        const char* what;
        // A function rather than a point, because the black tile's lane is known only once the
        // field exists.
        std::function<Vec2(Block*)> where;  // window point, given the black tile of row 2
        Outcome outcome;
    };
    // The offset is captured by value, since the returned function outlives this call.
    auto at = [this](Vec2 offset) { return [this, offset](Block* b) { return onTile(b, offset); }; };
    // Beside the black tile: towards the middle of the field, so the point stays on it.
    auto beside = [this](float gap) {
        // Lanes 0 to 2 go past the right edge, and lane 3 past the left one. With a gap of 30 the
        // x offset is 165 or -30.
        return [this, gap](Block* b) { return onTile(b, {laneOf(b) < 3 ? 135 + gap : -gap, 120}); };
    };
    // Two lanes on, modulo four, is never the tile's own lane or a neighbour, so the tolerance
    // cannot turn this touch into a hit: lane 1 gives 3 and lane 3 gives 1.
    auto twoLanesAway = [this](Block* b) { return onTile(tileAt(2, (laneOf(b) + 2) % 4), {67, 120}); };
    const Case cases[] = {
        {"on the tile", at({67, 120}), Hit},
        {"30 beside it", beside(30), Hit},
        {"50 beside it", beside(50), Wrong},
        {"30 above it", at({67, 270}), Hit},
        {"50 above it", at({67, 290}), Wrong},
        {"an empty cell two lanes away", twoLanesAway, Wrong},
        {"the start bar", [](Block*) { return Vec2(60, 100); }, Nothing},
    };
    for (bool started : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (started ? ", running" : ", ready"));
            // Cleared before each case, so that the count of effects below belongs to this touch
            // alone.
            audio().clear();
            ASSERT_TRUE(play(chart({{false, 3}})));
            if (started) startSong();
            Block* black = blackAt(2);
            ASSERT_TRUE(black);
            driver->tap(c.where(black));

            EXPECT_EQ(layer->getScore(), c.outcome == Hit ? 1 : 0);
            EXPECT_EQ(GameLayer::isSameColor(black->getColor(), tiles::kTapped), c.outcome == Hit);
            if (c.outcome == Hit) {
                EXPECT_EQ(black->getOpacity(), 50);
            }
            // A wrong touch closes the field to input at once, a second before the offer appears.
            EXPECT_EQ(listening(), c.outcome != Wrong);
            EXPECT_EQ(redTile() != nullptr, c.outcome == Wrong);
            EXPECT_EQ(audio().count("playEffect"), c.outcome == Wrong ? 1 : 0);
            if (c.outcome != Wrong) continue;
            ASSERT_TRUE(redTile());
            EXPECT_EQ(redTile()->getOpacity(), 255);
            EXPECT_EQ(layer->isScheduled(GameLayer::kTickKey), false);
            EXPECT_EQ(lastPath("playEffect"), "audio/touchFail.mp3");
            run(0.9);
            EXPECT_FALSE(overlayAt(30));
            run(0.2);  // the blink of 1 s is over: the revive offer
            EXPECT_TRUE(overlayAt(30));
            // The revive is counted when it is offered, not when the player accepts it.
            EXPECT_EQ(layer->getRevivesUsed(), 1);
            EXPECT_TRUE(app::IsPause);
        }
    }
}

TEST_F(PlayTest, TouchesAtTheEndsOfTheTileListLookNoFurtherThanTheList) {
    // The start bar alone in the list: its neighbour above would be position 4 of a list of one.
    ASSERT_TRUE(play(chart({{false, 1}})));
    while (Block::vecBlock.size() > 1) Block::vecBlock.back()->moveDownAndCleanUp();
    driver->tap(Vec2(135, 180));
    EXPECT_TRUE(listening());
    EXPECT_EQ(layer->getScore(), 0);

    // Near the top of the only row: the row above would be past the end.
    ASSERT_TRUE(play(chart({{false, 1}})));
    Block* black = blackAt(2);
    Block* far = tileAt(2, (laneOf(black) + 2) % 4);
    // Height 230 is 10 below the top of the cell, close enough for the row above to matter, though
    // the list has none.
    driver->tap(onTile(far, {67, 230}));
    EXPECT_EQ(redTile(), far);
    EXPECT_FALSE(listening());
}

// The same point is touched twice. The second touch must neither score again nor count as a wrong
// one.
TEST_F(PlayTest, ATappedTileIgnoresFurtherTouches) {
    ASSERT_TRUE(play(chart({{false, 3}})));
    startSong();
    Block* black = blackAt(2);
    Vec2 p = onTile(black, {67, 120});
    driver->tap(p);
    driver->tap(p);
    EXPECT_EQ(layer->getScore(), 1);
    EXPECT_TRUE(listening());
    EXPECT_FALSE(redTile());
}

// At 0.2984496 s a row, the field scrolls 240 / 0.2984496 = 804.2 units a second, so one tick of
// 0.018 s moves it 14.4748.
TEST_F(PlayTest, TheBeginTileStartsTheSongAndEachTickMovesOneFixedStep) {
    ASSERT_TRUE(play(chart({{false, 8}}, 0.2984496f)));
    EXPECT_FALSE(layer->isScheduled(GameLayer::kTickKey));
    run(1);
    EXPECT_FLOAT_EQ(layer->getBlockLayer()->getPositionY(), 0);  // ready: the field is still

    startSong();
    EXPECT_TRUE(layer->isScheduled(GameLayer::kTickKey));
    EXPECT_EQ(layer->getBeginTile()->getOpacity(), 100);
    EXPECT_EQ(layer->getCat()->getPicture(), "picture/GameScene/cat_2.png");
    EXPECT_EQ(lastPath("playBackgroundMusic"), "audio/song1.mp3");
    ASSERT_TRUE(audio().last("playBackgroundMusic"));
    EXPECT_FALSE(audio().last("playBackgroundMusic")->loop);

    // Set by hand to show that a tick clears the flag.
    app::IsPause = true;
    engine::Stage::instance().step(0.018f);
    EXPECT_NEAR(layer->getBlockLayer()->getPositionY(), -14.4748, 1e-3);
    EXPECT_NEAR(layer->getScrolledDistance(), 14.4748, 1e-3);
    EXPECT_FALSE(app::IsPause);
    layer->blockLayerMoveUpdate(5.0f);  // the interval passed in does not matter
    EXPECT_NEAR(layer->getScrolledDistance(), 2 * 14.4748, 2e-3);
}

// The bonus is paid on release: 2 for a two-row tile held to its top, 1 for one let go at once. A
// press in the neighbouring cell still takes hold of the tile if it is within reach.
TEST_F(PlayTest, LongTilesScoreByHowFarTheyWereHeld) {
    struct Case {
        const char* what;
        Vec2 press;  // in the black long tile's cell
        bool throughTolerance;
        double holdSeconds;
        int bonus;
    } cases[] = {
        {"held to the top", {40, 120}, false, 0.5, 2},
        {"released at once", {40, 120}, false, 0, 1},
        {"pressed in the next cell, within reach of it", {135 + 10, 120}, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(play(chart({{true, 2}, {false, 3}})));
        startSong();
        Block* tile = blackAt(2);
        ASSERT_TRUE(tile);
        Vec2 press = c.press;
        // The tile starts 30 inside its cell, so -37 lies 7 beyond the cell's left edge.
        if (c.throughTolerance && laneOf(tile) == 3)
            press = {-37, 120};  // no cell to its right: the left one
        // Kept as a window point, because the finger stays where it is while the tile scrolls away
        // below it.
        Vec2 finger = onTile(tile, press);
        driver->press(finger);
        ASSERT_TRUE(layer->isHolding());
        ASSERT_EQ(layer->getHeldTile(), tile);
        EXPECT_TRUE(GameLayer::isSameColor(tile->getColor(), tiles::kTapped));
        EXPECT_EQ(tile->getOpacity(), 255);
        engine::Sprite* indicator = layer->getHoldIndicator();
        ASSERT_TRUE(indicator);
        EXPECT_FLOAT_EQ(indicator->getPositionY(), c.throughTolerance ? 90 : 110);
        // Taking hold of the tile scores nothing yet.
        EXPECT_EQ(layer->getScore(), 0);

        if (c.holdSeconds > 0) {
            float onScreen = indicator->convertToWorldSpace({0, 0}).y;
            run(0.15);  // the tile scrolls under the finger; the indicator stays put on the screen
            // The tile began 120 below the finger and must have sunk at least 100 more; 0.15 s at
            // 804.2 units a second is about 120.
            EXPECT_LT(tile->convertToWorldSpace({0, 0}).y, finger.y - 120 - 100);
            EXPECT_NEAR(indicator->convertToWorldSpace({0, 0}).y, onScreen, 0.01);
            // Half a second scrolls about 402 units in all, more than the 360 at which a two-row
            // tile is drawn, so its top has passed the finger.
            run(c.holdSeconds - 0.15);
            EXPECT_GE(indicator->getPositionY() + 99, 480);
            EXPECT_FALSE(indicator->isVisible());
            for (const char* part : {"BlockBg", "BlockCirle", "BlockLine"})
                EXPECT_FALSE(tile->getChildByName(part)->isVisible()) << part;
        }
        driver->release(finger);
        EXPECT_FALSE(layer->isHolding());
        EXPECT_EQ(layer->getScore(), c.bonus);

        // "+bonus" in red at the finger, 90 units higher.
        engine::Node* plus = nullptr;
        for (auto& child : layer->getBlockLayer()->getChildren())
            if (child->hasText() && child->describeText().rfind('+', 0) == 0) plus = child.get();
        ASSERT_TRUE(plus);
        EXPECT_EQ(plus->describeText(), "+" + std::to_string(c.bonus));
        EXPECT_TRUE(GameLayer::isSameColor(plus->getColor(), tiles::kWrong));
        // Converted before any more frames run, because scrolling changes which point of the field
        // lies under the finger.
        Vec2 at = layer->getBlockLayer()->convertToNodeSpace(finger) + Vec2(0, 90);
        EXPECT_NEAR(plus->getPositionX(), at.x, 0.01);
        EXPECT_NEAR(plus->getPositionY(), at.y, 0.01);
    }
}

// Nobody touches the black tile, so the run fails by itself. The field then moves back up by one
// row, which shows the player the missed tile, and only after that comes the offer.
TEST_F(PlayTest, AMissedTileComesBackIntoViewBeforeTheReviveOffer) {
    ASSERT_TRUE(play(chart({{false, 4}})));
    startSong();
    Block* missed = blackAt(2);
    ASSERT_TRUE(driver->waitUntil([&] { return !listening(); }, 5, "the miss"));
    // The whole cell, 240 high, has to be below the window's bottom edge before the tile counts as
    // missed.
    EXPECT_LT(onTile(missed, {0, 0}).y + 240, -1);
    EXPECT_FALSE(layer->isScheduled(GameLayer::kTickKey));
    EXPECT_TRUE(audio().backgroundPaused);
    float y = layer->getBlockLayer()->getPositionY();
    EXPECT_NEAR(y, -layer->getScrolledDistance(), 0.01) << "the failing tick still scrolls the field";
    run(0.6);
    EXPECT_NEAR(layer->getBlockLayer()->getPositionY(), y + 240, 0.01);
    EXPECT_FALSE(overlayAt(30));
    run(0.5);
    EXPECT_TRUE(overlayAt(30));
    EXPECT_EQ(layer->getRevivesUsed(), 1);
    // The tile stays black, so it can still be tapped after a revive.
    EXPECT_TRUE(GameLayer::isSameColor(missed->getColor(), tiles::kBlack));
}

// Calls the failure step directly four times. The first three offer a revive and raise the counter
// from 1 to 3; the fourth shows the result, saves the score and sets the counter back to 0.
TEST_F(PlayTest, TheFourthFailureOfARunGoesStraightToTheResult) {
    ASSERT_TRUE(play(chart({{false, 3}}), 6));
    // Gives the run a score other than 0, so that the saved value differs from the default.
    driver->tap(onTile(blackAt(2), {67, 120}));  // score 1
    for (int failure = 1; failure <= 3; ++failure) {
        layer->resultLayer(nullptr);
        EXPECT_EQ(layer->getRevivesUsed(), failure);
        EXPECT_FALSE(store().has("music_score_6")) << "a revive offer saves nothing";
    }
    layer->resultLayer(nullptr);
    EXPECT_EQ(layer->getRevivesUsed(), 0);
    EXPECT_EQ(store().getInt("music_score_6", 0), 1);
    EXPECT_TRUE(app::IsPause);
    int overlays = 0;
    for (auto& child : layer->getChildren()) overlays += child->getLocalZOrder() == 30;
    // Nothing closes the overlays here, so the three offers and the result pile up.
    EXPECT_EQ(overlays, 4);
}

// At the slower speed tick 14 stands at 28.1 % and tick 15 at 30.2 %, where the first star comes.
// At 7 % a tick the field jumps from 28 to 35 % and from 56 to 63 %, past the first two windows,
// yet tick 12 at 84 % still gives all three stars.
TEST_F(PlayTest, StarsComeOnlyFromTicksInsideTheirWindows) {
    // A chart of one row is three rows long (720): a tick moves 14.4748 (2.0104 %) or 50.4 (7 %).
    struct Case {
        // The second speed is derived from the wanted step: 240 * 0.018 / 50.4 s a row makes each
        // tick move 50.4.
        float secondsPerRow;
        std::vector<std::pair<int, int>> starsAfterTick;
    } cases[] = {
        {0.2984496f, {{14, 0}, {15, 1}, {29, 1}, {30, 2}, {39, 2}, {40, 3}}},
        {240 * 0.018f / 50.4f, {{4, 0}, {5, 0}, {8, 0}, {9, 0}, {11, 0}, {12, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsPerRow);
        ASSERT_TRUE(play(chart({{false, 1}}, c.secondsPerRow)));
        // Counts on from one checkpoint to the next, as the field is not rebuilt between them. The
        // song has not been started, so no scheduled tick adds to those made by hand.
        int ticks = 0;
        for (auto [tick, stars] : c.starsAfterTick) {
            while (ticks < tick) layer->blockLayerMoveUpdate(0.018f), ++ticks;
            EXPECT_EQ(layer->getStars(), stars)
                << "after tick " << tick << " at " << layer->getProgress() << " %";
        }
    }
}

TEST_F(PlayTest, AFinishedSongShowsTheResultAndRaisesTheRecordsItBeats) {
    // The stored score is out of reach for a chart of one tile, while the stars and the completion
    // can be beaten. The three records must therefore be raised one by one, not as a set.
    store().setInt("music_score_2", 500);
    store().setInt("music_star_2", 2);
    store().setInt("max_complete_2", 90);
    ASSERT_TRUE(play(chart({{false, 1}}), 2));
    startSong();
    // The only black tile has to be hit, or the run would fail on it before the song ends.
    driver->tap(onTile(blackAt(2), {67, 120}));
    // Finished once the field has scrolled 1200 (three rows and half a window): 83 ticks.
    for (int tick = 0; tick < 82; ++tick) layer->blockLayerMoveUpdate(0.018f);
    // 82 ticks scroll 1186.9, just short of 1200; the next one reaches 1201.4.
    EXPECT_FALSE(overlayAt(30));
    layer->blockLayerMoveUpdate(0.018f);
    EXPECT_TRUE(overlayAt(30));
    EXPECT_FALSE(layer->isScheduled(GameLayer::kTickKey));
    EXPECT_EQ(layer->getStars(), 3);
    EXPECT_TRUE(app::IsPause);
    EXPECT_EQ(store().getInt("music_score_2", 0), 500);
    EXPECT_EQ(store().getInt("music_star_2", 0), 3);
    EXPECT_EQ(store().getInt("max_complete_2", 0), 100);
}

TEST_F(PlayTest, TheStartBarShowsTheStoredBestReadWithinItsRange) {
    for (auto [stored, shown] : {std::pair{"-5", "0"}, std::pair{"abc", "0"}, std::pair{"42", "42"}}) {
        SCOPED_TRACE(stored);
        store().setString("music_score_2", stored);
        ASSERT_TRUE(play(chart({{false, 3}}), 2));
        std::vector<std::string> texts;
        for (auto& tile : layer->getBlockLayer()->getChildren())
            for (auto& part : tile->getChildren())
                if (dynamic_cast<engine::CharMapLabel*>(part.get())) texts.push_back(part->describeText());
        // Comparing the whole list also proves that the field holds just one such label.
        EXPECT_EQ(texts, std::vector<std::string>{shown});
    }
}

// Stored values are brought into range before the run is compared with them: -5 counts as less
// than the 1 scored here, 7 stars become 3 and 250 % becomes 100. Unless they were limited, the
// last two would stay above any real result.
TEST_F(PlayTest, DamagedStoredRecordsAreReadWithinTheirRanges) {
    store().setInt("music_score_3", -5);
    store().setInt("music_star_3", 7);
    store().setInt("max_complete_3", 250);
    ASSERT_TRUE(play(chart({{false, 3}}), 3));
    driver->tap(onTile(blackAt(2), {67, 120}));
    layer->showGameOverOrFuhuoLayer(true);
    EXPECT_EQ(store().getInt("music_score_3", -1), 1);
    EXPECT_EQ(store().getInt("music_star_3", -1), 3);
    EXPECT_EQ(store().getInt("max_complete_3", -1), 100);
}

// The first back key opens the exit dialog and the second closes it into a countdown. The field
// stays where it is from the pause until the first touch after GO, and that touch also brings the
// music back.
TEST_F(PlayTest, BackKeyPausesAndASecondOneCountsDownWithTheFieldStillUntilTheNextTouch) {
    ASSERT_TRUE(play(chart({{false, 6}})));
    startSong();
    run(0.2);
    Block* black = blackAt(2);
    Vec2 tapped = onTile(black, {67, 200});
    driver->tap(tapped);  // grey now: later touches on it are ignored

    driver->back();
    engine::Node* dialog = layer->getChildByName("exitLayer");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getLocalZOrder(), 40);
    EXPECT_EQ(dialog->getOpacity(), 140) << "the field behind is dimmed";
    EXPECT_TRUE(app::IsPause);
    EXPECT_TRUE(audio().backgroundPaused);
    // Kept as the reference for the whole pause: the distance must still be the same after the
    // dialog, both countdowns and the wait after GO.
    float scrolled = layer->getScrolledDistance();
    run(1);
    EXPECT_EQ(layer->getScrolledDistance(), scrolled);

    // Back again during the countdown: the dialog once more, then a full countdown.
    driver->back();
    // The first number appears one second after the dialog closes, not at once.
    run(1.05);
    EXPECT_EQ(countdownTexts(), std::vector<std::string>{"3"});
    driver->back();
    ASSERT_TRUE(layer->getChildByName("exitLayer"));
    // Starts a new countdown from 3 instead of going on from 2.
    driver->back();
    EXPECT_FALSE(layer->getChildByName("exitLayer"));
    EXPECT_FALSE(listening());
    for (const char* shown : {"3", "2", "1"}) {
        run(1);
        EXPECT_EQ(countdownTexts().back(), shown);
        EXPECT_FALSE(listening());
    }
    run(1);
    // Shown texts stay children of the layer, so the "3" of the interrupted countdown still leads
    // the list.
    EXPECT_EQ(countdownTexts(), (std::vector<std::string>{"3", "3", "2", "1", "GO"}));
    EXPECT_TRUE(listening());
    // Waiting after GO must neither start the field nor add another text.
    run(2);
    EXPECT_EQ(layer->getScrolledDistance(), scrolled);
    EXPECT_EQ(countdownTexts().size(), 5u);

    int resumed = audio().count("resumeBackgroundMusic");
    driver->tap(tapped);
    EXPECT_EQ(audio().count("resumeBackgroundMusic"), resumed + 1);
    EXPECT_FALSE(layer->isScheduled(GameLayer::kCountdownKey));
    // The counter is back at its start value, ready for the next pause.
    EXPECT_EQ(layer->getCountdown(), 3);
    run(0.1);
    EXPECT_GT(layer->getScrolledDistance(), scrolled);
    // The touch that resumed the run landed on a grey tile, so it changed nothing else.
    EXPECT_EQ(layer->getScore(), 1);
}

// Brings the field into motion in four ways and measures twelve frames. A frame of 1/60 s is
// shorter than a tick of 0.018 s, so a field drawn only where ticks leave it would stand still in
// some frames and move 14.5 in others. Drawn evenly, it moves about 13.4 a frame.
TEST_F(PlayTest, EveryFrameOfARunningFieldMovesTheSameDistance) {
    app::BriskoApp application;
    auto backgroundForASecond = [&] {
        application.onBackground();
        run(1);
        application.onForeground();
    };
    auto resume = [this] {
        ASSERT_TRUE(driver->tap(app::ExitgameLayer::kContinueName));
        run(4.05);  // 3, 2, 1, GO
        ASSERT_TRUE(listening());
        driver->tap(Vec2(270, 100));  // the first touch after GO, on the start bar
    };
    struct Case {
        const char* when;
        std::function<void()> getGoing;  // from a fresh field, until it runs
    } cases[] = {
        {"from the begin tile", [this] { startSong(); }},
        {"right after GO",
         [&] {
             startSong();
             run(0.1);
             driver->back();
             resume();
         }},
        {"after the background",
         [&] {
             startSong();
             run(0.1);
             backgroundForASecond();
         }},
        {"after the background while paused",
         [&] {
             startSong();
             run(0.1);
             driver->back();
             backgroundForASecond();
             resume();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Long enough not to end during the measurement. Twelve frames scroll about 161 units, so
        // no tile is missed either.
        ASSERT_TRUE(play(chart({{false, 60}})));
        c.getGoing();
        ASSERT_TRUE(layer->isScheduled(GameLayer::kTickKey));
        std::vector<float> moves;
        float y = layer->getBlockLayer()->getPositionY();
        for (int frame = 0; frame < 12; ++frame) {
            run(1.0 / 60);
            float now = layer->getBlockLayer()->getPositionY();
            moves.push_back(y - now);
            y = now;
        }
        float mean = 0;
        for (float m : moves) mean += m / static_cast<float>(moves.size());
        // Without this a field at rest would pass, since its moves are all equal to a mean of 0.
        EXPECT_GT(mean, 10);
        for (size_t i = 0; i < moves.size(); ++i) EXPECT_NEAR(moves[i], mean, mean * 0.05f) << "frame " << i;
    }
}

TEST_F(PlayTest, TouchesAreJudgedWhereTheFieldIsDrawnBetweenTicks) {
    // One frame after the start no tick has come yet, but the field is drawn most of a step lower.
    // A touch 45 above the drawn black tile is beyond reach of it; from where the last tick left the
    // field it would be 31 above, within reach.
    for (auto [above, hit] : {std::pair{35.f, true}, std::pair{45.f, false}}) {
        SCOPED_TRACE(above);
        ASSERT_TRUE(play(chart({{false, 6}})));
        startSong();
        run(1.0 / 60);
        // Together with the next check this proves the state the test needs: no tick so far, yet
        // the field is already drawn about 13.4 lower.
        ASSERT_EQ(layer->getScrolledDistance(), 0);
        ASSERT_LT(layer->getBlockLayer()->getPositionY(), -13);
        Block* black = blackAt(2);
        driver->tap(onTile(black, {67, 240 + above}));
        EXPECT_EQ(layer->getScore(), hit ? 1 : 0);
        EXPECT_EQ(listening(), hit);
    }
}

// A pause before the first tap means the begin tile never started the music. The touch that sets
// the field going after GO must then play the song from its beginning, exactly once.
TEST_F(PlayTest, TheFirstTouchThatStartsTheFieldStartsTheSong) {
    struct Case {
        const char* what;
        std::function<void()> pauseBeforeTheFirstTap;
    } cases[] = {
        {"back, then back again", [this] { driver->back(), driver->back(); }},
        {"back, then continue",
         [this] {
             driver->back();
             ASSERT_TRUE(driver->tap(app::ExitgameLayer::kContinueName));
         }},
        {"a wrong tap, then a free revive",
         [this] {
             driver->tap(onTile(tileAt(2, (laneOf(blackAt(2)) + 2) % 4), {67, 120}));
             // The offer follows the wrong touch after one second; its free button leads into the
             // same countdown as the dialog.
             run(1.1);
             ASSERT_TRUE(driver->tap("Button_free"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(play(chart({{false, 6}})));
        audio().clear();
        c.pauseBeforeTheFirstTap();
        run(4.05);  // 3, 2, 1, GO
        ASSERT_TRUE(listening());
        EXPECT_EQ(audio().count("playBackgroundMusic"), 0);
        driver->tap(onTile(blackAt(2), {67, 120}));
        EXPECT_EQ(audio().count("playBackgroundMusic"), 1);
        EXPECT_EQ(lastPath("playBackgroundMusic"), "audio/song1.mp3");
        EXPECT_TRUE(layer->isScheduled(GameLayer::kTickKey));
    }
}

// A begin tile touched too early must not start the field under the countdown, nor use up its
// effect: after GO it works as usual.
TEST_F(PlayTest, TheBeginTileStaysStillDuringTheCountdownAndStartsTheFieldAfterGo) {
    struct Case {
        const char* what;
        std::function<void()> duringTheCountdown;
    } cases[] = {
        {"a tap on the begin tile",
         [this] {
             ASSERT_TRUE(driver->tap(app::ExitgameLayer::kContinueName));
             run(0.5);
             ASSERT_TRUE(driver->tap("beginTile"));
         }},
        {"a double tap on continue, over the begin tile",
         [this] { ASSERT_TRUE(driver->doubleTap(app::ExitgameLayer::kContinueName)); }},
    };
    // Both cases are still counting at the first checks, 2.0 s and 1.5 s in, and past GO at the
    // second, at 4.6 s and 4.1 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(play(chart({{false, 6}})));
        audio().clear();
        driver->back();  // before the first tap
        c.duringTheCountdown();
        run(1.5);
        EXPECT_FALSE(layer->isScheduled(GameLayer::kTickKey));
        EXPECT_EQ(layer->getScrolledDistance(), 0);
        EXPECT_FALSE(overlayAt(30)) << "no failure";
        EXPECT_EQ(audio().count("playBackgroundMusic"), 0);
        run(2.6);  // GO
        ASSERT_TRUE(listening());
        ASSERT_TRUE(driver->tap("beginTile"));
        EXPECT_TRUE(layer->isScheduled(GameLayer::kTickKey));
        EXPECT_FALSE(layer->isScheduled(GameLayer::kCountdownKey));
        EXPECT_EQ(audio().count("playBackgroundMusic"), 1);
    }
}

// Once a run has failed or ended, the back key must not open the exit dialog over the animation or
// the overlay.
TEST_F(PlayTest, BackDoesNothingOnceTheRunIsFailingOrOver) {
    struct Case {
        const char* what;
        std::function<void()> end;
    } cases[] = {
        {"the fail animation",
         [this] {
             driver->tap(onTile(tileAt(2, (laneOf(blackAt(2)) + 2) % 4), {67, 120}));
         }},
        {"the revive offer", [this] { layer->resultLayer(nullptr); }},
        {"the result", [this] { layer->showGameOverOrFuhuoLayer(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(play(chart({{false, 6}})));
        startSong();
        run(0.1);
        c.end();
        // Null during the fail animation, whose offer comes only a second later; the last check is
        // skipped then.
        engine::Node* overlay = overlayAt(30);
        driver->back();
        EXPECT_FALSE(layer->getChildByName("exitLayer"));
        // Had the first press opened a dialog, this one would close it into a countdown, which the
        // checks below would notice.
        driver->back();
        run(1.5);
        EXPECT_FALSE(layer->getChildByName("exitLayer"));
        EXPECT_FALSE(layer->isScheduled(GameLayer::kCountdownKey));
        EXPECT_TRUE(countdownTexts().empty());
        if (overlay) {
            EXPECT_EQ(overlayAt(30), overlay) << "the overlay stays";
        }
    }
}

// Uses up the three revives on missed tiles, then lets the bot play the rest without a fault.
// Moving the field back after each miss must not make the song end while rows are still in view.
TEST_F(PlayTest, AfterThreeMissRevivesTheRunEndsOnlyOnceTheLastRowHasPassedTheBottom) {
    ASSERT_TRUE(play(chart({{false, 12}})));
    startSong();
    for (int revive = 1; revive <= 3; ++revive) {
        SCOPED_TRACE(revive);
        ASSERT_TRUE(driver->waitUntil([&] { return overlayAt(30) != nullptr; }, 5, "a missed tile"));
        ASSERT_TRUE(driver->tap("Button_free"));
        run(4.05);
        Block* missed = nullptr;  // back in view, still black: the touch that restarts the field
        for (Block* t : Block::vecBlock)
            if (!missed && t->isVisible() && GameLayer::isSameColor(t->getColor(), tiles::kBlack)) missed = t;
        ASSERT_TRUE(missed);
        // Tapping the missed tile both restarts the field and settles that tile, so the next
        // failure comes from a row further up.
        driver->tap(onTile(missed, {67, 120}));
        ASSERT_TRUE(layer->isScheduled(GameLayer::kTickKey));
    }
    testing_support::TilesBot bot(*driver, [&] { return layer.get(); });
    float lastTopOfChart = 0;
    ASSERT_TRUE(driver->waitUntil(
        [&] {
            // Taken before the bot acts, so at the end it holds the chart's top from the last
            // check before the result appeared.
            lastTopOfChart = window({0, layer->getChartLength()}).y;
            bot.frame();
            return overlayAt(30) != nullptr;
        },
        30, "the end of the song"));
    // The revive offer uses the same z-order, so the type has to show that this is the result.
    EXPECT_TRUE(dynamic_cast<tiles::GameOverLayer*>(overlayAt(30)));
    EXPECT_EQ(layer->getRevivesUsed(), 0) << "the result came";
    EXPECT_LT(window({0, layer->getChartLength()}).y, 0) << "the last row is below the window";
    // A song ends when the top of its chart is half a window, 480, below the bottom edge; the 15
    // leaves room for one tick of 14.5.
    EXPECT_GT(lastTopOfChart, -480 - 15) << "and not long before";
}

TEST_F(PlayTest, BannerWhileThePlayScreenIsOnTheStage) {
    // Empties the record of calls left by earlier tests.
    testing_support::takeHostAdCalls();
    ASSERT_TRUE(play(chart({{false, 2}})));
    EXPECT_EQ(testing_support::takeHostAdCalls(), "banner");
    engine::Stage::instance().replaceScene(engine::Scene::create());
    engine::Stage::instance().step(0);
    // The fixture still holds the layer here, so the banner closes because the layer left the
    // stage, not because it was destroyed.
    EXPECT_EQ(testing_support::takeHostAdCalls(), "closeBanner");
}

}  // namespace
