// The path pieces: the corner and stub angle tables, and the worked example of a short path drawn step
// by step, both as sprite changes and as the sprites left on a layer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dots/flow_board.h"
#include "dots/path_pieces.h"
#include "dots/path_sprites.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"

namespace {

using dots::PieceKind;
using dots::PieceOp;
using dots::PieceShape;
constexpr PieceKind S = PieceKind::Straight, C = PieceKind::Corner;

TEST(PathPieces, CornerTableForEveryGridSize) {
    struct Case {
        int e, d;  // in units: 1 = right, -1 = left, 2 = down, -2 = up (scaled by n below)
        PieceShape want;
    };
    const Case cases[] = {
        {1, 1, {S, 90}},  {1, 2, {C, 180}}, {1, -2, {C, -90}},  {-1, -1, {S, 90}},
        {-1, 2, {C, 90}}, {-1, -2, {C, 0}}, {2, 1, {C, 0}},     {2, -1, {C, -90}},
        {2, 2, {S, 0}},   {-2, 1, {C, 90}}, {-2, -1, {C, 180}}, {-2, -2, {S, 0}},
    };
    auto dir = [](int n, int u) { return u == 2 ? n : u == -2 ? -n : u; };
    for (int n = 5; n <= 9; ++n)
        for (const Case& c : cases)
            EXPECT_EQ(dots::throughPiece(n, dir(n, c.e), dir(n, c.d)), c.want)
                << "n " << n << " e " << c.e << " d " << c.d;
}

TEST(PathPieces, StubPointsAlongItsDirection) {
    for (int n = 5; n <= 9; ++n) {
        EXPECT_EQ(dots::stubAngle(n, n), 0) << n;
        EXPECT_EQ(dots::stubAngle(n, -1), 90) << n;
        EXPECT_EQ(dots::stubAngle(n, -n), 180) << n;
        EXPECT_EQ(dots::stubAngle(n, 1), -90) << n;
    }
}

TEST(PathPieces, PicturesAndScales) {
    EXPECT_EQ(dots::piecePicture(PieceKind::Square, 0), "game_online/rect0.png");
    EXPECT_EQ(dots::piecePicture(PieceKind::Straight, 8), "game_online/line8_0.png");
    EXPECT_EQ(dots::piecePicture(PieceKind::Corner, 3), "game_online/line3_1.png");
    EXPECT_EQ(dots::piecePicture(PieceKind::Stub, 4), "game_online/line4_2.png");
    const float scales[] = {1, 0.8333f, 0.7143f, 0.625f, 0.5556f};
    for (int n = 5; n <= 9; ++n) EXPECT_FLOAT_EQ(dots::pieceScale(n), scales[n - 5]) << n;
}

// A stroke on the 5 x 5 grid from the dot in 6 through 7 and 12 into the partner dot in 13.
TEST(PathPieces, WorkedExample) {
    const int n = 5, colour = 2;
    auto put = [&](PieceKind k, int cell, float angle) {
        return PieceOp{PieceOp::Put, k, cell, colour, angle};
    };
    auto removeLine = [](int cell) { return PieceOp{PieceOp::Remove, S, cell, -1, 0}; };
    const PieceOp square6 = put(PieceKind::Square, 6, 0);

    // Step 6 -> 7, the stroke's first: square at 7, stub on the dot pointing right, straight at 7.
    auto step1 = dots::stepPieces({n, 6, 6, 7, colour, false, true, false, -1});
    EXPECT_EQ(step1, (std::vector<PieceOp>{put(PieceKind::Square, 7, 0), put(PieceKind::Stub, 6, -90),
                                           put(S, 7, 90)}));
    // Step 7 -> 12: the straight at 7 becomes the corner joining left and bottom.
    auto step2 = dots::stepPieces({n, 7, 6, 12, colour, false, false, false, 6});
    EXPECT_EQ(step2, (std::vector<PieceOp>{put(PieceKind::Square, 12, 0), removeLine(7), put(C, 7, 180),
                                           put(S, 12, 0)}));
    // Step 12 -> 13: the corner at 12 joins top and right, unturned.
    auto step3 = dots::stepPieces({n, 12, 7, 13, colour, false, false, false, 7});
    EXPECT_EQ(step3, (std::vector<PieceOp>{put(PieceKind::Square, 13, 0), removeLine(12), put(C, 12, 0),
                                           put(S, 13, 90)}));
    // Joined: the partner dot's piece becomes a stub pointing back left.
    auto tail = dots::tailPieces(n, 13, 12, colour);
    EXPECT_EQ(tail, (std::vector<PieceOp>{removeLine(13), put(PieceKind::Stub, 13, 90)}));

    // The same changes on a layer leave one square and one piece per cell.
    auto layer = engine::Layer::create();
    std::vector<engine::Vec2> centres;
    dots::FlowBoard board(n);
    board.initBallPoint({540, 960});
    for (int i = 0; i < n * n; ++i) centres.push_back(board.cellCenter(i));
    for (const auto& ops : {std::vector<PieceOp>{square6}, step1, step2, step3, tail})
        dots::applyPieces(layer, n, ops, centres);
    struct Want {
        int tag;
        std::string picture;
        float angle;
    };
    const Want shown[] = {
        {6, "game_online/rect2.png", 0},       {7, "game_online/rect2.png", 0},
        {12, "game_online/rect2.png", 0},      {13, "game_online/rect2.png", 0},
        {106, "game_online/line2_2.png", -90}, {107, "game_online/line2_1.png", 180},
        {112, "game_online/line2_1.png", 0},   {113, "game_online/line2_2.png", 90},
    };
    EXPECT_EQ(layer->getChildrenCount(), std::size(shown));
    for (const Want& w : shown) {
        auto* sprite = dynamic_cast<engine::Sprite*>(layer->getChildByTag(w.tag));
        ASSERT_NE(sprite, nullptr) << w.tag;
        EXPECT_EQ(sprite->getPicture(), w.picture) << w.tag;
        EXPECT_EQ(sprite->getRotation(), w.angle) << w.tag;
        EXPECT_EQ(sprite->getPosition(), centres[w.tag % 100]) << w.tag;
    }
}

// A path resumed from its stubbed head first turns the stub into the piece from the predecessor.
TEST(PathPieces, ResumingATailedHeadRedrawsItsPiece) {
    for (int n = 5; n <= 9; ++n) {
        // The head 1 + n came down from 1 and shows a stub; the stroke now goes right, then straight on.
        const int head = 1 + n;
        auto turn = dots::stepPieces({n, head, head, head + 1, 0, false, false, true, 1});
        ASSERT_EQ(turn.size(), 4u) << n;
        EXPECT_EQ(turn[1], (PieceOp{PieceOp::Remove, S, head, -1, 0})) << n;
        EXPECT_EQ(turn[2], (PieceOp{PieceOp::Put, C, head, 0, 0})) << n;
        auto straight = dots::stepPieces({n, head, head, head + n, 0, false, false, true, 1});
        EXPECT_EQ(straight[2], (PieceOp{PieceOp::Put, S, head, 0, 0})) << n;
        // Without a stub the head keeps its piece: only the target's square and straight.
        auto plain = dots::stepPieces({n, head, head, head + 1, 0, false, false, false, 1});
        EXPECT_EQ(plain.size(), 2u) << n;
    }
}

}  // namespace
