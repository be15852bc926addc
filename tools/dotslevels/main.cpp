// dotslevels OUT_FILE [THREADS]: writes the connect dots level table (the C++ source of every level's
// pair string) to OUT_FILE.
//
// Each generated level starts from a random path through every cell of the grid, cut into pieces of
// two or three cells: a level of many tiny pairs, which has one solution. Pieces whose ends touch are
// then joined one merge at a time, in random order, keeping a merge only when the SAT check still
// proves the level has exactly one solution that fills every cell, until the level has the pair count
// it was made for. Every level has its own seed, so the result does not depend on the thread count,
// and every run writes the same bytes. See README.md for how the levels are ordered by difficulty.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "tools/level_rng.h"
#include "unique_check.h"

namespace {

using dotslevels::Path;

constexpr int kSizes = 5;
constexpr int kLevels = 80;
constexpr uint64_t kSeed = 0xd07c0ffee5eed5ULL;

// Levels whose strings are fixed content, by size (0 = 5 × 5) and level.
struct Given {
    int size;
    int level;
    const char* text;
};
constexpr Given kGiven[] = {
    {0, 1, "13,11;21,24;19,20;8,6;10,14"},
    {0, 2, "0,6;16,23;8,17;22,5"},
    {1, 1, "25,22;7,19;11,23;17,20;10,14"},
    {2, 1, "12,8;41,28;11,9;5,34;27,6;24,18"},
    {3, 1, "1,60;14,25;20,22;42,6;45,39;54,12"},
    {4, 1, "34,76;58,53;51,49;80,77;40,50;25,13;59,44;24,66;65,12"},
    {4, 80, "45,64;10,66;24,76;25,13;69,22;67,33;68,60"},
};

// How many levels of each pair count a size ships, the fixed levels included. The 5 × 5 grid has one
// level more with four pairs than the shipped table counts: the slot that table leaves empty.
const std::map<int, int> kPairCounts[kSizes] = {
    {{3, 4}, {4, 50}, {5, 25}, {6, 1}},          {{3, 2}, {4, 14}, {5, 40}, {6, 24}},
    {{4, 1}, {5, 24}, {6, 28}, {7, 23}, {8, 4}}, {{5, 2}, {6, 20}, {7, 34}, {8, 20}, {9, 4}},
    {{6, 3}, {7, 11}, {8, 39}, {9, 27}},
};

using Rng = tools::LevelRng;

bool adjacent(int n, int a, int b) {
    const int ra = a / n, ca = a % n, rb = b / n, cb = b % n;
    return (ra == rb && std::abs(ca - cb) == 1) || (ca == cb && std::abs(ra - rb) == 1);
}

std::vector<int> neighbours(int n, int cell) {
    std::vector<int> out;
    const int r = cell / n, c = cell % n;
    if (r > 0) out.push_back(cell - n);
    if (r + 1 < n) out.push_back(cell + n);
    if (c > 0) out.push_back(cell - 1);
    if (c + 1 < n) out.push_back(cell + 1);
    return out;
}

// A random path through every cell: a serpentine reshaped by many backbite moves.
Path randomSnake(int n, Rng& rng) {
    Path p;
    for (int r = 0; r < n; ++r)
        for (int i = 0; i < n; ++i) p.push_back(r * n + (r % 2 ? n - 1 - i : i));
    std::vector<int> position(p.size());
    for (int moves = 0; moves < 40 * n * n; ++moves) {
        if (rng.below(2)) std::reverse(p.begin(), p.end());
        for (size_t i = 0; i < p.size(); ++i) position[static_cast<size_t>(p[i])] = static_cast<int>(i);
        const std::vector<int> around = neighbours(n, p.back());
        const int v = around[static_cast<size_t>(rng.below(static_cast<int>(around.size())))];
        const size_t i = static_cast<size_t>(position[static_cast<size_t>(v)]);
        if (i + 2 == p.size()) continue;  // the end's own predecessor
        std::reverse(p.begin() + static_cast<std::ptrdiff_t>(i) + 1, p.end());
    }
    return p;
}

// The snake cut into pieces of two or three cells.
std::vector<Path> tinyPieces(const Path& snake, Rng& rng) {
    std::vector<Path> pieces;
    size_t at = 0;
    while (at < snake.size()) {
        const size_t left = snake.size() - at;
        size_t take = left <= 3 ? left : left == 4 ? 2 : static_cast<size_t>(2 + rng.below(2));
        pieces.emplace_back(snake.begin() + static_cast<std::ptrdiff_t>(at),
                            snake.begin() + static_cast<std::ptrdiff_t>(at + take));
        at += take;
    }
    return pieces;
}

// a and b joined end to end into one path, if some end of a touches some end of b.
bool joined(int n, const Path& a, const Path& b, Path& out) {
    for (int flipA = 0; flipA < 2; ++flipA)
        for (int flipB = 0; flipB < 2; ++flipB) {
            Path x = a, y = b;
            if (flipA) std::reverse(x.begin(), x.end());
            if (flipB) std::reverse(y.begin(), y.end());
            if (adjacent(n, x.back(), y.front())) {
                out = x;
                out.insert(out.end(), y.begin(), y.end());
                return true;
            }
        }
    return false;
}

// Walks from a level of tiny pairs to one of `pairs` pairs, every step keeping the solution unique:
// merging two paths whose ends touch (kept only when the check still proves one solution), and, when
// no merge among a few tries keeps it, splitting a long path in two (two touching dots added to a
// unique level leave it unique: joining them gives a solution of the level before). False when the
// budget of checks runs out.
bool mergeDown(int n, std::vector<Path>& paths, int pairs, Rng& rng, int& budget,
               dotslevels::UniqueCheck& check) {
    const size_t longest = static_cast<size_t>(n * n * 2 / pairs);  // keeps the paths of one level alike
    constexpr size_t kTries = 8;
    for (;;) {
        bool stubs = false;
        for (const Path& p : paths) stubs = stubs || p.size() < 3;
        if (static_cast<int>(paths.size()) == pairs && !stubs) return true;
        std::vector<std::pair<size_t, size_t>> candidates;
        for (size_t i = 0; i < paths.size(); ++i)
            for (size_t j = i + 1; j < paths.size(); ++j) {
                Path m;
                if (paths[i].size() + paths[j].size() <= longest && joined(n, paths[i], paths[j], m))
                    candidates.push_back({i, j});
            }
        rng.shuffle(candidates);
        std::stable_sort(candidates.begin(), candidates.end(), [&](const auto& x, const auto& y) {
            return std::min(paths[x.first].size(), paths[x.second].size()) <
                   std::min(paths[y.first].size(), paths[y.second].size());
        });
        bool merged = false;
        if (static_cast<int>(paths.size()) > pairs || stubs) {
            for (size_t t = 0; t < candidates.size() && t < kTries && !merged; ++t) {
                auto [i, j] = candidates[t];
                if (budget-- <= 0) return false;
                Path m;
                joined(n, paths[i], paths[j], m);
                std::vector<Path> next;
                for (size_t k = 0; k < paths.size(); ++k)
                    if (k != i && k != j) next.push_back(paths[k]);
                next.push_back(m);
                if (!check.onlySolution(next)) continue;
                paths = std::move(next);
                merged = true;
            }
        }
        if (merged) continue;
        // Split a path of six cells or more at a random point, into two of three or more.
        std::vector<size_t> splittable;
        for (size_t i = 0; i < paths.size(); ++i)
            if (paths[i].size() >= 6) splittable.push_back(i);
        if (splittable.empty()) return false;
        const size_t i = splittable[static_cast<size_t>(rng.below(static_cast<int>(splittable.size())))];
        Path p = paths[i];
        const size_t at = 3 + static_cast<size_t>(rng.below(static_cast<int>(p.size()) - 5));
        paths[i] = Path(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(at));
        paths.emplace_back(p.begin() + static_cast<std::ptrdiff_t>(at), p.end());
    }
}

struct Level {
    std::string text;
    int pairs = 0;
    int job = 0;          // which level of its size and pair count
    int attempt = 0;      // which attempt of that job succeeded
    double unforced = 0;  // share of the empty cells that forced moves do not settle
};

// Fills what follows from the dots alone by forced moves: an end of an open pair with a single way on
// takes it, and an empty cell with only two ways in takes the path of an end beside it. Returns the
// share of the empty cells left open.
double unforcedShare(int n, const std::vector<Path>& paths) {
    std::vector<int> colour(static_cast<size_t>(n * n), -1);
    std::vector<std::array<int, 2>> ends;
    std::vector<bool> done(paths.size(), false);
    for (size_t k = 0; k < paths.size(); ++k) {
        colour[static_cast<size_t>(paths[k].front())] = colour[static_cast<size_t>(paths[k].back())] =
            static_cast<int>(k);
        ends.push_back({paths[k].front(), paths[k].back()});
    }
    const int empty = n * n - 2 * static_cast<int>(paths.size());
    int settled = 0;
    auto extend = [&](size_t k, int side, int into) {
        colour[static_cast<size_t>(into)] = static_cast<int>(k);
        ends[k][static_cast<size_t>(side)] = into;
        ++settled;
    };
    for (bool progress = true; progress;) {
        progress = false;
        // An end with a single way on takes it.
        for (size_t k = 0; k < paths.size(); ++k) {
            for (int side = 0; side < 2 && !done[k]; ++side) {
                const int end = ends[k][static_cast<size_t>(side)],
                          other = ends[k][static_cast<size_t>(1 - side)];
                std::vector<int> ways;
                for (int v : neighbours(n, end))
                    if (colour[static_cast<size_t>(v)] < 0 || v == other) ways.push_back(v);
                if (ways.size() != 1) continue;
                progress = true;
                if (ways[0] == other)
                    done[k] = true;
                else
                    extend(k, side, ways[0]);
            }
        }
        // An empty cell with only two ways in is passed through both: an open end beside it steps in.
        for (int cell = 0; cell < n * n && !progress; ++cell) {
            if (colour[static_cast<size_t>(cell)] >= 0) continue;
            int ways = 0, endPair = -1, endSide = 0, endPairs = 0;
            for (int v : neighbours(n, cell)) {
                if (colour[static_cast<size_t>(v)] < 0) {
                    ++ways;
                    continue;
                }
                const int k = colour[static_cast<size_t>(v)];
                for (int side = 0; side < 2; ++side)
                    if (!done[static_cast<size_t>(k)] &&
                        ends[static_cast<size_t>(k)][static_cast<size_t>(side)] == v) {
                        ++ways;
                        endPairs += endPair != k;
                        endPair = k;
                        endSide = side;
                    }
            }
            if (ways != 2 || endPair < 0 || endPairs > 1) continue;
            extend(static_cast<size_t>(endPair), endSide, cell);
            progress = true;
        }
    }
    return empty ? 1.0 - static_cast<double>(settled) / empty : 0.0;
}

constexpr int kBudget = 3000;  // uniqueness checks per attempt before it starts afresh

// One attempt at a level of `pairs` pairs on size `size`; every attempt has its own seed, so a level
// can be made again from its attempt number alone. False when the attempt runs out of checks.
bool tryLevel(int size, int pairs, int job, int attempt, dotslevels::UniqueCheck& check, Level& level) {
    const int n = 5 + size;
    Rng rng(kSeed ^ (static_cast<uint64_t>(size) << 56) ^ (static_cast<uint64_t>(pairs) << 48) ^
            (static_cast<uint64_t>(job) << 32) ^
            (static_cast<uint64_t>(attempt + 1) * 0x9e3779b97f4a7c15ULL));
    std::vector<Path> paths = tinyPieces(randomSnake(n, rng), rng);
    int budget = kBudget;
    if (!mergeDown(n, paths, pairs, rng, budget, check)) return false;
    rng.shuffle(paths);  // colours in random order
    level = Level{};
    level.pairs = pairs;
    level.job = job;
    level.attempt = attempt;
    level.unforced = unforcedShare(n, paths);
    for (Path& p : paths) {
        if (rng.below(2)) std::reverse(p.begin(), p.end());
        if (!level.text.empty()) level.text += ';';
        level.text += std::to_string(p.front()) + ',' + std::to_string(p.back());
    }
    return true;
}

// A job's number within its size: unique per pair count and index.
int jobNumber(int pairs, int index) {
    return 1000 * pairs + index;
}

int pairsOf(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), ','));
}

// The attempt each generated level of a table came from, by "level<kind>_<slot>" key, read from the
// line comments the table is written with.
std::map<std::string, std::pair<int, int>> recordedAttempts(const std::string& path) {
    std::map<std::string, std::pair<int, int>> found;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find("// level");
        int job = 0, attempt = 0;
        char key[32];
        if (at != std::string::npos &&
            std::sscanf(line.c_str() + at, "// %31[^,], job %d attempt %d", key, &job, &attempt) == 3)
            found[key] = {job, attempt};
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string replayFrom;
    if (args.size() >= 2 && args[0] == "--replay") {
        replayFrom = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        std::fprintf(stderr, "usage: dotslevels [--replay TABLE] OUT_FILE [THREADS]\n");
        return 2;
    }
    const int threads = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 4;

    // The levels to make: per size, the pair counts of the table less those of the fixed levels.
    struct Job {
        int size = 0, pairs = 0, index = 0;
        int firstAttempt = 0;
        bool replay = false;  // make the level from firstAttempt only
        Level level;
        bool made = false;
    };
    std::vector<Job> jobs;
    for (int size = 0; size < kSizes; ++size) {
        std::map<int, int> counts = kPairCounts[size];
        for (const Given& g : kGiven)
            if (g.size == size) --counts[pairsOf(g.text)];
        for (auto [pairs, count] : counts)
            for (int i = 0; i < count; ++i) {
                Job job;
                job.size = size;
                job.pairs = pairs;
                job.index = i;
                jobs.push_back(job);
            }
    }
    if (!replayFrom.empty()) {
        // The recorded attempt of each job, by size and job number.
        std::map<std::pair<int, int>, int> attemptOf;
        for (const auto& [key, record] : recordedAttempts(replayFrom)) {
            int kind = 0, section = 0;
            if (std::sscanf(key.c_str(), "level%d_%d", &kind, &section) == 2)
                attemptOf[{(section - 1) / 20, record.first}] = record.second;
        }
        for (Job& j : jobs) {
            auto it = attemptOf.find({j.size, jobNumber(j.pairs, j.index)});
            if (it == attemptOf.end()) continue;
            j.firstAttempt = it->second;
            j.replay = true;
        }
    }
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (size_t k; (k = next++) < jobs.size();) {
                Job& j = jobs[k];
                dotslevels::UniqueCheck check(5 + j.size);
                const int jobId = jobNumber(j.pairs, j.index);
                for (int attempt = j.firstAttempt; !j.made; ++attempt) {
                    j.made = tryLevel(j.size, j.pairs, jobId, attempt, check, j.level);
                    if (j.replay) break;
                }
            }
        });
    for (std::thread& w : workers) w.join();
    for (const Job& j : jobs)
        if (!j.made) {
            std::fprintf(stderr, "dotslevels: the recorded attempt of a %d-pair level of size %d failed\n",
                         j.pairs, 5 + j.size);
            return 1;
        }

    // Per size, the made levels fill the free slots from the easiest on: more pairs first (shorter
    // paths), then fewer cells left open by forced moves.
    struct Slot {
        std::string text;
        const Level* made = nullptr;
    };
    Slot table[kSizes][kLevels];
    for (const Given& g : kGiven) table[g.size][g.level - 1].text = g.text;
    for (int size = 0; size < kSizes; ++size) {
        std::vector<const Level*> made;
        for (const Job& j : jobs)
            if (j.size == size) made.push_back(&j.level);
        std::stable_sort(made.begin(), made.end(), [](const Level* a, const Level* b) {
            if (a->pairs != b->pairs) return a->pairs > b->pairs;
            if (a->unforced != b->unforced) return a->unforced < b->unforced;
            return a->text < b->text;
        });
        size_t m = 0;
        for (int level = 0; level < kLevels; ++level)
            if (table[size][level].text.empty()) {
                table[size][level].made = made[m];
                table[size][level].text = made[m++]->text;
            }
    }

    std::ostringstream out;
    out << "// The built-in pair strings of every level; written by tools/dotslevels, not by hand.\n"
           "// The comment above a generated level says which job and attempt of the generator made it.\n\n"
           "#include \"dots/level_table.h\"\n\n"
           "namespace dots {\n\n"
           "const char* const kLevelTable[kSizes][kLevelsPerSize] = {\n";
    for (int size = 0; size < kSizes; ++size) {
        out << "    {\n";
        for (int level = 0; level < kLevels; ++level) {
            const Slot& slot = table[size][level];
            out << "        // level" << level / 20 << '_' << 20 * size + level % 20 + 1;
            if (slot.made) out << ", job " << slot.made->job << " attempt " << slot.made->attempt;
            out << "\n        \"" << slot.text << "\",\n";
        }
        out << "    },\n";
    }
    out << "};\n\n}  // namespace dots\n";
    std::ofstream file(args[0], std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}
