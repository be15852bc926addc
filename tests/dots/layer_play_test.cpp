// The play layer over the board: strokes drawn with real drags leave the same cell records as the
// board alone, and the sprites mirror them (one square and one piece per covered cell, each piece
// open exactly towards the path's neighbours); the clock, pause, and the refused touches after a win.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dots/cflow_game_layer.h"
#include "dots/flow_board.h"
#include "dots/progress.h"
#include "engine/node/label.h"
#include "engine/node/sprite.h"
#include "tests/dots/screens_fixture.h"

namespace dots_screens {
namespace {

// Screen sides, clockwise from the top.
enum Side { Up, Right, Down, Left };

// The sides a piece picture reaches once turned by its rotation.
std::set<int> openSides(const std::string& picture, float rotation) {
    // Unturned, a "_0" piece runs straight from top to bottom, a "_1" piece is a corner joining
    // top and right, and a "_2" piece is a stub reaching down. A picture with another ending gives
    // an empty set, which cannot match a linked cell.
    std::set<int> sides;
    if (picture.ends_with("_0.png"))
        sides = {Up, Down};
    else if (picture.ends_with("_1.png"))
        sides = {Up, Right};
    else if (picture.ends_with("_2.png"))
        sides = {Down};
    // Quarter turns clockwise, brought into 0 to 3 because % keeps the sign of a negative
    // rotation. For -90 this is (-1 + 4) % 4 = 3, so a stub's Down (2) becomes (2 + 3) % 4 = 1,
    // Right.
    const int turns = ((static_cast<int>(rotation) / 90) % 4 + 4) % 4;
    std::set<int> turned;
    for (int s : sides) turned.insert((s + turns) % 4);
    return turned;
}

// Cells are numbered row by row, so a neighbour differs by 1 or by n. The two cells must be
// neighbours: a difference other than 1, -1 or n comes out as Up.
int sideTowards(int n, int from, int to) {
    const int d = to - from;
    return d == 1 ? Right : d == -1 ? Left : d == n ? Down : Up;
}

// Every record's square and piece is on the layer and nothing else is; each piece reaches exactly the
// cells its path links it to.
void expectSpritesMirrorRecords(const dots::CFlowGameLayer& layer) {
    const dots::FlowBoard& board = layer.board();
    const int n = board.size();
    for (int i = 0; i < board.cellCount(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const dots::CellRecord& c = board.cell(i);
        auto* square = dynamic_cast<engine::Sprite*>(layer.getChildByTag(i));
        // A square's tag is its cell and a piece's tag is the cell plus 100. The largest grid has
        // cells 0 to 80, so the two ranges cannot meet.
        auto* piece = dynamic_cast<engine::Sprite*>(layer.getChildByTag(i + 100));
        EXPECT_EQ(square != nullptr, c.rectTag != -1);
        EXPECT_EQ(piece != nullptr, c.lineTag != -1);
        if (square) {
            EXPECT_EQ(square->getPicture(), "game_online/rect" + std::to_string(c.lineColor) + ".png");
        }
        if (!piece) continue;
        EXPECT_TRUE(piece->getPicture().starts_with("game_online/line" + std::to_string(c.lineColor) + "_"))
            << piece->getPicture();
        // The expected sides come from the record's links alone, where -1 means no link. The first
        // cell and the end of a path have one side each, a cell between them two.
        std::set<int> linked;
        if (c.prevCell != -1) linked.insert(sideTowards(n, i, c.prevCell));
        if (c.nextCell != -1) linked.insert(sideTowards(n, i, c.nextCell));
        EXPECT_EQ(openSides(piece->getPicture(), piece->getRotation()), linked) << piece->getPicture();
        // Both ends of a path show a stub. The first cell has no previous cell, which is how the
        // record's tail is told apart from it.
        EXPECT_EQ(c.hasTail != 0, piece->getPicture().ends_with("_2.png") && c.prevCell != -1);
    }
}

struct StrokeCase {
    const char* what;
    const char* pairs;                      // the level's pair string
    std::vector<std::vector<int>> strokes;  // cells of each stroke, the first pressed
    // A percentage of the grid's cells, in whole numbers: 4 of 25 cells show 16, 6 of 81 show 7.
    int cover;                              // the coverage label after the last stroke
    int size = 0;                           // 0 = 5 x 5 ... 4 = 9 x 9
};

// GoogleTest finds this by argument-dependent lookup and names the case in its messages instead of
// dumping the struct's bytes.
void PrintTo(const StrokeCase& c, std::ostream* os) {
    *os << c.what;
}

class LayerStrokeTest : public DotsScreensTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(LayerStrokeTest, SameRecordsAsTheBoardAndSpritesMirrorThem) {
    const StrokeCase& c = GetParam();
    // Seeding comes first: once the store is seeded, later openings leave its strings alone, so
    // the case's own pairs stay in place.
    dots::CMydata().isHaveSaveFile();
    // Sets the two globals that the key in the next statement is built from. Size 2, level 1 gives
    // block 0 and slot 41, so the pairs go under "level0_41".
    dots::changeIndex(c.size, 1);
    store().setString(dots::levelKey(dots::kindIndex, dots::sectionIndex), c.pairs);
    auto* play = openLevel(c.size, 1);
    ASSERT_NE(play, nullptr);

    // A second board, fed directly with the same pairs and cells, supplies the expected records.
    dots::FlowBoard model(c.size + 5);
    model.initBallPoint({540, 960});
    model.stringToIntarry(c.pairs);
    model.initPoperty();
    for (const auto& cells : c.strokes) {
        ASSERT_NO_FATAL_FAILURE(stroke(cells));
        // The pressed cell is doubled, so the first move stays inside it. {6, 7, 12, 13} becomes a
        // press on 6, moves to 6, 7, 12 and 13, and a release on 13; a one-cell stroke such as
        // {11} still gets one move.
        std::vector<int> path{cells.front()};
        path.insert(path.end(), cells.begin(), cells.end());
        model.touchBegan(model.cellCenter(path.front()));
        for (size_t i = 1; i < path.size(); ++i) model.touchMoved(model.cellCenter(path[i]));
        model.touchEnded(model.cellCenter(path.back()));
    }
    EXPECT_EQ(play->board().cells(), model.cells());
    expectSpritesMirrorRecords(*play);
    auto* cover = dynamic_cast<engine::TextLabel*>(play->getChildByTag(dots::CFlowGameLayer::kCoverTag));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getString(), std::to_string(c.cover));
}

// In the deleting case the first 11 removes the five cells of the other path and the second enters
// the freed cell, leaving 0, 5, 6, 11 and 16 covered, 20 percent. In the cut case, pressing 2
// drops 7 and 12, so 0, 1, 2, 3, 4 and 9 remain, 24 percent. The foreign dot in cell 2 stops its
// stroke after two cells, 8 percent.
INSTANTIATE_TEST_SUITE_P(
    Strokes, LayerStrokeTest,
    ::testing::Values(
        StrokeCase{
            "worked example: a turn down and a turn right into the partner", "6,13", {{6, 7, 12, 13}}, 16},
        StrokeCase{"half a path, ended by lifting the finger", "0,24", {{0, 1, 2, 7, 12}}, 20},
        StrokeCase{"down and to the left: the head's stub points back right", "4,20", {{4, 9, 8}}, 12},
        StrokeCase{
            "a cut on a path cell, then drawn on from there", "0,24", {{0, 1, 2, 7, 12}, {2, 3, 4, 9}}, 24},
        StrokeCase{"a path into another colour's path deletes it, then enters the freed cell",
                   "0,4;10,14",
                   {{10, 11, 12, 13, 14}, {0, 5, 6, 11, 11, 16}},
                   20},
        StrokeCase{"a stroke into a foreign dot stops with a stub", "0,24;2,20", {{0, 1, 2, 3}}, 8},
        StrokeCase{"9 x 9: a cut cell touched again keeps its path and its stub",
                   "0,80",
                   {{0, 1, 2, 11, 20, 21}, {11}, {11}, {11, 12, 13}},
                   7,
                   4},
        StrokeCase{"7 x 7: up and to the left from a resumed head",
                   "48,0",
                   {{48, 41, 34}, {34, 27, 26, 25}},
                   12,
                   2}));

TEST_F(DotsScreensTest, WorkedExampleDrawsTheExpectedPieces) {
    dots::CMydata().isHaveSaveFile();
    store().setString(dots::levelKey(0, 1), "6,13");
    auto* play = openLevel(0, 1);
    ASSERT_NO_FATAL_FAILURE(stroke({6, 7, 12, 13}));
    struct Want {
        int tag;
        const char* picture;
        float rotation;
    };
    // Tags are cell plus 100. The stub in 6 turns to face right, the corner in 7 joins left and
    // down, the corner in 12 joins up and right, and the stub in 13 faces left. Rotations are
    // compared exactly here, whereas openSides treats -90 and 270 alike.
    for (const Want& w :
         {Want{106, "game_online/line0_2.png", -90}, Want{107, "game_online/line0_1.png", 180},
          Want{112, "game_online/line0_1.png", 0}, Want{113, "game_online/line0_2.png", 90}}) {
        auto* piece = dynamic_cast<engine::Sprite*>(play->getChildByTag(w.tag));
        ASSERT_NE(piece, nullptr) << w.tag;
        EXPECT_EQ(piece->getPicture(), w.picture) << w.tag;
        EXPECT_EQ(piece->getRotation(), w.rotation) << w.tag;
    }
    EXPECT_EQ(played("music/connect.wav"), 1);
}

TEST_F(DotsScreensTest, QuickStrokesFollowTheFinger) {
    // 7 x 7 level 1: pressed on the dot in cell 11, the first move is already in cell 10.
    auto* play = openLevel(2, 1);
    ASSERT_NE(play, nullptr);
    // Pins the layout that the literal points of the next drag depend on.
    ASSERT_EQ(play->cellCenter(11), engine::Vec2(332, 604));
    ASSERT_TRUE(driver->drag({{332, 604}, {301, 604}, {270, 604}, {239, 604}, {208, 604}}));
    // Pairs are counted from 0 in the level string, so 2 is the third pair, "11,9".
    EXPECT_TRUE(play->board().isJoined(2));
    expectSpritesMirrorRecords(*play);
    // 5 x 5 level 1: from the dot in cell 21 to its partner in 24 in one move.
    play = openLevel(0, 1);
    ASSERT_TRUE(driver->drag(pointsOf({21, 24})));
    EXPECT_TRUE(play->board().isJoined(1));
    // The drag gave no point in cell 22, so its colour shows that the cells between two touch
    // points are filled in.
    EXPECT_EQ(play->board().cell(22).lineColor, 1);
    expectSpritesMirrorRecords(*play);
}

TEST_F(DotsScreensTest, FullGridWithAPairNeverJoinedIsNoWin) {
    dots::CMydata().isHaveSaveFile();
    // The first four paths leave cell 18 and the bottom row to the last pair.
    store().setString(dots::levelKey(0, 1), "0,4;5,9;10,19;15,17;20,24");
    auto* play = openLevel(0, 1);
    ASSERT_NE(play, nullptr);
    // The last stroke comes back over its own path and turns into its partner, beside the finger's
    // cell but not beside the head.
    for (const std::vector<int>& cells :
         std::vector<std::vector<int>>{{0, 4}, {5, 9}, {10, 14, 19}, {15, 17}, {20, 23, 18, 23, 24}})
        ASSERT_TRUE(driver->drag(pointsOf(cells)));
    driver->advanceFrames(1);
    EXPECT_FALSE(play->board().isJoined(4));
    EXPECT_FALSE(play->isLocked());
    EXPECT_EQ(find("CFlowWinLayer"), nullptr);
    EXPECT_FALSE(store().has(dots::maxLevelKey(0))) << "no win is saved";
    // The board still takes touches, and the pair can be joined starting from its other dot.
    ASSERT_TRUE(driver->drag(pointsOf({24, 20})));
    EXPECT_TRUE(play->board().isJoined(4));
}

TEST_F(DotsScreensTest, ClockCountsSecondsWhileTheBoardIsInPlay) {
    auto* play = openLevel(2, 1);
    ASSERT_NE(play, nullptr);
    // Slightly more than 65 seconds, so that the 65th has fully passed.
    run(65.01);
    EXPECT_EQ(labelText("flow_clock"), "01:05");
    EXPECT_EQ(play->usedSeconds(), 65);
    tapAndStep("flow_pause");
    ASSERT_NE(find("CFlowLoseLayer"), nullptr);
    EXPECT_EQ(lastPath("playEffect"), "music/failure.mp3");
    run(10);
    EXPECT_EQ(play->usedSeconds(), 65) << "paused";
    tapAndStep("pause_continue");
    EXPECT_EQ(find("CFlowLoseLayer"), nullptr);
    // The ten paused seconds are left out: 65 + 10 = 75, shown as 01:15.
    run(10.01);
    EXPECT_EQ(labelText("flow_clock"), "01:15");
    EXPECT_EQ(play->usedSeconds(), 75);
}

TEST_F(DotsScreensTest, PauseDialogHoldsBackTouchesAndAWinRefusesThemAll) {
    dots::CMydata().isHaveSaveFile();
    // One pair per row, so five straight strokes fill the grid and join all pairs.
    store().setString(dots::levelKey(0, 1), "0,4;5,9;10,14;15,19;20,24");
    auto* play = openLevel(0, 1);
    tapAndStep("flow_pause");
    ASSERT_NO_FATAL_FAILURE(stroke({0, 1, 2}));
    EXPECT_EQ(play->board().converNum(), 0) << "the dialog swallows the stroke";
    tapAndStep("pause_continue");
    for (int row = 0; row < 5; ++row)
        ASSERT_NO_FATAL_FAILURE(stroke({5 * row, 5 * row + 1, 5 * row + 2, 5 * row + 3, 5 * row + 4}));
    ASSERT_TRUE(play->isLocked());
    ASSERT_NE(find("CFlowWinLayer"), nullptr);
    // Plain auto makes a copy, so a later change to the board would show in the comparison.
    const auto before = play->board().cells();
    // Starts on a dot of the first row and moves into the second row's path, which on a board in
    // play would disturb the records.
    driver->drag(pointsOf({0, 0, 5}));
    EXPECT_EQ(play->board().cells(), before);
}

}  // namespace
}  // namespace dots_screens
