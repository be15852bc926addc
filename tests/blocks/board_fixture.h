#pragma once
// A headless app with a running scene holding one falling blocks board, with helpers that lock the
// falling piece at once and count what the board draws.

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "blocks/elsfk_background_board.h"
#include "blocks/elsfk_globals.h"
#include "engine/base/clock.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "tests/blocks/completed_rows.h"
#include "tests/support/headless_app.h"
#include "tests/support/temp_dir.h"

namespace blocks_test {

class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::startHeadless(BRISKO_ASSET_ROOT, data.path());
        scene = engine::Scene::create();
        engine::Stage::instance().runWithScene(scene);
        engine::Stage::instance().step(0);
        freshBoard();
    }
    // A new board in place of the current one, with the callbacks recorded afresh.
    void freshBoard() {
        if (board) board->removeFromParent();
        board = blocks::ElsfkBackgroundBoard::create(20);
        scene->addChild(board);
        cleared.clear();
        gameOvers = 0;
        board->linesClearedCallback = [this](int count) { cleared.push_back(count); };
        board->gameOverCallback = [this] { ++gameOvers; };
    }
    void TearDown() override {
        board = nullptr;
        scene = nullptr;
        testing_support::stopHeadless();
    }
    // Steps the stage by 1/60 s until `seconds` have passed.
    void run(double seconds) {
        for (double t = 0; t + 1e-9 < seconds; t += 1.0 / 60) engine::Stage::instance().step(1.f / 60);
    }
    // A fresh board whose first piece, brought in, passes the test: the clock moves on a second per
    // try, since the board deals from a generator seeded with the time.
    template <class Test>
    void firstPieceWhere(Test test) {
        board->addNewTetromino();
        while (!test(board->getCurrent()->piece())) {
            engine::Clock::advanceSeconds(1);
            freshBoard();
            board->addNewTetromino();
        }
    }
    // Ends the lock delay now: the piece at its place locks and the next one comes.
    void lockHere() {
        board->stopAllActions();
        board->setNextTetromino();
    }
    // Drops the falling piece straight down and locks it.
    void hardDropAndLock() {
        board->getCurrent()->gotoTargetPos(board->getRows());
        lockHere();
    }
    // Cells drawn in the row nodes, to hold against the cells the rows set.
    int drawnCells() const {
        int n = 0;
        for (int r = 0; r < blocks::kRows; ++r)
            if (auto* node = board->getRowNode(r)) n += static_cast<int>(node->getChildrenCount());
        return n;
    }
    int setCells() const {
        int n = 0;
        for (int r = 0; r < blocks::kRows; ++r)
            n += std::popcount(static_cast<unsigned>(board->getRows()[r]));
        return n;
    }

    TempDir data;
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<blocks::ElsfkBackgroundBoard> board;
    std::vector<int> cleared;  // counts passed to the lines-cleared callback
    int gameOvers = 0;
};

}  // namespace blocks_test
