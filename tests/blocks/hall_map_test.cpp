// The falling blocks hall and the level map: modes, the saved endgame run, timed groups, the music
// toggle, unlocks, the task popup, the finish notice and dragging the map.

#include <string>
#include <vector>

#include "blocks/elsfk_hall_scene.h"
#include "blocks/elsfk_level.h"
#include "engine/node/menu.h"
#include "engine/ui/widget.h"
#include "tests/blocks/scene_fixture.h"

namespace blocks_screens {
namespace {

using HallTest = ScreensTest;

TEST_F(HallTest, TheGameHallOpensItAndTheBackKeyReturns) {
    // Starts at 0 so that the 2 expected below cannot be a value left from before.
    blocks::reviveNum = 0;
    tapAndStep("Button_game_3");
    ASSERT_EQ(screen(), "ElsfkHallScene");
    EXPECT_EQ(blocks::reviveNum, 2) << "entering the hall resets the revives";
    for (const char* hidden : {"star", "lianxian", "jfcz", "shudu"}) EXPECT_FALSE(shown(hidden)) << hidden;
    driver->back();
    driver->advanceFrames(1);
    EXPECT_EQ(screen(), "HallLayer");
}

TEST_F(HallTest, ModeButtonsOpenTheirScreens) {
    struct Case {
        std::vector<const char*> taps;
        const char* lands;
        int mode, group;
    };
    // The taps are made in order and the last one opens the screen. Group 0 means that
    // manda_whGame is not checked; but_3 and but_5 must set it to 3 and 5.
    const std::vector<Case> cases = {
        {{"jingdian"}, "ElsfkGamesScence", blocks::kModeClassic, 0},
        {{"level"}, "ElsfkLevel", blocks::kModeLevel, 0},
        {{"canju", "new_start"}, "ElsfkGamesScence", blocks::kModeEndgame, 0},
        {{"manda", "but_3"}, "ElsfkGamesScence", blocks::kModeTimed, 3},
        {{"manda", "but_5"}, "ElsfkGamesScence", blocks::kModeTimed, 5},
    };
    store().setBool("isMandaFrist", true);
    for (const Case& c : cases) {
        // Each case needs a new hall, since the taps of the one before have left it for another
        // screen.
        show(blocks::ElsfkHallScene::create());
        for (const char* tap : c.taps) tapAndStep(tap);
        EXPECT_EQ(screen(), c.lands) << c.taps.back();
        EXPECT_EQ(blocks::selectGameType, c.mode) << c.taps.back();
        if (c.group) {
            EXPECT_EQ(blocks::manda_whGame, c.group);
        }
    }
}

TEST_F(HallTest, EndgamePanelNewStartClearsTheRunAndContinueNeedsOne) {
    show(blocks::ElsfkHallScene::create());
    EXPECT_FALSE(shown("cundan"));
    engine::Rect classic;
    // Measured while the panel is still closed and tapped later by position, so the touch lands on
    // the spot of the button that the open panel must shield.
    ASSERT_TRUE(driver->rectOf("jingdian", classic));
    tapAndStep("canju");
    ASSERT_TRUE(shown("Panel_2"));
    ASSERT_TRUE(driver->tap(engine::Vec2{classic.midX(), classic.midY()}));
    driver->advanceFrames(1);
    EXPECT_EQ(screen(), "ElsfkHallScene") << "the open panel keeps the modes behind it shut";
    tapAndStep("continue");
    EXPECT_EQ(screen(), "ElsfkHallScene") << "no saved run: nothing happens";
    tapAndStep("canju_back");
    EXPECT_FALSE(shown("Panel_2"));

    // The hall looks at the saved run while it is built, so the store is filled first and a new
    // hall shown after.
    store().setBool("canju_cundan", true);
    store().setInt("canju_level", 5);
    store().setInt("canju_score", 900);
    show(blocks::ElsfkHallScene::create());
    EXPECT_TRUE(shown("cundan")) << "the saved-run mark";
    tapAndStep("canju");
    tapAndStep("continue");
    ASSERT_EQ(screen(), "ElsfkGamesScence");
    EXPECT_EQ(text("level_num"), "5");
    EXPECT_EQ(text("NowP"), "900");

    show(blocks::ElsfkHallScene::create());
    tapAndStep("canju");
    tapAndStep("new_start");
    // The default is true, so a missing key would fail here: false must really have been stored.
    // The level and score then show 1 and 0 in place of the saved 5 and 900.
    EXPECT_FALSE(store().getBool("canju_cundan", true)) << "cleared even if the new game is left at once";
    EXPECT_EQ(text("level_num"), "1");
    EXPECT_EQ(text("NowP"), "0");
}

TEST_F(HallTest, BackClosesAnOpenModePanelFirst) {
    show(blocks::ElsfkHallScene::create());
    // Both rounds use the same hall, so the second also shows that closing a panel with the back
    // key leaves the mode buttons working.
    for (const char* opener : {"canju", "manda"}) {
        tapAndStep(opener);
        backAndStep();
        EXPECT_EQ(screen(), "ElsfkHallScene") << opener;
        EXPECT_FALSE(shown("Panel_2")) << opener;
        EXPECT_FALSE(shown("Panel_3")) << opener;
    }
    backAndStep();
    EXPECT_EQ(screen(), "HallLayer");
}

// The saved-run mark and a bright "continue" only for a run that can be resumed; a damaged one is
// discarded when the hall is built.
TEST_F(HallTest, OnlyAResumableRunShowsItsMarkAndABrightContinue) {
    struct Case {
        bool saved;
        const char *level, *score;
        bool resumable;
    };
    // The numbers are stored as text so that damaged saves can be made: a level too high, a
    // negative score, empty strings. The first case has good numbers but no flag, and that alone
    // keeps the run from being resumed.
    const Case cases[] = {{false, "3", "100", false},
                          {true, "3", "100", true},
                          {true, "25", "100", false},
                          {true, "3", "-5", false},
                          {true, "", "", false}};
    for (const Case& c : cases) {
        store().setBool("canju_cundan", c.saved);
        store().setString("canju_level", c.level);
        store().setString("canju_score", c.score);
        show(blocks::ElsfkHallScene::create());
        const std::string what = std::string(c.saved ? "saved " : "none ") + c.level + "/" + c.score;
        EXPECT_EQ(shown("cundan"), c.resumable) << what;
        auto* resume = dynamic_cast<engine::Widget*>(find("continue"));
        ASSERT_NE(resume, nullptr);
        EXPECT_EQ(resume->isBright(), c.resumable) << what;
        // The store is checked as well as the look: the flag of a damaged run must be cleared, not
        // just its mark hidden.
        EXPECT_EQ(store().getBool("canju_cundan", false), c.resumable) << what;
    }
}

// Each mode panel holds its buttons inside its edges, and the saved-run mark sits on the endgame
// button's top edge, above its caption.
TEST_F(HallTest, PanelsHoldTheirButtonsAndTheMarkClearsTheCaption) {
    store().setBool("canju_cundan", true);
    store().setInt("canju_level", 2);
    show(blocks::ElsfkHallScene::create());
    // A name that is not found is reported and a default rectangle returned, so the checks after
    // it still run.
    auto rect = [&](const std::string& name) {
        engine::Rect r;
        EXPECT_TRUE(driver->rectOf(name, r)) << name;
        return r;
    };
    // In each list the first name is the panel and the rest are its buttons, which is why the
    // inner loop starts at 1.
    const std::pair<const char*, std::vector<const char*>> panels[] = {
        {"canju", {"canju_panel", "new_start", "continue"}},
        {"manda", {"manda_panel", "but_1", "but_2", "but_3", "but_4", "but_5"}},
    };
    for (const auto& [opener, names] : panels) {
        tapAndStep(opener);
        constexpr float kEdge = 16;  // the panel picture's shadow and border
        const engine::Rect panel = rect(names[0]);
        for (size_t i = 1; i < names.size(); ++i) {
            const engine::Rect button = rect(names[i]);
            EXPECT_GE(button.minY(), panel.minY() + kEdge) << names[i];
            EXPECT_LE(button.maxY(), panel.maxY() - kEdge) << names[i];
        }
        // An open panel shuts the mode buttons behind it, so it must be closed before the next
        // opener is tapped.
        backAndStep();
    }
    const engine::Rect mark = rect("cundan"), endgame = rect("canju");
    EXPECT_GE(mark.minY(), endgame.midY() + 20) << "clear of the caption's glyphs";
    EXPECT_GE(mark.maxY(), endgame.maxY()) << "on the top edge";
}

TEST_F(HallTest, MusicToggleStoresTheSwitch) {
    store().setInt("setmusic", 0);
    // The flag is static and outlives a scene. Clearing it makes this hall do its first-time work
    // again, such as the preloading counted at the end, whichever tests ran before.
    blocks::ElsfkHallScene::isInitMusic = false;
    show(blocks::ElsfkHallScene::create());
    EXPECT_FALSE(blocks::g_isSetMusic);
    auto* toggle = dynamic_cast<engine::ToggleItem*>(find("hall_music"));
    ASSERT_NE(toggle, nullptr);
    // Index 1 is the off side, shown for the stored 0. The two clicks take the stored value to 1
    // and back to 0.
    EXPECT_EQ(toggle->getSelectedIndex(), 1);
    toggle->click();
    EXPECT_EQ(store().getInt("setmusic"), 1);
    toggle->click();
    EXPECT_EQ(store().getInt("setmusic"), 1 - 1);
    EXPECT_GE(audio().count("preloadEffect"), 8) << "the effects are preloaded once per run";
}

using MapTest = ScreensTest;

TEST_F(MapTest, OnlyUnlockedLevelsReactAndTheTaskPopupDescribesTheLevel) {
    show(blocks::ElsfkLevel::createScene());
    ASSERT_EQ(screen(), "ElsfkLevel");
    driver->advance(1.1);
    driver->tap("level_2");
    driver->advanceFrames(1);
    EXPECT_EQ(find("task"), nullptr) << "level 2 is locked";
    tapAndStep("level_1");
    ASSERT_NE(find("task"), nullptr);
    EXPECT_EQ(text("task/levels"), "1");
    EXPECT_EQ(text("task/countDele"), "2");
    EXPECT_TRUE(shown("hang")) << "a line task";
    EXPECT_FALSE(shown("specicalBlock"));
    // The tap on the map stores the chosen level, under the same key the board tests set before
    // start() in level mode.
    EXPECT_EQ(store().getInt("Elsfk_at_present_level"), 1);
    tapAndStep("task/back");
    EXPECT_EQ(find("task"), nullptr);

    // The highest level is stored before the map is created again; the scene already showing was
    // built with the lower one.
    store().setInt("max_level", 6);
    show(blocks::ElsfkLevel::createScene());
    driver->advance(1.1);
    tapAndStep("level_6");
    EXPECT_FALSE(shown("hang")) << "a special-cell task";
    EXPECT_TRUE(shown("block"));
    EXPECT_TRUE(shown("specicalBlock"));
    tapAndStep("startGame");
    EXPECT_EQ(screen(), "ElsfkGamesScence");
    EXPECT_EQ(text("guangNum"), "6");
}

// Each passed level shows its best stars lit, read clamped; a save from before stars were kept shows
// none lit.
TEST_F(MapTest, PassedLevelsShowTheirBestStars) {
    struct Case {
        int level;
        const char* stored;  // null: nothing stored
        int lit;
    };
    // A missing count and "-1" both light no star, and "9" is held to 3. With max_level at 7,
    // levels 1 to 6 are the passed ones, so level 7 must have no star nodes.
    const Case cases[] = {{1, nullptr, 0}, {2, "1", 1}, {3, "2", 2}, {4, "3", 3}, {5, "-1", 0}, {6, "9", 3}};
    store().setInt("max_level", 7);
    for (const Case& c : cases)
        if (c.stored) store().setString("Elsfk_level_stars_" + std::to_string(c.level), c.stored);
    show(blocks::ElsfkLevel::createScene());
    for (const Case& c : cases) {
        for (int i = 1; i <= 3; ++i) {
            engine::Node* star = find("level_star_" + std::to_string(c.level) + "_" + std::to_string(i));
            ASSERT_NE(star, nullptr) << c.level;
            // Stars light from the first up: level 3 with 2 stored has stars 1 and 2 lit and star
            // 3 unlit.
            EXPECT_EQ(star->describePicture(),
                      i <= c.lit ? "picture/level/lit_star.png" : "picture/level/un_star.png")
                << "level " << c.level << " star " << i;
        }
    }
    EXPECT_EQ(find("level_star_7_1"), nullptr) << "the level being played is not passed yet";
    EXPECT_EQ(store().getInt("Elsfk_level_stars_6"), 3) << "a damaged count is repaired";
}

TEST_F(MapTest, TheMarkerAndAvatarCoverNoOtherLevel) {
    // Straight up, across the zig-zag both ways, and a level whose next one is locked far up the road.
    for (int unlocked : {1, 2, 6, 7, 10}) {
        SCOPED_TRACE(unlocked);
        store().setInt("max_level", unlocked);
        show(blocks::ElsfkLevel::createScene());
        driver->advance(1.1);
        auto rect = [&](const std::string& name) {
            engine::Rect r;
            EXPECT_TRUE(driver->rectOf(name, r)) << name;
            return r;
        };
        for (const char* marker : {"level_man", "level_sprite"}) {
            const engine::Rect r = rect(marker);
            // The level before and the level after are checked: for 6 these are 5 and 7. Level 1
            // has none before it, so 0 is skipped.
            for (int other : {unlocked - 1, unlocked + 1}) {
                if (other < 1) continue;
                EXPECT_FALSE(r.intersects(rect("level_" + std::to_string(other))))
                    << marker << " covers level " << other;
            }
        }
    }
}

TEST_F(MapTest, LevelsPastTheLastShowTheFinishNotice) {
    store().setInt("max_level", 100);
    auto map = blocks::ElsfkLevel::createScene();
    show(map);
    auto* level = dynamic_cast<blocks::ElsfkLevel*>(find("ElsfkLevel"));
    ASSERT_NE(level, nullptr);
    for (int n : {81, 100}) {
        // Called directly with the phase of a finished touch, so the test need not scroll to the
        // buttons. 81 is the first level past the real ones and 100 the highest the map has.
        level->enterGame(nullptr, engine::TouchPhase::Ended, n);
        ASSERT_NE(find("ElsfkFinishTipsLayer"), nullptr) << n;
        EXPECT_EQ(find("task"), nullptr);
        // The notice is closed in each round, so that the next round finds a new one and the task
        // check for level 80 starts from a clear map.
        tapAndStep("finish_yes");
        EXPECT_EQ(find("ElsfkFinishTipsLayer"), nullptr);
    }
    level->enterGame(nullptr, engine::TouchPhase::Ended, 80);
    EXPECT_NE(find("task"), nullptr) << "level 80 is the last real one";
}

TEST_F(MapTest, BackClosesTheFinishNoticeFirst) {
    store().setInt("max_level", 81);
    show(blocks::ElsfkLevel::createScene());
    driver->advance(1.1);
    // Here a tap on the button opens the notice, not a direct call. One back key press must close
    // it and leave the map showing.
    tapAndStep("level_81");
    ASSERT_NE(find("ElsfkFinishTipsLayer"), nullptr);
    backAndStep();
    EXPECT_EQ(find("ElsfkFinishTipsLayer"), nullptr);
    EXPECT_EQ(screen(), "ElsfkLevel");
}

TEST_F(MapTest, StoredHighestLevelOutsideTheButtonsIsClamped) {
    struct Case {
        const char* stored;
        int marked;
    };
    // The level is held to 1 to 100: "0", "-7" and text that is no number give 1, "500" gives 100
    // and "12" passes unchanged. Storing text lets the test put in what setInt() could not.
    for (Case c : std::vector<Case>{{"0", 1}, {"-7", 1}, {"nonsense", 1}, {"500", 100}, {"12", 12}}) {
        store().setString("max_level", c.stored);
        show(blocks::ElsfkLevel::createScene());
        auto* level = dynamic_cast<blocks::ElsfkLevel*>(find("ElsfkLevel"));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->maxLevel(), c.marked) << c.stored;
    }
}

TEST_F(MapTest, ADragThatStartsOnAButtonScrollsAndATapStillOpens) {
    store().setInt("max_level", 3);
    show(blocks::ElsfkLevel::createScene());
    driver->advance(1.1);
    auto* level = dynamic_cast<blocks::ElsfkLevel*>(find("ElsfkLevel"));
    ASSERT_NE(level, nullptr);
    engine::Rect button;
    ASSERT_TRUE(driver->rectOf("level_2", button));
    const float before = level->container()->getPositionY();
    // The finger goes 300 down from the middle of the button in 0.3 s. A scroll of more than 100
    // proves the map moved, and the absent popup that the release was not taken as a tap.
    ASSERT_TRUE(driver->swipe({button.midX(), button.midY()}, {button.midX(), button.midY() - 300}, 0.3));
    driver->advance(0.5);
    EXPECT_LT(level->container()->getPositionY(), before - 100) << "the map followed the finger";
    EXPECT_EQ(find("task"), nullptr) << "the drag opened nothing";
    driver->advance(2.0);
    // After the wait the map must not rest beyond its far end, -19 * 960 = -18240.
    EXPECT_GE(level->container()->getPositionY(), -19 * 960.0f);
    ASSERT_TRUE(driver->rectOf("level_2", button));
    tapAndStep("level_2");
    EXPECT_NE(find("task"), nullptr);
    // The back key undoes one layer at a time: the first press closes the popup over the map, the
    // second leaves the map for the hall.
    backAndStep();
    EXPECT_EQ(find("task"), nullptr) << "back closes the task popup first";
    EXPECT_EQ(screen(), "ElsfkLevel");
    backAndStep();
    EXPECT_EQ(screen(), "ElsfkHallScene");
}

}  // namespace
}  // namespace blocks_screens
