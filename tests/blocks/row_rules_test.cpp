#include "blocks/row_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using blocks::ClearResult;
using blocks::Piece;
using blocks::RowBoard;

namespace {

using Rows = std::array<int, blocks::kRows>;

// Every row full except the cells the piece covers, so the piece can go nowhere but where it is.
Rows wallsAround(const Piece& p) {
    Rows rows;
    rows.fill(blocks::kFullRow);
    for (int i = 0; i < 4; ++i)
        if (p.row + i < blocks::kRows)
            rows[p.row + i] &= ~(blocks::shapeMask(p.type, p.rotation, i) << p.col);
    return rows;
}

Rows rowsWith(std::initializer_list<std::pair<int, int>> cells) {  // (col, row) pairs
    Rows rows{};
    for (auto [c, r] : cells) rows[r] |= 1 << c;
    return rows;
}

TEST(BlocksRotation, EveryTypeAndRotationTurnsFreelyAndStaysPutWhenWalledIn) {
    for (int type = 0; type < blocks::kTypes; ++type) {
        for (int rot = 0; rot < blocks::kRotations; ++rot) {
            SCOPED_TRACE(testing::Message() << "type " << type << " rotation " << rot);
            Rows empty{};
            Piece p{type, rot, 4, 5};
            ASSERT_TRUE(p.rotate(empty.data()));
            // Only the I piece shifts: one column right out of the upright, one back out of the flat.
            int shift = type == 2 ? (rot % 2 == 0 ? -1 : 1) : 0;
            EXPECT_EQ(p.rotation, (rot + 1) % 4);
            EXPECT_EQ(p.col, 4 + shift);
            EXPECT_EQ(p.row, 5);

            Piece walled{type, rot, 4, 5};
            Rows walls = wallsAround(walled);
            bool turned = walled.rotate(walls.data());
            // The O piece's every rotation covers the same cells, so it turns in place.
            EXPECT_EQ(turned, type == 0);
            EXPECT_EQ(walled.rotation, type == 0 ? (rot + 1) % 4 : rot);
            EXPECT_EQ(walled.col, 4);
            EXPECT_EQ(walled.row, 5);
        }
    }
}

TEST(BlocksRotation, KicksTryRightThenLeftThenRise) {
    struct Case {
        const char* what;
        Piece start;
        Rows rows;
        Piece expect;
    };
    const Case cases[] = {
        // The upright I at the right edge cannot shift to column -1: the first fitting kick is +1.
        {"upright I at column 0", {2, 0, 0, 5}, Rows{}, {2, 1, 0, 5}},
        // The T's turned shape is blocked only where it would be; one column right is free.
        {"T blocked in place", {1, 0, 4, 0}, rowsWith({{4, 0}}), {1, 1, 3, 0}},
        // Cells at columns 4 and 7 block every flat I on row 0 within three columns: it rises one row.
        {"flat I rises", {2, 0, 5, 0}, rowsWith({{4, 0}, {7, 0}}), {2, 1, 3, 1}},
    };
    for (const auto& c : cases) {
        Piece p = c.start;
        EXPECT_TRUE(p.rotate(c.rows.data())) << c.what;
        EXPECT_EQ(p.rotation, c.expect.rotation) << c.what;
        EXPECT_EQ(p.col, c.expect.col) << c.what;
        EXPECT_EQ(p.row, c.expect.row) << c.what;
    }
}

TEST(BlocksCollision, EdgesFloorAndRowsAboveTheTop) {
    Rows empty{};
    Rows full;
    full.fill(blocks::kFullRow);
    struct Case {
        const char* what;
        int type, rotation, col, row;
        const Rows& rows;
        bool collides;
    };
    const Case cases[] = {
        {"right edge", 0, 0, 0, 5, empty, false},
        {"past the right edge", 0, 0, -1, 5, empty, true},
        {"below the floor", 0, 0, 3, -1, empty, true},
        {"flat I at the left edge", 2, 1, 6, 5, empty, false},
        {"flat I past the left edge", 2, 1, 7, 5, empty, true},
        {"column far past the left edge", 0, 0, 40, 5, empty, true},
        {"upright I reaching into row 19", 2, 0, 0, 16, full, true},
        {"hanging wholly above row 19", 2, 0, 0, 20, full, false},
        {"spawn row", 6, 0, 0, blocks::kSpawnRow, full, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blocks::collides(c.type, c.rotation, c.col, c.row, c.rows.data()), c.collides) << c.what;
}

TEST(BlocksLanding, FallsToTheFloorOrOntoTheStack) {
    Rows empty{};
    EXPECT_EQ((Piece{2, 0, 4, blocks::kSpawnRow}).landingRow(empty.data()), 0);
    Rows stack = rowsWith({{4, 0}, {4, 1}, {4, 2}});
    EXPECT_EQ((Piece{2, 0, 4, blocks::kSpawnRow}).landingRow(stack.data()), 3);
    // The T's stem hangs into the empty column beside the stack; its arm rests on the stack.
    Rows beside = rowsWith({{3, 0}, {3, 1}, {3, 2}});
    EXPECT_EQ((Piece{1, 0, 3, blocks::kSpawnRow}).landingRow(beside.data()), 2);
}

TEST(BlocksExtent, RowsAndColumnsOfTheCurrentShape) {
    EXPECT_EQ(blocks::shapeExtent(2, 0), (std::pair{4, 1}));
    EXPECT_EQ(blocks::shapeExtent(2, 1), (std::pair{1, 4}));
    EXPECT_EQ(blocks::shapeExtent(1, 0), (std::pair{2, 3}));
    EXPECT_EQ(blocks::shapeExtent(0, 3), (std::pair{2, 2}));
}

TEST(BlocksPresetRows, DigitsSetCellsFromTheLeftAndTwoMarksSpecials) {
    EXPECT_EQ(blocks::rowMaskOf("1000000001"), 0x201);
    EXPECT_EQ(blocks::rowMaskOf("0000000000"), 0);
    EXPECT_EQ(blocks::rowMaskOf("2202020222"), blocks::rowMaskOf("1101010111"));
    EXPECT_EQ(blocks::specialMaskOf("2202020222"), 0x357);
    EXPECT_EQ(blocks::specialMaskOf("1111111111"), 0);
}

// A board from layout rows, bottom first.
RowBoard boardOf(const std::vector<std::string>& rows) {
    RowBoard b;
    b.setPreset(rows);
    return b;
}

TEST(BlocksClearPass, RemovesOnlyTheConsecutiveFullRowsFromTheLowest) {
    // Rows 2 and 4 full, row 3 not: row 2 goes, row 4 drops to 3 and stays full until the next pass.
    RowBoard b =
        boardOf({"1000000000", "0100000000", "1111111111", "0010000000", "1111111111", "0001000000"});
    ClearResult first = b.clearPass();
    EXPECT_EQ(first.from, 2);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(b.rows[2], blocks::rowMaskOf("0010000000"));
    EXPECT_EQ(b.rows[3], blocks::kFullRow);
    EXPECT_EQ(b.rows[4], blocks::rowMaskOf("0001000000"));
    EXPECT_EQ(b.rows[5], 0);
    EXPECT_EQ(b.clearPass().count, 1);

    RowBoard four = boardOf({"1111111111", "1111111111", "2211111111", "1111111112", "0000000001"});
    ClearResult cleared = four.clearPass();
    EXPECT_EQ(cleared.from, 0);
    EXPECT_EQ(cleared.count, 4);
    EXPECT_EQ(cleared.specials, 3);
    EXPECT_EQ(four.rows[0], 1);
    EXPECT_EQ(four.rows[1], 0);

    RowBoard none = boardOf({"1111111110"});
    EXPECT_EQ(none.clearPass().count, 0);
    EXPECT_EQ(none.rows[0], blocks::rowMaskOf("1111111110"));
}

TEST(BlocksLock, CeilingsByModeAndThePartialLockAboveTheTop) {
    struct Case {
        const char* what;
        Piece piece;
        int mode;
        bool locked;
    };
    const Case cases[] = {
        {"timed mode, bottom row 13", {0, 0, 0, 13}, blocks::kModeTimed, true},
        {"timed mode, bottom row 14", {0, 0, 0, 14}, blocks::kModeTimed, false},
        {"level mode, bottom row 14", {0, 0, 0, 14}, blocks::kModeLevel, true},
        {"classic, O reaching row 19", {0, 0, 0, 18}, blocks::kModeClassic, true},
        {"classic, bottom row 20", {0, 0, 0, 20}, blocks::kModeClassic, false},
        {"classic, O sticking out above row 19", {0, 0, 0, 19}, blocks::kModeClassic, false},
    };
    for (const auto& c : cases) {
        RowBoard b;
        EXPECT_EQ(b.lock(c.piece, c.mode).locked, c.locked) << c.what;
    }
    // The O sticking out keeps the cells it placed below the top; one refused by the ceiling places none.
    RowBoard partial;
    partial.lock({0, 0, 0, 19}, blocks::kModeClassic);
    EXPECT_EQ(partial.rows[19], 3);
    RowBoard refused;
    refused.lock({0, 0, 0, 14}, blocks::kModeTimed);
    EXPECT_EQ(refused, RowBoard{});
}

TEST(BlocksLock, CompletingRowsClearsThemAndCountsTheirSpecialCells) {
    RowBoard b = boardOf({"2211111100", "1111111100"});
    auto result = b.lock({0, 0, 0, 0}, blocks::kModeLevel);  // the O fills columns 0 and 1 of both rows
    EXPECT_TRUE(result.locked);
    EXPECT_EQ(result.cleared.count, 2);
    EXPECT_EQ(result.cleared.specials, 2);
    EXPECT_EQ(b, RowBoard{});
    EXPECT_EQ(b.lowestEmptyRow(), 0);
}

}  // namespace
