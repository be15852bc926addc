// blockslevels data FILE: writes the compiled-in preset layouts of the falling blocks game.
// blockslevels winrates FILE: plays every level-mode level with the placement bot on seeds 1..10 and
// writes the table of wins per level (how hard each layout is).

#include <cstdio>
#include <fstream>
#include <string>

#include "blocks/elsfk_define.h"
#include "tools/blockslevels/bot.h"
#include "tools/blockslevels/generator.h"

namespace {

// Both commands build the tables first, turn them into one string in memory and write it in a
// single step at the end, so an unknown command leaves the output file untouched. The win-rate
// report spells out its ten seeds as literal text, so a change to kSeeds must be carried into
// those strings too.
constexpr int kSeeds = 10;

// Binary mode keeps the newlines as they are on every platform. A failed open leaves the stream in
// a failed state, so the result is false.
bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::string winRates(const blockslevels::Tables& tables) {
    auto* rules = blocks::ElsfkDefine::getInstance();
    std::string out =
        "# Bot wins per level-mode level\n\n"
        "Written by `blockslevels winrates FILE` (see README.md): the placement bot plays each level on "
        "seeds 1..10 and wins when the task is done within the steps with at least the one-star score.\n\n"
        "| level | task | steps | target | 1 star | rows | wins of 10 | first winning seed | pieces (best "
        "win) |\n"
        "|---|---|---|---|---|---|---|---|---|\n";
    int blockWins[4] = {};
    for (int level = 1; level <= blocks::kLevelModeLevels; ++level) {
        // Levels count from 1 but the table from 0. The layout comes from the tables just
        // generated, the other rules from the game's own definitions.
        blockslevels::LevelRules levelRules{tables.level[level - 1], rules->isLineTask(level),
                                            rules->stepsOf(level), rules->targetOf(level),
                                            rules->starsOf(level).star1};
        // Zero means "no win yet", which is free to use because seeds start at 1.
        int wins = 0, firstSeed = 0, bestPieces = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            auto game = blockslevels::playLevel(levelRules, static_cast<uint64_t>(seed));
            if (!game.won) continue;
            ++wins;
            if (!firstSeed) firstSeed = seed;
            if (!bestPieces || game.pieces < bestPieces) bestPieces = game.pieces;
        }
        // Integer division groups the levels by twenty: 1 to 20 go to slot 0, 21 to slot 1, 80 to
        // slot 3, the last one.
        blockWins[(level - 1) / 20] += wins;
        char line[200];
        // The temporary strings live until the call ends, so their c_str() pointers stay valid.
        std::snprintf(line, sizeof line, "| %d | %s | %d | %d | %d | %zu | %d | %s | %s |\n", level,
                      levelRules.lineTask ? "lines" : "special", levelRules.steps, levelRules.target,
                      levelRules.star1, levelRules.rows.size(), wins,
                      firstSeed ? std::to_string(firstSeed).c_str() : "-",
                      bestPieces ? std::to_string(bestPieces).c_str() : "-");
        out += line;
    }
    out += "\nMean wins of 10 by twenty levels:";
    for (int b = 0; b < 4; ++b) {
        char part[64];
        // A block with 130 wins over its 20 levels prints 6.5.
        std::snprintf(part, sizeof part, "%s levels %d-%d: %.1f", b ? "," : "", 20 * b + 1, 20 * b + 20,
                      blockWins[b] / 20.0);
        out += part;
    }
    return out + ".\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: blockslevels data|winrates FILE\n");
        return 2;
    }
    std::string command = argv[1];
    auto tables = blockslevels::generateTables();
    std::string text;
    if (command == "data")
        text = blockslevels::renderDataFile(tables);
    else if (command == "winrates")
        text = winRates(tables);
    else {
        std::fprintf(stderr, "unknown command %s\n", argv[1]);
        return 2;
    }
    // Exit code 1 means the write failed; 2 means wrong usage.
    if (!writeFile(argv[2], text)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
