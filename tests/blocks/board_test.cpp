/*
 * Plays the falling blocks board without a window and holds its rows, drawn cells, callbacks and
 * running actions against what the rules give. The fixture makes a new board for each test; a test
 * then lets time run, or ends the lock delay itself to reach the next piece at once. Mode and
 * level come from globals and the settings store, so they are set before the start() or the lock
 * that depends on them. The rows are the model and the row nodes the picture, so several tests
 * compare the two cell counts. A replay of fixed inputs at the end hashes the final board.
 */
#include "blocks/elsfk_background_board.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "blocks/elsfk_globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/event/listeners.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "tests/blocks/board_fixture.h"

using blocks::ElsfkBackgroundBoard;
using blocks_test::BoardTest;

namespace {

// The times sit around the 0.5 s interval: 27 frames (0.45 s) leave the piece on row 20, and six
// more (0.55 s) bring one gravity step.
TEST_F(BoardTest, GravityStepsEachIntervalAndTheLandedPieceLocksAfterTheDelay) {
    board->setFallInterval(0.5f);
    ASSERT_TRUE(board->start());
    auto* piece = board->getCurrent();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getRow(), 20);  // one row in from the spawn row
    EXPECT_NE(board->getActionByTag(ElsfkBackgroundBoard::kGravityTag), nullptr);
    EXPECT_NE(piece->getTargetNode(), nullptr);
    run(0.45);
    EXPECT_EQ(piece->getRow(), 20);
    run(0.1);
    EXPECT_EQ(piece->getRow(), 19);

    // A copy moved to the landing row. The lock puts another piece in play, and this copy still
    // tells where the cells of the first one must be.
    blocks::Piece landed = piece->piece();
    landed.row = landed.landingRow(board->getRows());
    piece->gotoTargetPos(board->getRows());
    // With the pending gravity action gone, the direct tetrominoMove() is the one step taken, so
    // the lock delay is timed from here: it outlasts 24 frames (0.4 s) and is over by frame 27
    // (0.45 s).
    board->stopAllActions();
    board->tetrominoMove();  // the gravity step finds it landed: the lock delay starts
    EXPECT_EQ(board->getCurrent(), piece);
    EXPECT_NE(board->getActionByTag(ElsfkBackgroundBoard::kLockDelayTag), nullptr);
    run(0.4);
    EXPECT_EQ(board->getCurrent(), piece) << "still movable during the lock delay";
    run(0.05);
    blocks::RowBoard expect;
    expect.lock(landed, blocks::kModeClassic);
    EXPECT_EQ(board->model(), expect);
    EXPECT_EQ(drawnCells(), 4);
    ASSERT_NE(board->getCurrent(), nullptr);
    EXPECT_EQ(board->getCurrent()->getRow(), 20);
    EXPECT_EQ(cleared, (std::vector<int>{0}));
}

TEST_F(BoardTest, APieceMovedOffItsLedgeDuringTheLockDelayFallsOn) {
    board->layOut({"0000000011"});  // a ledge under the two right columns
    board->addNewTetromino();
    auto* piece = board->getCurrent();
    ASSERT_TRUE(piece->setRow(1, board->getRows()));
    ASSERT_TRUE(piece->isCollision(piece->getCol(), 0, piece->getRotation(), board->getRows()));
    board->stopAllActions();
    board->tetrominoMove();  // landed on the ledge: lock delay
    for (int i = 0; i < 4; ++i) piece->move(true, board->getRows());
    // This is longer than the lock delay, so a piece that is still the current one was freed by
    // the move; otherwise it would have locked and another would be falling.
    run(0.45);
    EXPECT_EQ(board->getCurrent(), piece);
    EXPECT_LT(piece->getRow(), 1);
}

TEST_F(BoardTest, APieceFallsInTheColourItWasPreviewedIn) {
    // The previews as the play scene keeps them: three at the first piece, then one more per piece.
    std::vector<blocks::ElsfkTetromino*> previews;
    std::string nextPicture;
    // The three coming types are passed with the next one first. The first call makes three
    // previews; a later call drops the front one, whose piece has just come into play, and adds
    // types[2] at the end.
    board->nextBlockCallback = [&](int* types) {
        if (previews.empty()) {
            for (int i = 0; i < 3; ++i)
                previews.push_back(
                    blocks::ElsfkTetromino::create(types[i], 20, board->getRows(), scene, false));
        } else {
            blocks::ElsfkTetromino::destory(&previews.front());
            previews.erase(previews.begin());
            previews.push_back(blocks::ElsfkTetromino::create(types[2], 20, board->getRows(), scene, false));
        }
        nextPicture = previews.front()->getBlocks()[0]->getPicture();
    };
    ASSERT_TRUE(board->start());
    for (int piece = 0; piece < 8; ++piece) {
        // Read before the lock, because the lock brings the next piece and the callback then
        // overwrites nextPicture.
        std::string previewed = nextPicture;
        hardDropAndLock();
        ASSERT_NE(board->getCurrent(), nullptr);
        EXPECT_EQ(board->getCurrent()->getBlocks()[0]->getPicture(), previewed) << "piece " << piece;
    }
    for (auto*& p : previews) blocks::ElsfkTetromino::destory(&p);
}

TEST_F(BoardTest, LocksBeyondTheCeilingEndTheGame) {
    struct Case {
        const char* what;
        int mode;
        int stackRows;  // rows under the spawn columns 0..3
        bool over;
        bool placesCells;  // the lock placed the cells below the top before failing
    };
    // The timed pair brackets its limit: with 13 rows the game goes on, with 14 it ends. Both
    // classic cases end, but over 19 rows the piece's bottom row still fits on row 19, while over
    // 20 rows nothing fits.
    const Case cases[] = {
        {"classic, lands with its bottom on row 19", blocks::kModeClassic, 19, true, true},
        {"classic, lands above row 19", blocks::kModeClassic, 20, true, false},
        {"timed, lands on row 13", blocks::kModeTimed, 13, false, true},
        {"timed, lands on row 14", blocks::kModeTimed, 14, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshBoard();
        blocks::selectGameType = c.mode;
        board->layOut(std::vector<std::string>(c.stackRows, "0000001111"));
        board->addNewTetromino();
        blocks::Piece piece = board->getCurrent()->piece();
        int before = setCells();
        hardDropAndLock();
        EXPECT_EQ(gameOvers, c.over ? 1 : 0);
        EXPECT_EQ(board->isGameOver(), c.over);
        EXPECT_EQ(setCells() > before, c.placesCells);
        if (c.over && c.placesCells) {
            // The 19 stack rows fill 0 to 18, so row 19 was empty and must now hold exactly the
            // piece's bottom shape row; what lies above the top is cut off.
            EXPECT_EQ(board->getRows()[19], blocks::shapeMask(piece.type, piece.rotation, 0));
        }
        EXPECT_EQ(board->getNumberOfRunningActions(), c.over ? 0u : 1u);
    }
}

TEST_F(BoardTest, FourRowsGoAtOnceWithTheirSpecialCellsAndTheRowsAboveMoveDown) {
    // The upright I completes four rows, two special cells in the bottom one; one lone cell above.
    firstPieceWhere([](const blocks::Piece& p) { return p.type == 2; });
    auto* piece = board->getCurrent();
    auto rows = blocks_test::rowsCompletedBy(piece->piece());
    ASSERT_EQ(rows.size(), 4u);
    // A shape's four columns are characters 6 to 9 of a row string, so characters 0 and 1 are full
    // cells here. Making them special leaves the row complete.
    rows[0][0] = rows[0][1] = '2';
    rows.push_back("1000000000");
    board->layOut(rows);
    ASSERT_TRUE(piece->setRow(0, board->getRows()));
    // Kept from before the lock to prove that the node itself moves from row 4 to row 0 and is not
    // drawn anew.
    engine::Node* lone = board->getRowNode(4);
    lockHere();
    EXPECT_EQ(cleared, (std::vector<int>{4}));
    EXPECT_EQ(blocks::NowSpecicalBlocks, 2);
    EXPECT_TRUE(blocks::isClear);
    EXPECT_EQ(board->getRows()[0], 1 << 9);
    EXPECT_EQ(board->getRowNode(0), lone);
    EXPECT_EQ(drawnCells(), setCells());
    // The model is final at once while the picture still slides: four cells of 20 make 80, and
    // after 0.1 s about 40 are left.
    run(0.1);
    EXPECT_NEAR(lone->getPositionY(), 40, 4) << "halfway down its four cells";
    run(0.15);
    EXPECT_EQ(lone->getPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(engine::recordingAudio()->count("playEffect"), 1);
    EXPECT_EQ(engine::recordingAudio()->last("playEffect")->path, "music/clean.mp3");
}

TEST_F(BoardTest, ALockReachingTheTopRowFinishesLikeAnyOther) {
    // The piece's top row is row 19, with empty shape rows above it; its bottom row completes a row.
    int undoEvents = 0;
    auto listener =
        engine::CustomListener::create(ElsfkBackgroundBoard::kUndoEvent, [&](void*) { ++undoEvents; });
    engine::Stage::instance().events().addListener(listener, 1);
    // A piece shorter than four rows, so that its shape rows above row 19 are empty.
    firstPieceWhere([](const blocks::Piece& p) { return p.extent().first < 4; });
    auto* piece = board->getCurrent();
    blocks::Piece p = piece->piece();
    // A piece two rows high stands at 20 - 2 = 18 and takes rows 18 and 19.
    int bottom = blocks::kRows - p.extent().first;
    std::vector<std::string> rows(bottom, "0000001111");
    // Only the row under the piece's bottom cells is prepared; its higher rows meet no other
    // cells, so one row clears.
    rows.push_back(blocks_test::rowsCompletedBy(p)[0]);
    board->layOut(rows);
    ASSERT_TRUE(piece->setRow(bottom, board->getRows()));
    lockHere();
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(cleared, (std::vector<int>{1}));
    EXPECT_TRUE(blocks::isClear) << "the undo button must go off after a clear";
    EXPECT_EQ(undoEvents, 1);
    EXPECT_EQ(drawnCells(), setCells());
    engine::Stage::instance().events().removeListener(listener);
}

TEST_F(BoardTest, UndoRestoresTheBoardOfBeforeTheLastLock) {
    int undoEvents = 0;
    auto listener =
        engine::CustomListener::create(ElsfkBackgroundBoard::kUndoEvent, [&](void*) { ++undoEvents; });
    engine::Stage::instance().events().addListener(listener, 1);

    // Classic, right after creation: the first lock takes no backup, so undo gives the empty board.
    ASSERT_TRUE(board->start());
    hardDropAndLock();
    EXPECT_EQ(undoEvents, 1);
    board->deleBlack();
    EXPECT_EQ(board->model(), blocks::RowBoard{});
    EXPECT_EQ(drawnCells(), 0);
    EXPECT_NE(board->getCurrent(), nullptr);

    // Level mode: undo after a second lock gives the board after the first.
    blocks::selectGameType = blocks::kModeLevel;
    engine::SettingsStore::instance().setInt("Elsfk_at_present_level",
                                             1);  // no lock at the spawn column clears a row
    ASSERT_TRUE(board->start());
    hardDropAndLock();
    blocks::RowBoard afterFirst = board->model();
    hardDropAndLock();
    // If the second lock changed nothing, the undo check below would pass without proving
    // anything.
    ASSERT_NE(board->model(), afterFirst);
    board->deleBlack();
    EXPECT_EQ(board->model(), afterFirst);
    EXPECT_EQ(drawnCells(), setCells());
    ASSERT_NE(board->getCurrent(), nullptr);
    EXPECT_NE(board->getActionByTag(ElsfkBackgroundBoard::kGravityTag), nullptr);
    engine::Stage::instance().events().removeListener(listener);
}

TEST_F(BoardTest, WhileIsFHIsSetTheNextPieceRepeatsTheComingType) {
    std::vector<std::vector<int>> announced;
    board->nextBlockCallback = [&](int* t) { announced.push_back({t[0], t[1], t[2]}); };
    ASSERT_TRUE(board->start());
    std::vector<int> coming = announced.back();
    blocks::isFH = true;
    // With A, B, C coming, this lock brings A and A, B, C stays announced. The next lock brings A
    // again and announces B first, so the flag is used up by one lock.
    hardDropAndLock();
    EXPECT_FALSE(blocks::isFH);
    EXPECT_EQ(board->getCurrent()->getType(), coming[0]);
    EXPECT_EQ(announced.back(), coming);  // the sequence did not advance
    hardDropAndLock();
    EXPECT_EQ(board->getCurrent()->getType(), coming[0]);
    EXPECT_EQ(announced.back()[0], coming[1]);
}

TEST_F(BoardTest, PauseFreezesTheFallAndResumeGoesOn) {
    board->setFallInterval(0.5f);
    ASSERT_TRUE(board->start());
    engine::LogCapture log;
    board->pasueDrop();
    EXPECT_TRUE(log.contains("##pauseDrop"));
    run(3);
    EXPECT_EQ(board->getCurrent()->getRow(), 20);
    board->continueDrop();
    run(0.55);
    EXPECT_EQ(board->getCurrent()->getRow(), 19);
}

TEST_F(BoardTest, ALevelLaysOutItsPresetRowsWithSpecialCellsTagged) {
    blocks::selectGameType = blocks::kModeLevel;
    engine::SettingsStore::instance().setInt("Elsfk_at_present_level", 6);
    ASSERT_TRUE(board->start());
    EXPECT_EQ(board->getRows()[1], blocks::rowMaskOf("1111001111"));
    EXPECT_EQ(board->getRowNode(0), nullptr);  // "0000000000"
    auto* top = board->getRowNode(4);          // "0002002000"
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->getChildrenCount(), 2u);
    auto* cell = dynamic_cast<engine::Sprite*>(top->getChildren()[0].get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getTag(), 2);
    EXPECT_EQ(cell->getPicture(), "gameScene/334.png");
    // A cell's x is 20 times its character index less 10: index 3 gives -140 and the last index,
    // 9, gives -20. The height is in the row node instead, 4 * 20 = 80.
    EXPECT_EQ(cell->getPosition(), (engine::Vec2{20.f * (3 - 10), 0}));
    EXPECT_EQ(top->getPosition(), (engine::Vec2{0, 80}));
    auto* plain = dynamic_cast<engine::Sprite*>(board->getRowNode(1)->getChildren()[0].get());
    EXPECT_EQ(plain->getPicture(), "gameScene/blue.png");
}

TEST_F(BoardTest, ALevelTheTablesDoNotHoldIsRefusedWithoutAPiece) {
    engine::LogCapture log;
    blocks::selectGameType = blocks::kModeEndgame;
    blocks::canju_level = 21;
    EXPECT_FALSE(board->start());
    EXPECT_TRUE(log.contains("no preset rows for mode 2 level 21"));
    EXPECT_EQ(board->getCurrent(), nullptr);
    EXPECT_EQ(board->getNumberOfRunningActions(), 0u);
}

// FNV-1a over the rows and the coming types.
uint64_t boardHash(const ElsfkBackgroundBoard& b, int pieces) {
    uint64_t h = 1469598103934665603ULL;
    // Feeds an int as four bytes, lowest first, so the result does not depend on the machine's
    // byte order: a full row, 0x3FF, goes in as FF 03 00 00.
    auto mix = [&h](int v) {
        for (int i = 0; i < 4; ++i)
            h = (h ^ ((static_cast<unsigned>(v) >> (8 * i)) & 0xFF)) * 1099511628211ULL;
    };
    for (int r = 0; r < blocks::kRows; ++r) mix(b.getRows()[r]);
    for (int t : b.getNextTypes()) mix(t);
    mix(pieces);
    return h;
}

TEST_F(BoardTest, AReplayedGameFromSpawnToGameOverEndsOnAKnownBoard) {
    // The seed and the clock are fixed, so the board deals the same pieces; the inputs are a fixed cycle.
    const char* inputs = "RLLrLLLDRRLLLLrDLrrrRDLLLLLLRDrrrD";
    int pieces = 0;
    board->nextBlockCallback = [&](int*) { ++pieces; };
    board->setFallInterval(0.1f);
    ASSERT_TRUE(board->start());
    size_t next = 0;
    // The limit is ten minutes of play at 60 frames a second, so a game that does not end fails
    // the check below instead of hanging the test.
    for (int frame = 0; frame < 60 * 600 && gameOvers == 0; ++frame) {
        // One input every third frame makes two for each 0.1 s gravity step. The cycle of 34
        // inputs moves on only while there is a current piece.
        if (frame % 3 == 0 && board->getCurrent()) {
            switch (inputs[next++ % std::char_traits<char>::length(inputs)]) {
                case 'R':
                    board->roration();
                    break;
                case 'L':
                    board->left();
                    break;
                case 'r':
                    board->right();
                    break;
                case 'D':
                    board->dowm();
                    break;
            }
        }
        engine::Stage::instance().step(1.f / 60);
    }
    ASSERT_EQ(gameOvers, 1);
    EXPECT_EQ(drawnCells(), setCells());
    EXPECT_EQ(pieces, 31);
    // The hash covers the final rows, the coming types and the piece count, so a change to
    // dealing, timing or lock rules that alters one of them shows here. A mismatch prints the new
    // value in hex.
    EXPECT_EQ(boardHash(*board, pieces), 0xe507d5cd9c4967deULL) << std::hex << boardHash(*board, pieces);
}

}  // namespace
