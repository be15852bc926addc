// Every shipped level is won by drawing its solution the way a quick finger does: one move event at
// each turn of a path, so a move crosses several cells along a straight run. The board alone plays
// all 400 levels; the play layer plays one level of each size through real drags.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dots/flow_board.h"
#include "dots/level_data.h"
#include "tests/dots/pair_solver.h"
#include "tests/dots/screens_fixture.h"

namespace {

// The cells of a path where a quick finger's move events land: the first, every turn and the last.
std::vector<int> quickEvents(const std::vector<int>& path) {
    std::vector<int> events{path.front()};
    for (size_t i = 1; i + 1 < path.size(); ++i)
        if (path[i] - path[i - 1] != path[i + 1] - path[i]) events.push_back(path[i]);
    if (path.size() > 1) events.push_back(path.back());
    return events;
}

struct Level {
    int size;  // 0 = 5 x 5 ... 4 = 9 x 9
    int level;
    std::vector<std::vector<int>> paths;  // the solution, one path per pair
};

// The solution of a shipped level, from the test solver.
Level solved(int size, int level) {
    const int n = dots::kMinGrid + size;
    const auto pairs = dots::parsePairs(dots::builtInLevelOf(size, level), n);
    return {size, level, dots_test::solvePairs(n, pairs, 1).paths};
}

TEST(DotsSweep, EveryLevelIsWonByQuickStrokesAlongItsSolution) {
    for (int size = 0; size < dots::kSizes; ++size) {
        const int n = dots::kMinGrid + size;
        for (int level = 1; level <= dots::kLevelsPerSize; ++level) {
            SCOPED_TRACE(std::to_string(n) + "x" + std::to_string(n) + " level " + std::to_string(level));
            const Level l = solved(size, level);
            ASSERT_FALSE(l.paths.empty());
            dots::FlowBoard board(n);
            board.initBallPoint({540, 960});
            board.stringToIntarry(dots::builtInLevelOf(size, level));
            board.initPoperty();
            bool won = false;
            for (const auto& path : l.paths) {
                ASSERT_FALSE(won) << "won before the last path";
                const std::vector<int> events = quickEvents(path);
                board.touchBegan(board.cellCenter(events.front()));
                for (size_t i = 1; i < events.size(); ++i) board.touchMoved(board.cellCenter(events[i]));
                won = board.touchEnded(board.cellCenter(events.back()));
            }
            EXPECT_TRUE(won);
            for (int p = 0; p < board.pairCount(); ++p) EXPECT_TRUE(board.isJoined(p)) << "pair " << p;
        }
    }
}

class SweepScreenTest : public dots_screens::DotsScreensTest {};

TEST_F(SweepScreenTest, OneLevelOfEverySizeIsWonByQuickDragsOnThePlayLayer) {
    const int picks[dots::kSizes] = {1, 23, 48, 75, 80};
    for (int size = 0; size < dots::kSizes; ++size) {
        SCOPED_TRACE("size " + std::to_string(size + 5) + " level " + std::to_string(picks[size]));
        const Level l = solved(size, picks[size]);
        auto* play = openLevel(size, picks[size]);
        ASSERT_NE(play, nullptr);
        for (const auto& path : l.paths) {
            ASSERT_FALSE(play->isLocked()) << "won before the last path";
            ASSERT_TRUE(driver->drag(pointsOf(quickEvents(path))));
            driver->advanceFrames(1);
        }
        EXPECT_TRUE(play->isLocked());
        EXPECT_NE(find("CFlowWinLayer"), nullptr);
    }
}

}  // namespace
