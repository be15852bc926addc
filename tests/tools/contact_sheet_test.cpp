// The contact sheet tool: one tile per screenshot, four to a row, each showing its own picture.
#ifdef BRISKO_CONTACT_SHEET_TOOL

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

// Leak checking is off for the tool, as for the painter: the font caches live until exit.
testing_support::CommandRun runSheet(const std::vector<std::string>& args) {
    // The first argument is the sheet to write; the rest are the screenshots, in tile order.
    return testing_support::runCommand("ASAN_OPTIONS=detect_leaks=0", BRISKO_CONTACT_SHEET_TOOL, args);
}

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb&) const = default;
};

// A 540 x 960 screenshot of one colour.
std::string solidShot(const TempDir& dir, const std::string& name, Rgb colour) {
    std::vector<unsigned char> pixels(540 * 960 * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = colour.r;
        pixels[i + 1] = colour.g;
        pixels[i + 2] = colour.b;
    }
    std::string file = dir / name;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_NE(stbi_write_png(file.c_str(), 540, 960, 3, pixels.data(), 540 * 3), 0);
    return file;
}

TEST(ContactSheet, OneTilePerScreenshotFourToARowEachShowingItsPicture) {
    const Rgb colours[] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {200, 200, 30}, {30, 200, 200}};
    // One screenshot gives a sheet narrower than a full row; five spill into a second row.
    for (int count : {1, 5}) {
        SCOPED_TRACE(count);
        TempDir dir;
        std::vector<std::string> args = {dir / "sheet.png"};
        for (int i = 0; i < count; ++i)
            args.push_back(solidShot(dir, "screen" + std::to_string(i) + ".png", colours[i]));
        auto run = runSheet(args);
        ASSERT_EQ(run.code, 0) << run.err;

        int w = 0, h = 0, n = 0;
        unsigned char* sheet = stbi_load((dir / "sheet.png").c_str(), &w, &h, &n, 3);
        ASSERT_NE(sheet, nullptr);
        const int columns = count < 4 ? count : 4, rows = (count + 3) / 4;
        // Tiles are 270 wide and 480 + 30 high, with 12 pixels between and around them. Five
        // screenshots give 4 columns and 2 rows: 12 + 4 * 282 = 1140 by 12 + 2 * 522 = 1056.
        EXPECT_EQ(w, 12 + columns * (270 + 12));
        EXPECT_EQ(h, 12 + rows * (480 + 30 + 12));
        for (int i = 0; i < count; ++i) {
            // The point is the middle of a half-size picture, 135 across and 240 down from the
            // tile's corner. Tile 4 is the first of the second row, so it is read at (147, 774).
            int x = 12 + (i % 4) * 282 + 135, y = 12 + (i / 4) * 522 + 240;
            const unsigned char* p = sheet + (static_cast<size_t>(y) * w + x) * 3;
            // A flat colour survives scaling and PNG is lossless, so the match can be exact.
            EXPECT_EQ((Rgb{p[0], p[1], p[2]}), colours[i]) << "tile " << i;
        }
        stbi_image_free(sheet);
    }
}

TEST(ContactSheet, UnreadableScreenshotFailsTheRunButKeepsItsTile) {
    TempDir dir;
    std::string good = solidShot(dir, "good.png", {10, 20, 30});
    std::string bad = dir.write("bad.png", "not a picture");
    auto run = runSheet({dir / "sheet.png", good, bad});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("could not be read"), std::string::npos) << run.err;
    int w = 0, h = 0, n = 0;
    // stbi_info gets the size without decoding the pixels. A width of 576 means the unreadable
    // file still took a column.
    ASSERT_TRUE(stbi_info((dir / "sheet.png").c_str(), &w, &h, &n));
    EXPECT_EQ(w, 12 + 2 * 282);
}

}  // namespace

#endif  // BRISKO_CONTACT_SHEET_TOOL
