// The shipped path pieces have their unturned shapes and meet their neighbours edge to edge, so a
// path reads as one pipe: the same band of ink crosses each open side at its middle, and no ink
// touches a closed side.

#include <gtest/gtest.h>

#include <string>

#include "dots/path_pieces.h"
#include "tests/assets/asset_files.h"

namespace {

// The inked run of pixels along one side of the picture: first and last inked position.
struct Band {
    int from = -1, to = -1;
    bool empty() const { return from < 0; }
    bool operator==(const Band&) const = default;
};

enum Side { Top, Right, Bottom, Left };

Band bandOnSide(const asset_test::Rgba& image, Side side) {
    Band band;
    const int length = side == Top || side == Bottom ? image.width : image.height;
    for (int i = 0; i < length; ++i) {
        int x = i, y = i;
        if (side == Top) y = 0;
        if (side == Bottom) y = image.height - 1;
        if (side == Left) x = 0;
        if (side == Right) x = image.width - 1;
        if (image.alpha(x, y) < 128) continue;
        if (band.from < 0) band.from = i;
        band.to = i;
    }
    return band;
}

TEST(PathPictures, PiecesHaveTheirShapesAndJoinEdgeToEdge) {
    struct Shape {
        dots::PieceKind kind;
        bool open[4];  // top, right, bottom, left
    };
    const Shape shapes[] = {{dots::PieceKind::Straight, {true, false, true, false}},
                            {dots::PieceKind::Corner, {true, true, false, false}},
                            {dots::PieceKind::Stub, {false, false, true, false}}};
    for (int colour = 0; colour < 9; ++colour) {
        Band pipe;
        for (const Shape& shape : shapes) {
            const std::string picture = dots::piecePicture(shape.kind, colour);
            SCOPED_TRACE(picture);
            auto file = asset_test::resolveAsset(picture);
            ASSERT_TRUE(file);
            auto image = asset_test::loadRgba(*file);
            ASSERT_TRUE(image);
            ASSERT_EQ(image->width, 87);
            ASSERT_EQ(image->height, 87);
            for (int side = Top; side <= Left; ++side) {
                const Band band = bandOnSide(*image, static_cast<Side>(side));
                EXPECT_EQ(!band.empty(), shape.open[side]) << "side " << side;
                if (band.empty()) continue;
                EXPECT_NEAR((band.from + band.to) / 2.0, 43, 1) << "side " << side << " off centre";
                if (pipe.empty()) pipe = band;
                EXPECT_EQ(band, pipe) << "side " << side << " is not as wide as the other pieces";
            }
        }
        EXPECT_GE(pipe.to - pipe.from + 1, 20) << "a pipe, not a hairline";
    }
}

}  // namespace
