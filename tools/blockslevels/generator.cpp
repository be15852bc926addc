#include "tools/blockslevels/generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "blocks/elsfk_define.h"
#include "tools/common/xorshift.h"

namespace blockslevels {

using blocks::Layout;

namespace {

// Rows per level, bottom to top counts as the tables require them.
const int kLevelRowCounts[80] = {4, 5, 4, 4, 5, 5, 3,  5, 6, 5,  4,  4,  4, 4, 5, 4, 4,  4,  2, 4,
                                 6, 6, 5, 5, 9, 5, 6,  5, 5, 6,  10, 11, 6, 8, 5, 5, 5,  6,  6, 5,
                                 7, 5, 5, 6, 6, 5, 4,  6, 5, 6,  6,  13, 6, 5, 7, 6, 6,  12, 6, 12,
                                 6, 6, 5, 8, 7, 6, 10, 6, 9, 11, 5,  6,  5, 5, 6, 8, 10, 9,  8, 13};
const int kEndgameRowCounts[20] = {6, 4, 5, 5, 5, 6, 5, 4, 5, 11, 6, 7, 6, 6, 8, 12, 9, 6, 8, 6};
const int kTimedRowCounts[15] = {5, 4, 4, 4, 4, 4, 4, 4, 5, 4, 5, 4, 4, 5, 6};

// The layouts fixed by design; every other one is built.
const std::vector<std::pair<int, Layout>> kLevelExamples = {
    {1, {"0000000000", "1111001111", "0000000000", "0001111000"}},
    {6, {"0000000000", "1111001111", "0000000000", "0001111000", "0002002000"}},
    {19, {"2202020222", "2220202022"}},
    {32,
     {"1111001111", "1110110111", "1111111110", "1110111111", "1110111111", "1111111011", "1111111011",
      "1110111111", "1110111111", "1111111011", "1111111011"}},
};
const std::vector<std::pair<int, Layout>> kEndgameExamples = {
    {1, {"0000111000", "0000010000", "0000010000", "0000010000", "0000110000", "0000010000"}},
    {14, {"1010101010", "1101010101", "1010101010", "0101010101", "1010101010", "0101010101"}},
};
const std::vector<std::pair<int, Layout>> kTimedExamples = {
    {1, {"0111111110", "0011111100", "0011111100", "0001111000", "0001111000"}},
    {2, {"1111111111", "1100000011", "1100000011", "1100000011"}},
};

// Draws from the tools' own generator, so the layouts never change with a library's generator.
class Rng : public tools_common::Xorshift64Star {
  public:
    using Xorshift64Star::Xorshift64Star;
    int below(int bound) { return static_cast<int>((next() >> 33) % static_cast<uint64_t>(bound)); }
    bool chance(double p) { return static_cast<double>(next() >> 11) / 9007199254740992.0 < p; }
};

Rng rngFor(uint64_t table, int level) {
    return Rng(table * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(level) * 0xD1B54A32D192ED03ULL);
}

const Layout* example(const std::vector<std::pair<int, Layout>>& examples, int level) {
    for (const auto& [n, rows] : examples)
        if (n == level) return &rows;
    return nullptr;
}

// A row of ten settled cells with the given columns (string indices) left open.
std::string rowWithGaps(const std::vector<int>& gaps) {
    std::string row(10, '1');
    for (int g : gaps) row[g] = '0';
    return row;
}

// Level mode: rows of settled cells with one to four gaps each. Easy levels stack their gaps into
// shafts a long piece clears at once; later levels open more gaps and scatter them, so rows have to
// be dug out from the top. Special-cell levels turn cells into special cells: in the top rows early
// on, deeper down as the levels rise.
Layout levelLayout(int level, int rowCount, bool lineTask, int target, int steps) {
    Rng rng = rngFor(1, level);
    double d = (level - 1) / 79.0;
    int minGaps = 1 + static_cast<int>(1.5 * d);
    int maxGaps = 1 + static_cast<int>(std::lround(3 * d));
    double shaft = 0.85 - 0.75 * d;
    Layout rows;
    int previousGap = rng.below(10);
    for (int i = 0; i < rowCount; ++i) {
        int gapCount = minGaps + rng.below(maxGaps - minGaps + 1);
        std::vector<int> gaps;
        if (rng.chance(shaft)) gaps.push_back(previousGap);
        while (static_cast<int>(gaps.size()) < gapCount) {
            int g = rng.below(10);
            if (std::find(gaps.begin(), gaps.end(), g) == gaps.end()) gaps.push_back(g);
        }
        // The top rows of later line levels are ragged, so clean rows are hard to build on them.
        bool ragged = lineTask && i >= rowCount - static_cast<int>(std::lround(3 * d));
        while (ragged && static_cast<int>(gaps.size()) < 3 + static_cast<int>(std::lround(2 * d))) {
            int g = rng.below(10);
            if (std::find(gaps.begin(), gaps.end(), g) == gaps.end()) gaps.push_back(g);
        }
        previousGap = gaps.front();
        rows.push_back(rowWithGaps(gaps));
    }
    if (lineTask) return rows;
    // Special cells: as many as the target plus a spare on harder levels, spread round-robin over
    // the rows from the top down, more rows deep as the level rises.
    int specials = target + (d > 0.5 ? 1 : 0);
    int used = std::clamp(static_cast<int>(std::ceil(specials / 5.0)) + static_cast<int>(std::lround(2 * d)),
                          1, rowCount);
    // Few steps for many rows keep the special cells near the top.
    double room = std::min(1.0, steps / (5.0 * rowCount));
    int depth = static_cast<int>(
        std::lround(0.5 * d * room * (rowCount - used)));  // rows left above the special ones
    for (int placed = 0, turn = 0; placed < specials && turn < 1000; ++turn) {
        std::string& row = rows[rowCount - 1 - depth - turn % used];
        std::vector<int> free;
        for (int c = 0; c < 10; ++c)
            if (row[c] == '1') free.push_back(c);
        if (free.empty()) continue;
        row[free[rng.below(static_cast<int>(free.size()))]] = '2';
        ++placed;
    }
    return rows;
}

// A row of the endgame and timed tables: cells at a density, never full, never empty; mirrored
// layouts keep the left and right halves alike.
std::string patternRow(Rng& rng, double density, bool mirrored) {
    for (;;) {
        std::string row(10, '0');
        for (int c = 0; c < (mirrored ? 5 : 10); ++c)
            if (rng.chance(density)) row[c] = '1';
        if (mirrored)
            for (int c = 0; c < 5; ++c) row[9 - c] = row[c];
        auto cells = std::count(row.begin(), row.end(), '1');
        if (cells > 0 && cells < 10) return row;
    }
}

Layout endgameLayout(int level, int rowCount) {
    Rng rng = rngFor(2, level);
    double density = 0.45 + 0.3 * (level - 1) / 19.0;
    bool mirrored = level % 2 == 1;
    Layout rows;
    for (int i = 0; i < rowCount; ++i) rows.push_back(patternRow(rng, density - 0.02 * i, mirrored));
    return rows;
}

Layout timedLayout(int level, int rowCount) {
    Rng rng = rngFor(3, level);
    int group = (level - 1) / 3 + 1;
    double density = 0.5 + 0.06 * group;
    Layout rows;
    for (int i = 0; i < rowCount; ++i) rows.push_back(patternRow(rng, density, true));
    return rows;
}

void renderTable(std::string& out, const char* function, const std::vector<Layout>& table) {
    out += "const std::vector<Layout>& " + std::string(function) + "() {\n";
    out += "    static const std::vector<Layout> table = {\n";
    for (size_t i = 0; i < table.size(); ++i) {
        out += "        {";
        for (size_t r = 0; r < table[i].size(); ++r) out += (r ? ", \"" : "\"") + table[i][r] + "\"";
        out += "},  // " + std::to_string(i + 1) + "\n";
    }
    out += "    };\n    return table;\n}\n";
}

}  // namespace

Tables generateTables() {
    Tables t;
    auto* rules = blocks::ElsfkDefine::getInstance();
    for (int level = 1; level <= 80; ++level) {
        const Layout* fixed = example(kLevelExamples, level);
        t.level.push_back(fixed ? *fixed
                                : levelLayout(level, kLevelRowCounts[level - 1], rules->isLineTask(level),
                                              rules->targetOf(level), rules->stepsOf(level)));
    }
    for (int level = 1; level <= 20; ++level) {
        const Layout* fixed = example(kEndgameExamples, level);
        t.endgame.push_back(fixed ? *fixed : endgameLayout(level, kEndgameRowCounts[level - 1]));
    }
    for (int level = 1; level <= 15; ++level) {
        const Layout* fixed = example(kTimedExamples, level);
        t.timed.push_back(fixed ? *fixed : timedLayout(level, kTimedRowCounts[level - 1]));
    }
    return t;
}

std::string renderDataFile(const Tables& tables) {
    std::string out =
        "// The preset layouts of the falling blocks game, bottom row first. Written by tools/blockslevels\n"
        "// (blockslevels data FILE); edit the generator, not this file.\n"
        "\n"
        "#include \"blocks/level_layouts.h\"\n"
        "\n"
        "namespace blocks {\n"
        "\n"
        "// clang-format off\n";
    renderTable(out, "levelModeLayouts", tables.level);
    out += "\n";
    renderTable(out, "endgameLayouts", tables.endgame);
    out += "\n";
    renderTable(out, "timedLayouts", tables.timed);
    out += "// clang-format on\n\n}  // namespace blocks\n";
    return out;
}

}  // namespace blockslevels
