// The picture painter: sizes, character strips, expansion of manifests, errors and determinism.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/assets/asset_files.h"

namespace asset_test {
namespace {

// Paints the manifest text into a fresh folder; fails the test when the tool does.
struct Painted {
    // Holds both the manifest and the output folder below it, so a test must keep this object for
    // as long as it reads the painted files.
    TempDir dir;
    fs::path out() const { return dir / "out"; }
};

// Returns void because a failing ASSERT leaves only the function it stands in; callers wrap the
// call in ASSERT_NO_FATAL_FAILURE so that they stop too instead of checking pictures that were
// never painted.
void paintInto(const Painted& into, const std::string& manifestText) {
    std::string manifest = into.dir.write("pictures.json", manifestText);
    PaintRun run = runPaint({"--out", into.out().string(), manifest});
    ASSERT_EQ(run.code, 0) << run.err;
}

// Paints nine entries with one run and expects ten files, since the button entry also writes its
// pressed twin. Most sizes are far from square, so swapped width and height would show.
TEST(Paint, PaintsEveryRecipeAtExactlyItsManifestSize) {
    Painted painted;
    // The text entry asks for font size 80 in a picture only 33 pixels high, so the size check
    // also covers text that is larger than its picture.
    ASSERT_NO_FATAL_FAILURE(paintInto(painted, R"({ "pictures": [
        { "path": "a/bg.jpg", "size": [71, 129], "recipe": "background", "top": "sky", "bottom": "mint",
          "pattern": "dots", "count": 5 },
        { "path": "a/panel.png", "size": [203, 97], "recipe": "panel", "title": "标题", "header": "pink" },
        { "path": "a/button.png", "pressedPath": "a/button_an.png", "size": [181, 63], "recipe": "button",
          "caption": "开始", "icon": "play" },
        { "path": "a/icon.png", "size": [45, 77], "recipe": "icon", "shape": "cat", "badge": "orange" },
        { "path": "a/tile.png", "size": [13, 240], "recipe": "tile", "color": "black", "highlight": "white@0.5" },
        { "path": "a/text.png", "size": [301, 33], "recipe": "text", "text": "小星星 Twinkle", "fontSize": 80 },
        { "path": "a/road.png", "size": [64, 64], "recipe": "path", "points": [[0, 0], [64, 64]] },
        { "path": "a/lattice.png", "size": [90, 90], "recipe": "lattice", "cells": 3 },
        { "path": "a/layers.png", "size": [120, 50], "layers": [
            { "recipe": "tile", "color": "blue" },
            { "recipe": "icon", "shape": "star", "rect": [80, 10, 30, 30] } ] }
    ] })"));
    const std::map<std::string, ImageSize> expected = {
        {"a/bg.jpg", {71, 129}},        {"a/panel.png", {203, 97}}, {"a/button.png", {181, 63}},
        {"a/button_an.png", {181, 63}}, {"a/icon.png", {45, 77}},   {"a/tile.png", {13, 240}},
        {"a/text.png", {301, 33}},      {"a/road.png", {64, 64}},   {"a/layers.png", {120, 50}},
        {"a/lattice.png", {90, 90}},
    };
    // The load is asserted before the picture is used, because a missing file leaves nothing to
    // dereference; size and ink are only expected, so one bad picture does not hide the others.
    for (const auto& [path, size] : expected) {
        auto image = loadRgba(painted.out() / path);
        ASSERT_TRUE(image) << path << " was not written";
        EXPECT_EQ((ImageSize{image->width, image->height}), size) << path;
        bool inked = false;
        // Pixels are four bytes each with alpha last, so the alpha values sit at 3, 7, 11 and so
        // on; one value above zero is enough.
        for (size_t i = 3; i < image->pixels.size(); i += 4) inked = inked || image->pixels[i] > 0;
        EXPECT_TRUE(inked) << path << " is empty";
    }
    // A pressed twin is a different picture of the same size.
    EXPECT_NE(readFile(painted.out() / "a/button.png"), readFile(painted.out() / "a/button_an.png"));
}

// Column range and row range of the pixels of one cell that carry ink.
struct Ink {
    // The extremes start inverted, so the first inked pixel replaces all four through min and max,
    // and a cell without ink keeps right below left.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    bool empty() const { return right < left; }
};

// Scans the full height of columns cellX to cellX + cellW - 1 and returns strip coordinates, not
// cell ones: cell 2 of an 18 pixel grid covers columns 36 to 53. The cell must lie inside the
// strip.
Ink inkOfCell(const Rgba& strip, int cellX, int cellW) {
    Ink ink;
    for (int y = 0; y < strip.height; ++y) {
        for (int x = cellX; x < cellX + cellW; ++x) {
            // Faint pixels at the soft edge of a glyph are left out, so they do not widen its
            // measured box.
            if (strip.alpha(x, y) < 96) continue;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

TEST(Paint, DigitStripHoldsOneCentredGlyphPerCellOnOneBaseline) {
    struct Case {
        int cellW, cellH;
        char first;
        int count;
    };
    // The counts follow character codes: 15 from '+' ends at '9', 10 from '0' ends at '9', and 11
    // from '0' ends at ':'.
    for (const Case& c : {Case{18, 40, '+', 15}, Case{22, 30, '0', 10}, Case{46, 59, '0', 11}}) {
        SCOPED_TRACE(std::string("strip from '") + c.first + "' of " + std::to_string(c.count));
        Painted painted;
        std::string size = "[" + std::to_string(c.cellW * c.count) + ", " + std::to_string(c.cellH) + "]";
        // The first character goes into the JSON unescaped, so a case starting with a quote or a
        // backslash would need escaping here.
        ASSERT_NO_FATAL_FAILURE(paintInto(
            painted, R"({ "pictures": [ { "path": "strip.png", "size": )" + size +
                         R"(, "recipe": "digits", "cell": [)" + std::to_string(c.cellW) + ", " +
                         std::to_string(c.cellH) + R"(], "first": ")" + std::string(1, c.first) +
                         R"(", "count": )" + std::to_string(c.count) + R"(, "outline": "ink" } ] })"));
        auto strip = loadRgba(painted.out() / "strip.png");
        ASSERT_TRUE(strip);
        // Must hold before the cells are scanned, or inkOfCell would read past the picture's edge.
        ASSERT_EQ(strip->width, c.cellW * c.count);
        ASSERT_EQ(strip->height, c.cellH);

        std::vector<Ink> digits;
        for (int i = 0; i < c.count; ++i) {
            Ink ink = inkOfCell(*strip, i * c.cellW, c.cellW);
            ASSERT_FALSE(ink.empty()) << "cell " << i << " holds no glyph";
            // The right column is inclusive, hence the + 1: ink in columns 4 to 13 of an 18 pixel
            // cell at 0 gives (4 + 13 + 1) / 2 = 9, exactly the cell centre.
            double centre = (ink.left + ink.right + 1) / 2.0, cellCentre = i * c.cellW + c.cellW / 2.0;
            EXPECT_NEAR(centre, cellCentre, 1.5) << "glyph " << char(c.first + i) << " is off centre";
            // Signs and punctuation have other heights than digits, so they are checked for
            // centring only. The cast keeps the argument within the range isdigit accepts.
            if (std::isdigit(static_cast<unsigned char>(c.first + i))) digits.push_back(ink);
        }
        // Digits share their top and bottom, so numbers read on one line.
        for (const Ink& d : digits) {
            EXPECT_NEAR(d.top, digits.front().top, 1);
            EXPECT_NEAR(d.bottom, digits.front().bottom, 1);
        }
        // And fill most of the cell height.
        EXPECT_GE(digits.front().bottom - digits.front().top + 1, c.cellH * 0.6);
    }
}

// One styled entry with two "each" rows gives two pictures and two pressed twins, and the plain
// entry gives a fifth path; the root is put before all of them.
TEST(Paint, ListExpandsEachStylesRootAndPressedTwins) {
    TempDir dir;
    std::string manifest = dir.write("m.json", R"({
        "root": "hrd",
        "styles": { "square": { "size": [40, 40], "recipe": "icon", "shape": "{shape}" } },
        "pictures": [
          { "style": "square", "path": "icons/{shape}.png", "pressedPath": "icons/{shape}_on.png",
            "each": [ { "shape": "star" }, { "shape": "lock" } ] },
          { "path": "bg.jpg", "size": [8, 8], "recipe": "background" }
        ] })");
    PaintRun listed = runPaint({"--list", manifest});
    ASSERT_EQ(listed.code, 0) << listed.err;
    // Comparing the whole output fixes the order as well: manifest order, with each twin right
    // after its picture.
    EXPECT_EQ(
        listed.out,
        "hrd/icons/star.png\nhrd/icons/star_on.png\nhrd/icons/lock.png\nhrd/icons/lock_on.png\nhrd/bg.jpg\n");

    PaintRun painted = runPaint({"--out", dir / "out", manifest});
    ASSERT_EQ(painted.code, 0) << painted.err;
    // The 40 by 40 size stands only in the style, so this shows that a pressed twin inherits it.
    EXPECT_EQ(imageSize(dir / "out/hrd/icons/lock_on.png"), (ImageSize{40, 40}));
}

// Puts each broken entry alone into a manifest of its own, then looks for the manifest, the
// picture and the reason in the error text.
TEST(Paint, RefusesBrokenEntriesNamingManifestAndPicture) {
    struct Case {
        const char* what;
        const char* entry;
        const char* message;
    };
    // The last case asks for 10 cells of 22 pixels, 220 in all, in a picture declared 100 wide.
    const Case cases[] = {
        {"unknown recipe", R"({ "path": "bad.png", "size": [4, 4], "recipe": "sparkle" })", "unknown recipe"},
        {"unknown shape", R"({ "path": "bad.png", "size": [4, 4], "recipe": "icon", "shape": "unicorn" })",
         "unknown shape"},
        {"unknown colour", R"({ "path": "bad.png", "size": [4, 4], "recipe": "tile", "color": "mauvish" })",
         "unknown colour"},
        {"missing size", R"({ "path": "bad.png", "recipe": "tile" })", "size"},
        {"other format", R"({ "path": "bad.gif", "size": [4, 4], "recipe": "tile" })",
         "neither .png nor .jpg"},
        {"path leaves the tree", R"({ "path": "../bad.png", "size": [4, 4], "recipe": "tile" })", "inside"},
        {"unknown style", R"({ "path": "bad.png", "size": [4, 4], "style": "fancy" })", "unknown style"},
        {"strip wider than its grid",
         R"({ "path": "bad.png", "size": [100, 30], "recipe": "digits", "cell": [22, 30], "count": 10 })",
         "does not match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string manifest =
            dir.write("broken.json", std::string(R"({ "pictures": [ )") + c.entry + " ] }");
        PaintRun run = runPaint({"--out", dir / "out", manifest});
        EXPECT_NE(run.code, 0);
        EXPECT_NE(run.err.find("broken.json"), std::string::npos) << run.err;
        // Stops at the dot because one case uses bad.gif instead of bad.png.
        EXPECT_NE(run.err.find("bad."), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Uses --list, so the clash has to be found without painting. The manifests have identical
// content, which means that even equal pictures may not share a path.
TEST(Paint, RefusesTwoManifestsPaintingOnePicture) {
    TempDir dir;
    std::string entry = R"({ "pictures": [ { "path": "same.png", "size": [4, 4], "recipe": "tile" } ] })";
    std::string first = dir.write("first.json", entry), second = dir.write("second.json", entry);
    PaintRun run = runPaint({"--list", first, second});
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.err.find("same.png"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("first.json"), std::string::npos) << run.err;
}

// Keys are paths relative to the folder, so two trees in different places can be compared, and the
// map makes the order of the directory walk irrelevant.
std::map<std::string, std::string> filesBelow(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = readFile(entry.path());
    }
    return files;
}

TEST(Paint, ShippedManifestsPaintTheSameBytesEveryRun) {
    std::vector<std::string> manifests;
    for (const auto& entry : fs::directory_iterator(sourceDir() / "assets/manifests/pictures")) {
        if (entry.path().extension() == ".json") manifests.push_back(entry.path().string());
    }
    ASSERT_FALSE(manifests.empty());
    // Directory iteration has no defined order; sorting gives the tool the same argument order on
    // every machine.
    std::sort(manifests.begin(), manifests.end());
    TempDir first, second;
    // Goes over pointers because a braced list of the folders themselves would have to copy them.
    for (const TempDir* dir : {&first, &second}) {
        std::vector<std::string> args = {"--out", dir->path()};
        args.insert(args.end(), manifests.begin(), manifests.end());
        PaintRun run = runPaint(args);
        ASSERT_EQ(run.code, 0) << run.err;
    }
    auto a = filesBelow(first.path()), b = filesBelow(second.path());
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::string> differing;
    for (const auto& [path, bytes] : a) {
        // Indexing b with a path it lacks yields an empty string, so a missing file with content
        // counts as differing. With the equal counts asserted above, this also rules out extra
        // names in b.
        if (b[path] != bytes) differing.push_back(path);
    }
    EXPECT_TRUE(differing.empty()) << "painted differently on a second run:" << joinLines(differing);
}

// The shipped size table lists every painted picture of the tree at the size its file has.
TEST(Paint, SizeTableOfTheTreeDeclaresEveryPaintedPictureAtItsFileSize) {
    // The false argument turns parse exceptions off, so malformed JSON becomes a discarded value
    // that fails the object check below.
    auto table = nlohmann::json::parse(readFile(assetRoot() / "picture_sizes.json"), nullptr, false);
    ASSERT_TRUE(table.is_object());
    std::vector<std::string> manifests = {"--list"};
    for (const auto& entry : fs::directory_iterator(sourceDir() / "assets/manifests/pictures"))
        if (entry.path().extension() == ".json") manifests.push_back(entry.path().string());
    PaintRun list = runPaint(manifests);
    ASSERT_EQ(list.code, 0) << list.err;
    std::istringstream paths(list.out);
    std::vector<std::string> faults;
    size_t listed = 0;
    // The count is raised in the loop header, so paths with a fault are counted too and the size
    // comparison below stays meaningful.
    for (std::string path; std::getline(paths, path); ++listed) {
        auto size = imageSize(assetRoot() / path);
        // This check has to come first: indexing the table with an unknown path would insert a
        // null entry and change the size compared after the loop.
        if (!table.contains(path)) {
            faults.push_back(path + ": not in the table");
        } else if (!size || table[path] != nlohmann::json({size->width, size->height})) {
            faults.push_back(path + ": declared " + table[path].dump());
        }
    }
    EXPECT_GT(listed, 0u);
    // Once each listed path is known to be in the table, an equal count means the table has no
    // further entries, provided the list repeats no path.
    EXPECT_EQ(table.size(), listed) << "the table declares pictures nothing paints";
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

}  // namespace
}  // namespace asset_test
