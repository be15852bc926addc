// Every checked-in fuzz seed through its target, so an input that once broke something stays tested.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/files/files.h"
#include "engine/stage/stage.h"
#include "fuzz/targets/targets.h"
#include "shell/game_list.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The corpus name serves twice: as the folder of the seeds below fuzz/corpus and as the last part
// of the test's name.
struct Target {
    const char* corpus;
    int (*run)(const uint8_t*, size_t);
};

// One target a line, so that each game adds its own line.
// clang-format off
const Target kTargets[] = {
    {"layout", fuzz::fuzzLayout},
    {"layout_stage", fuzz::fuzzLayoutStage},
    {"picture_size", fuzz::fuzzPictureSize},
    {"settings", fuzz::fuzzSettings},
    {"store_screens", fuzz::fuzzStoreScreens},
    {"slide_level", fuzz::fuzzSlideLevel},
    {"song_database", fuzz::fuzzSongDatabase},
    {"song_fields", fuzz::fuzzSongFields},
    {"chart_field", fuzz::fuzzChartField},
    {"chart_play", fuzz::fuzzChartPlay},
    {"star_save", fuzz::fuzzStarSave},
    {"star_save_screen", fuzz::fuzzStarSaveScreen},
    {"endgame_run", fuzz::fuzzEndgameRun},
    {"dots_pairs", fuzz::fuzzDotsPairs},
    {"dots_strokes", fuzz::fuzzDotsStrokes},
    {"dots_screen", fuzz::fuzzDotsScreen},
    {"dots_level", fuzz::fuzzDotsLevel},
    {"automation_script", fuzz::fuzzAutomationScript},
};
// clang-format on

class CorpusReplay : public ::testing::TestWithParam<Target> {
  protected:
    // Stage and Files are shared by the whole process, so they are reset after each target. Seeds
    // of one target run one after another without a reset here.
    void TearDown() override {
        engine::Stage::instance().reset();
        engine::Files::instance().reset();
    }
};

TEST_P(CorpusReplay, EverySeedRunsCleanly) {
    fs::path dir = fs::path(BRISKO_SOURCE_DIR) / "fuzz" / "corpus" / GetParam().corpus;
    std::vector<fs::path> seeds;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            seeds.push_back(entry.path());
    // The order of a directory iterator is unspecified. Sorting makes each run replay the seeds in
    // the same order.
    std::sort(seeds.begin(), seeds.end());
    // A target whose folder holds no seeds would otherwise pass without testing anything.
    ASSERT_FALSE(seeds.empty()) << dir;
    for (const fs::path& seed : seeds) {
        const std::string bytes = readFile(seed.string());
        // An EXPECT, so one failing seed is named and the rest still run.
        EXPECT_EQ(GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0) << seed;
    }
}

// A game's readers of stored or shipped data, as its descriptor names them, each have a target here
// and so run in the suite and in the fuzz preset.
TEST(CorpusReplay, EveryGamesReadersHaveATargetAndSeeds) {
    ASSERT_GE(app::games().size(), 5u) << "the build's game list is empty";
    for (const app::GameDescriptor* game : app::games()) {
        EXPECT_FALSE(game->fuzzCorpora.empty()) << game->id;
        for (const std::string& corpus : game->fuzzCorpora) {
            const bool targeted = std::any_of(std::begin(kTargets), std::end(kTargets),
                                              [&](const Target& t) { return corpus == t.corpus; });
            EXPECT_TRUE(targeted) << game->id << ": no target replays fuzz/corpus/" << corpus;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(kTargets),
                         [](const auto& test) { return std::string(test.param.corpus); });

}  // namespace
