// The scripted tour of the app: the hall and every game screen that exists. Run as it is (the
// sanitizer build checks it for leaks), and again on asset trees with one layout file damaged, or
// the pictures of one folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/robustness/tour.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

robustness::TourResult tourOn(const std::string& assetRoot) {
    TempDir data;
    robustness::HeadlessApp app(assetRoot, data.path());
    EXPECT_TRUE(app.launch()) << "the hall is not the running scene after the launch";
    return robustness::runTour(app.driver());
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

TEST(Tour, VisitsEveryScreenAndReturnsToTheHall) {
    robustness::TourResult tour = tourOn(BRISKO_ASSET_ROOT);
    EXPECT_TRUE(tour.problems.empty()) << joined(tour.problems);
    EXPECT_TRUE(tour.endedInHall);
    // Every step found its node, so every dialog and result the steps lead through was shown.
    EXPECT_TRUE(tour.missed.empty()) << joined(tour.missed);
    // The top nodes of the screens of every game the tour reaches.
    EXPECT_THAT(tour.entered,
                testing::IsSupersetOf({"layer", "colorLayer", "StarGameLayer", "StarLevel", "StarLevelGame",
                                       "HallSceneHrd", "level_container", "HRGameScene",
                                       "CFlowSelectSectionLayer", "FlowSelectLevelLayer", "CFlowGameLayer"}));
    RecordProperty("screens", joined(tour.entered));
}

bool isLayout(const fs::path& file) {
    std::string ext = file.extension().string();
    return ext == ".json" || ext == ".ExportJson" || ext == ".csb";
}

TEST(Tour, EndsWithAnyOneLayoutDeletedOrTruncated) {
    TempDir copy;
    const fs::path root = fs::path(copy.path()) / "assets";
    fs::copy(BRISKO_ASSET_ROOT, root, fs::copy_options::recursive);
    std::vector<fs::path> layouts;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && isLayout(entry.path()) &&
            entry.path().string().find("CMakeFiles") == std::string::npos)
            layouts.push_back(entry.path());
    ASSERT_FALSE(layouts.empty()) << "no layout files in " << BRISKO_ASSET_ROOT;

    enum class Damage { deleted, truncated };
    for (const fs::path& layout : layouts) {
        const std::string original = readFile(layout.string());
        for (Damage damage : {Damage::deleted, Damage::truncated}) {
            SCOPED_TRACE(fs::relative(layout, root).string() +
                         (damage == Damage::deleted ? " deleted" : " truncated"));
            if (damage == Damage::deleted) {
                fs::remove(layout);
            } else {
                std::ofstream(layout, std::ios::binary | std::ios::trunc)
                    << original.substr(0, original.size() / 2);
            }
            robustness::TourResult tour = tourOn(root.string());
            EXPECT_TRUE(tour.endedInHall) << joined(tour.problems);
            std::ofstream(layout, std::ios::binary | std::ios::trunc) << original;
        }
    }
}

// Every picture of one folder at a time, deleted or cut to half its bytes: the screens that show
// them lose their looks, not their way back to the hall. A folder holds one screen's pictures, so
// this reaches every picture of the tour without a tour per file.
TEST(Tour, EndsWithThePicturesOfAnyOneFolderDeletedOrTruncated) {
    TempDir copy;
    const fs::path root = fs::path(copy.path()) / "assets";
    fs::copy(BRISKO_ASSET_ROOT, root, fs::copy_options::recursive);
    std::map<fs::path, std::vector<fs::path>> folders;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg"))
            folders[entry.path().parent_path()].push_back(entry.path());
    }
    ASSERT_GT(folders.size(), 10u) << "too few picture folders in " << BRISKO_ASSET_ROOT;

    enum class Damage { deleted, truncated };
    for (const auto& [folder, pictures] : folders) {
        std::vector<std::string> originals;
        for (const fs::path& p : pictures) originals.push_back(readFile(p.string()));
        for (Damage damage : {Damage::deleted, Damage::truncated}) {
            SCOPED_TRACE(fs::relative(folder, root).string() +
                         (damage == Damage::deleted ? " deleted" : " truncated"));
            for (size_t i = 0; i < pictures.size(); ++i) {
                if (damage == Damage::deleted) {
                    fs::remove(pictures[i]);
                } else {
                    std::ofstream(pictures[i], std::ios::binary | std::ios::trunc)
                        << originals[i].substr(0, originals[i].size() / 2);
                }
            }
            robustness::TourResult tour = tourOn(root.string());
            EXPECT_TRUE(tour.endedInHall) << joined(tour.problems);
            for (size_t i = 0; i < pictures.size(); ++i)
                std::ofstream(pictures[i], std::ios::binary | std::ios::trunc) << originals[i];
        }
    }
}

}  // namespace
