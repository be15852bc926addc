// The music tiles game's painted pictures where the look of a run depends on them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/assets/asset_files.h"

namespace asset_test {
namespace {

Rgba picture(const std::string& name) {
    auto image = loadRgba(assetRoot() / name);
    EXPECT_TRUE(image) << name;
    return image.value_or(Rgba{});
}

TEST(TilesPictures, TheTapRingFadesToAnEmptyLastFrame) {
    // A ring left on its last frame stays on the field: that frame must show nothing.
    for (int frame = 1; frame <= 8; ++frame) {
        SCOPED_TRACE(frame);
        Rgba ring = picture("picture/GameScene/circle/" + std::to_string(frame) + ".png");
        int seen = 0;
        for (int y = 0; y < ring.height; ++y)
            for (int x = 0; x < ring.width; ++x) seen += ring.alpha(x, y) > 0;
        EXPECT_EQ(seen == 0, frame == 8) << seen << " visible pixels";
    }
}

TEST(TilesPictures, EveryCoverHasItsOwnMotif) {
    // The motif sits above the title; compare where it stands out from the cover's own colour, so a
    // change of colour alone is not enough to tell two covers apart.
    std::vector<std::vector<bool>> motifs;
    for (int song = 1; song <= 16; ++song) {
        Rgba cover = picture("picture/SelectQu/music_" + std::to_string(song) + ".png");
        ASSERT_EQ(cover.width, 340);
        auto at = [&](int x, int y) { return &cover.pixels[(size_t(y) * cover.width + x) * 4]; };
        const unsigned char* fill = at(14, 170);
        std::vector<bool> ink;
        for (int y = 40; y < 190; ++y)
            for (int x = 95; x < 245; ++x) {
                const unsigned char* p = at(x, y);
                ink.push_back(std::abs(p[0] - fill[0]) + std::abs(p[1] - fill[1]) + std::abs(p[2] - fill[2]) >
                              150);
            }
        motifs.push_back(ink);
    }
    for (size_t a = 0; a < motifs.size(); ++a)
        for (size_t b = a + 1; b < motifs.size(); ++b) {
            size_t differing = 0;
            for (size_t i = 0; i < motifs[a].size(); ++i) differing += motifs[a][i] != motifs[b][i];
            EXPECT_GT(differing, motifs[a].size() / 20) << "songs " << a + 1 << " and " << b + 1;
        }
}

}  // namespace
}  // namespace asset_test
