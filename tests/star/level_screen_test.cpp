// The star level mode and its map through the automation driver.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/node/sprite.h"
#include "star/level_boards.h"
#include "tests/star/screens_fixture.h"

namespace {

using star_test::StarScreens;

star::Board levelBoard(int level) {
    return star::Board::fromColumns(star::kLevelBoards[level - 1], star::kLevelEmptyCell);
}

// Taps that leave the board with stars but no group of three, found depth first; empty if none.
bool findDeadEnd(const star::Board& b, std::vector<star::Cell>& taps, std::unordered_set<uint64_t>& seen) {
    const std::vector<star::Cell> groups = star_test::groupsOf(b, 3);
    // No group of three is left: a dead end if stars remain, a cleared board if none do. The
    // cleared case returns false, and the search goes on with another choice.
    if (groups.empty()) return b.totalStarNum() > 0;
    for (star::Cell cell : groups) {
        star::Board next = star_test::afterTap(b, cell);
        // Different orders of taps often lead to the same board, which is searched once. Two
        // boards sharing a hash could make the search miss a dead end, but not report a false one.
        if (!seen.insert(star_test::boardHash(next)).second) continue;
        taps.push_back(cell);
        // Returning before the pop keeps the whole path in taps, in playing order. A failed branch
        // takes its own tap off again.
        if (findDeadEnd(next, taps, seen)) return true;
        taps.pop_back();
    }
    return false;
}

// Both helpers take the same list of taps: play sends it to the running game, solvedScore works
// out from the rules what that game should score.
class StarLevels : public StarScreens {
  protected:
    void play(const std::vector<star::Cell>& taps) {
        for (star::Cell tap : taps) {
            tapCell(tap);
            run(0.15);  // the settle glide
        }
    }
    // The board comes by value, so the caller's copy stays as it was. The sum holds the moves'
    // scores and no bonus, and the win test expects exactly this number in the store.
    int solvedScore(const std::vector<star::Cell>& taps, star::Board b) {
        int score = 0;
        for (star::Cell tap : taps) {
            b.initAllStarSelected();
            score += star::moveScore(b.findAllSame(tap.column, tap.row));
            b = star_test::afterTap(b, tap);
        }
        return score;
    }
};

TEST_F(StarLevels, APairIsNoMoveAndADeadEndLoses) {
    // A pair of touching stars on the first level that has one makes no move.
    bool pairFound = false;
    for (int level = 1; level <= star::kLevelCount && !pairFound; ++level) {
        const star::Board board = levelBoard(level);
        // A minimum of 1 lists single stars and pairs too, which the usual minimum of 3 would
        // leave out; the count below then picks a group of exactly two.
        for (star::Cell cell : star_test::groupsOf(board, 1)) {
            // Counting changes the selection, so it is done on a copy and board stays fit for the
            // comparison after the tap.
            star::Board probe = board;
            probe.initAllStarSelected();
            if (probe.findAllSame(cell.column, cell.row) != 2) continue;
            openLevel(level);
            tapCell(cell);
            EXPECT_EQ(levelGame()->board(), board) << "level " << level;
            EXPECT_EQ(star::grade, 0);
            pairFound = true;
            break;
        }
    }
    EXPECT_TRUE(pairFound);

    openLevel(1);
    ASSERT_NE(levelGame(), nullptr);
    const star::Board start = levelGame()->board();
    std::vector<star::Cell> taps;
    std::unordered_set<uint64_t> seen;
    ASSERT_TRUE(findDeadEnd(start, taps, seen));
    play(taps);
    EXPECT_TRUE(shown("StarLosePanel"));
    EXPECT_EQ(textOf("panel_score"), std::to_string(star::grade));
    // A lost game records no score, so the key still reads 0.
    EXPECT_FALSE(store().getInt("level_1_grade"));
    run(2.5);  // tears keep falling
    // With the lose panel up, the back key must not open the pause layer over it.
    driver->back();
    EXPECT_FALSE(find("StarPauseGame"));
    ASSERT_TRUE(driver->tap("lose_again").ok);
    run(0.2);
    ASSERT_NE(levelGame(), nullptr);
    EXPECT_EQ(levelGame()->board(), start);
}

TEST_F(StarLevels, AWinRecordsTheScoreAndUnlocksTheNextLevel) {
    struct Case {
        int maxBefore, maxAfter;
        int oldGrade;  // an earlier win's score, overwritten
    };
    // Winning level 12 unlocks 13, but the stored maximum is only ever raised: 5 becomes 13, while
    // 40 stays 40. The score has no such rule, and the lower new one replaces 999999.
    const Case cases[] = {{5, 13, 0}, {40, 40, 999999}};
    const auto taps = star_test::LevelSolver().solve(levelBoard(12));
    ASSERT_TRUE(taps);
    const int score = solvedScore(*taps, levelBoard(12));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxBefore);
        store().setInt(star::kMaxLevelKey, c.maxBefore);
        store().setInt("level_12_grade", c.oldGrade);
        openLevel(12);
        play(*taps);
        ASSERT_TRUE(shown("StarWinPanel"));
        EXPECT_EQ(store().getInt("level_12_grade"), score);
        EXPECT_EQ(store().getInt(star::kPresentLevelKey), 13);
        EXPECT_EQ(store().getInt(star::kMaxLevelKey), c.maxAfter);
        EXPECT_EQ(textOf("panel_score"), std::to_string(score));
    }
    // The win panel of the second case is still open here. The next level has to start with the
    // score back at 0.
    ASSERT_TRUE(driver->tap("win_next").ok);
    run(0.2);
    ASSERT_NE(levelGame(), nullptr);
    EXPECT_EQ(levelGame()->currentLevel(), 13);
    EXPECT_EQ(star::grade, 0);
}

TEST_F(StarLevels, WinningTheLastLevelShowsTheFinalPanelAndWritesNothing) {
    const auto taps = star_test::LevelSolver().solve(levelBoard(star::kLevelCount));
    ASSERT_TRUE(taps);
    store().setInt(star::kMaxLevelKey, 75);
    openLevel(75);
    play(*taps);
    ASSERT_TRUE(shown("StarFinalPanel"));
    EXPECT_FALSE(store().getInt("level_75_grade"));
    // An ordinary win stores the level after the one played, which would be 76 here, a level
    // without a board.
    EXPECT_EQ(store().getInt(star::kPresentLevelKey), 75);
    EXPECT_EQ(store().getInt(star::kMaxLevelKey), 75);
    ASSERT_TRUE(driver->tap("final_yes").ok);
    run(0.2);
    EXPECT_EQ(screen(), "StarLevel");
}

TEST_F(StarLevels, PauseExitGoesToTheMapAndContinueDropsTheEndlessSave) {
    // Set beforehand so that its loss shows: continuing a paused level clears the endless mode's
    // flag as well.
    store().setBool(star::kArchiveKey, true);
    openLevel(4);
    ASSERT_TRUE(driver->tap("star_back").ok);
    ASSERT_TRUE(shown("StarPauseGame"));
    EXPECT_EQ(store().getInt(star::kWhichPictureKey), 2);
    ASSERT_TRUE(driver->tap("pause_continue").ok);
    EXPECT_FALSE(store().getBool(star::kArchiveKey));
    driver->back();  // the first press after continue only clears the pause flag
    EXPECT_FALSE(find("StarPauseGame"));
    // The flag is clear by now, so this press opens the pause layer that holds the exit button.
    driver->back();
    ASSERT_TRUE(driver->tap("pause_exit").ok);
    run(0.2);
    EXPECT_EQ(screen(), "StarLevel");
}

TEST_F(StarLevels, MapShowsUnlockedLevelsTheirScoresAndTheLockTip) {
    // Scores differ from level to level, 300 for level 3 and so on, so a label under the wrong
    // button would be noticed.
    for (int l = 1; l <= 6; ++l) store().setInt("level_" + std::to_string(l) + "_grade", 100 * l);
    openMap(7);
    for (int l = 1; l <= 6; ++l)
        EXPECT_EQ(textOf("level_" + std::to_string(l) + "/level_grade_" + std::to_string(l)),
                  std::to_string(100 * l));
    // Level 7 is unlocked but not yet won, so it carries neither a score nor a lock. Locks start
    // at level 8.
    EXPECT_FALSE(find("level_grade_7"));
    EXPECT_FALSE(find("level_lock_7"));
    EXPECT_TRUE(find("level_lock_8"));
    EXPECT_TRUE(find("level_lock_75"));
    run(1.1);  // the map brings level 7 into view
    ASSERT_TRUE(driver->tap("level_9").ok);
    ASSERT_TRUE(shown("StarPassLevelLayer"));
    EXPECT_EQ(textOf("tips_text"), "您需要完成前面关卡\n才能玩本关哦");
    EXPECT_EQ(store().getInt(star::kTipsKey), 1);
    driver->back();
    EXPECT_FALSE(find("StarPassLevelLayer"));
    EXPECT_EQ(screen(), "StarLevel");
    ASSERT_TRUE(driver->tap("level_7").ok);
    run(0.2);
    ASSERT_NE(levelGame(), nullptr);
    EXPECT_EQ(levelGame()->currentLevel(), 7);
}

TEST_F(StarLevels, ADragThatStartsOnALevelButtonScrollsTheMap) {
    openMap(1);
    // Waits out the map's opening scroll, which would otherwise move the container after y0 is
    // read.
    run(1.1);
    engine::Node* container = find("level_container");
    ASSERT_NE(container, nullptr);
    const float y0 = container->getPositionY();
    engine::Rect button;
    ASSERT_TRUE(driver->rectOf("level_2", button).ok);
    const engine::Vec2 from{button.midX(), button.midY()};
    ASSERT_TRUE(driver->swipe(from, from + engine::Vec2{0, -300}, 0.3).ok);
    run(0.1);
    // Asks for 250 of the 300 units dragged, leaving some slack. The map still being on screen
    // afterwards shows that the button under the finger did not open its level.
    EXPECT_LT(container->getPositionY(), y0 - 250);
    EXPECT_GE(container->getPositionY(), -9 * 960.0f);
    EXPECT_EQ(screen(), "StarLevel");
    // The map keeps inside its ends however far it is dragged.
    ASSERT_TRUE(driver->swipe({270, 300}, {270, 900}, 0.2).ok);
    // Gives the map time to settle before its position is held against the upper end at 0.
    run(2.5);
    EXPECT_LE(container->getPositionY(), 0);
    driver->back();
    run(0.2);
    EXPECT_EQ(screen(), "StarHallScene");
}

TEST_F(StarScreens, TheMapShowsDamagedScoresAndLevelsWithinTheirRanges) {
    // Out-of-range entries are pulled to the nearest limit: 999999999 shows as 50000, -4 as 0, and
    // a maximum of 400 becomes 75. Level 74 has no entry at all, yet counts as passed below that
    // maximum and so shows 0.
    store().setString("level_1_grade", "999999999");  // above the most a level can score
    store().setString("level_2_grade", "-4");
    store().setString(star::kMaxLevelKey, "400");
    store().flush();
    show(star::StarLevel::createScene());
    EXPECT_EQ(textOf("level_1/level_grade_1"), "50000");
    EXPECT_EQ(textOf("level_2/level_grade_2"), "0");
    EXPECT_EQ(textOf("level_74/level_grade_74"), "0");
    EXPECT_TRUE(find("level_man")) << "the marker on the last level";
    EXPECT_EQ(store().getInt(star::kMaxLevelKey), 75);
}

TEST(StarLevelRoad, EndsAtTheLastLevel) {
    // Where level 76 would stand in the map's top window (220, 693 in the 720 × 1280 picture, beside
    // the dashed middle line), the repeated background has road and the top one has none.
    const auto blueAt = [](const std::string& picture) {
        int w = 0, h = 0, channels = 0;
        const std::string path = std::string(BRISKO_ASSET_ROOT) + "/" + picture;
        unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
        if (!pixels) return -1;
        // Asking stb for 3 channels fixes the pixel size at three bytes whatever the file holds,
        // and + 2 picks blue. At a width of 720 this is byte 1497617.
        const int blue = pixels[(693 * w + 245) * 3 + 2];
        stbi_image_free(pixels);
        return blue;
    };
    // Cream has little blue and the sky much. The band from 215 to 235 between the two limits
    // leaves room for JPEG losses.
    EXPECT_LT(blueAt("star/level/level_bg2.jpg"), 215) << "the road's cream";
    EXPECT_GT(blueAt("star/level/level_top.jpg"), 235) << "the sky";
}

TEST_F(StarScreens, TheMapsTopWindowShowsTheRoadsEnd) {
    openMap(75);
    engine::Node* container = find("level_container");
    ASSERT_NE(container, nullptr);
    // Held directly against the bounding boxes of the container's children, so both have to be in
    // the container's coordinates.
    const engine::Vec2 last = find("level_75")->getPosition();
    // The background behind the last level is the one whose road ends there.
    std::string behind;
    // Several sprites may cover the point. Those whose picture is not a .jpg are passed over, and
    // of the rest the last child wins. With no match behind stays empty and the check fails.
    for (auto& child : container->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            sprite && sprite->getBoundingBox().containsPoint(last) &&
            sprite->getPicture().find(".jpg") != std::string::npos)
            behind = sprite->getPicture();
    EXPECT_EQ(behind, "star/level/level_top.jpg");
}

}  // namespace
