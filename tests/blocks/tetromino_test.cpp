#include "blocks/elsfk_tetromino.h"

#include <gtest/gtest.h>

#include <array>

#include "blocks/elsfk_globals.h"
#include "tests/blocks/board_fixture.h"

using blocks::ElsfkTetromino;

namespace {

using PieceTest = blocks_test::BoardTest;

TEST_F(PieceTest, NodesFollowTheGridPlaceAndTheLandingPreview) {
    std::array<int, blocks::kRows> rows{};
    rows[0] = 0x3F0;                                                        // columns 4..9 of the bottom row
    auto* piece = ElsfkTetromino::create(2, 20, rows.data(), scene, true);  // the I
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getContainer()->getPosition(), (engine::Vec2{0, 21 * 20}));
    EXPECT_EQ(piece->getContainer()->getLocalZOrder(), 20);
    EXPECT_EQ(piece->getTargetRow(), 0);
    EXPECT_EQ(piece->getTargetNode()->getPosition(), (engine::Vec2{0, 0}));
    // Upright I: its four cells stand in one column, each one cell above the last.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(piece->getBlocks()[i]->getPosition(), (engine::Vec2{0, 20.f * i}));
    EXPECT_EQ(piece->getTargetBlocks()[0]->getPicture(), "gray.png");

    ASSERT_TRUE(piece->clockwiseRotate(rows.data()));  // flat, kicked onto column 0
    EXPECT_EQ(piece->getTetrominoSize(), (std::pair{1, 4}));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(piece->getBlocks()[k]->getPosition(), (engine::Vec2{-20.f * k, 0}));
    EXPECT_EQ(piece->getTargetRow(), 0);
    ASSERT_TRUE(piece->move(true, rows.data()));  // one column left: the flat I now rests on the bottom row
    EXPECT_EQ(piece->getContainer()->getPosition(), (engine::Vec2{-20, 21 * 20}));
    EXPECT_EQ(piece->getTargetRow(), 1);
    EXPECT_EQ(piece->getTargetNode()->getPosition(), (engine::Vec2{-20, 20}));
    EXPECT_EQ(piece->gotoTargetPos(rows.data()), 1);
    EXPECT_FALSE(piece->drop(rows.data()));
    EXPECT_EQ(piece->getContainer()->getPosition(), (engine::Vec2{-20, 20}));

    // A touch inside the second cell from the right hits; one beside the piece does not.
    auto world = piece->getBlocks()[1]->convertToWorldSpace({10, 10});
    EXPECT_TRUE(piece->isTouch(world));
    EXPECT_FALSE(piece->isTouch(world + engine::Vec2{0, 40}));

    ElsfkTetromino::destory(&piece);
    EXPECT_EQ(piece, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the fixture's board is left
    ElsfkTetromino::destory(&piece);           // a null piece is left alone
}

TEST_F(PieceTest, ColourQueueGivesPreviewsTheirOwnColourUntilFourAreQueued) {
    std::array<int, blocks::kRows> rows{};
    std::array<ElsfkTetromino*, 5> pieces{};
    for (auto*& p : pieces) p = ElsfkTetromino::create(0, 20, rows.data(), scene, false);
    ASSERT_EQ(blocks::g_array.size(), 5u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        int shown = i < 3 ? pieces[i]->getColour() : blocks::g_array[3];
        EXPECT_EQ(pieces[i]->getBlocks()[0]->getPicture(), ElsfkTetromino::pictureFor(shown, 0)) << i;
    }
    // The falling piece draws no colour of its own once five are queued; it shows entry 0.
    blocks::isBigBlockCreate = true;
    auto* falling = ElsfkTetromino::create(3, 20, rows.data(), scene, false);
    EXPECT_EQ(blocks::g_array.size(), 5u);
    EXPECT_FALSE(blocks::isBigBlockCreate);
    EXPECT_EQ(falling->getBlocks()[0]->getPicture(), ElsfkTetromino::pictureFor(blocks::g_array[0], 3));
    ElsfkTetromino::destory(&falling);
    for (auto*& p : pieces) ElsfkTetromino::destory(&p);
}

}  // namespace
