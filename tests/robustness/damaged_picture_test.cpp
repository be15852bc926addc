// A shipped picture whose file is missing or cannot be read: the hall button drawn with it keeps its
// size and its touch, and one log line names the picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/geometry.h"
#include "tests/robustness/tour.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPicture = "picture/HallScene/game_1.png";

// Launches the app on the given assets with a fresh data folder and returns where the hall button
// stands. The checks are EXPECT because ASSERT can only be used in a function that returns void.
engine::Rect buttonRect(const std::string& assetRoot) {
    TempDir data;
    robustness::HeadlessApp app(assetRoot, data.path());
    EXPECT_TRUE(app.launch());
    engine::Rect r;
    EXPECT_TRUE(app.driver().rectOf("Button_game_1", r));
    return r;
}

TEST(DamagedPicture, HallButtonKeepsItsDeclaredSizeOpensItsGameAndIsNamedOnce) {
    const engine::Rect intact = buttonRect(BRISKO_ASSET_ROOT);
    // Without a real width here, the size comparison below could pass on an empty rectangle.
    ASSERT_GT(intact.size.width, 0);

    // The damage is done to a private copy, so the asset tree that other tests read stays as
    // built. Each case replaces what the one before it left there.
    TempDir copy;
    const fs::path root = fs::path(copy.path()) / "assets";
    fs::copy(BRISKO_ASSET_ROOT, root, fs::copy_options::recursive);
    struct Case {
        const char* what;
        std::string bytes;
        bool deleted = false;
    };
    std::string noise;
    // Unsigned arithmetic wraps, so these are the same 4096 bytes on every run and a failure can
    // be repeated.
    for (unsigned i = 0, x = 12345; i < 4096; ++i)
        noise += static_cast<char>((x = x * 1103515245 + 12345) >> 16);
    const Case cases[] = {{"random bytes", noise}, {"empty", ""}, {"deleted", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.deleted)
            fs::remove(root / kPicture);
        else
            std::ofstream(root / kPicture, std::ios::binary | std::ios::trunc) << c.bytes;
        TempDir data;
        robustness::HeadlessApp app(root.string(), data.path());
        ASSERT_TRUE(app.launch());
        engine::Driver& driver = app.driver();

        int naming = 0;
        // Adds one for each line that holds the path, so a second line naming the picture fails
        // the test just as silence does.
        for (const auto& line : app.logLines()) naming += line.find(kPicture) != std::string::npos;
        EXPECT_EQ(naming, 1);
        engine::Rect r;
        ASSERT_TRUE(driver.rectOf("Button_game_1", r));
        EXPECT_EQ(r.size, intact.size);
        EXPECT_EQ(r.origin, intact.origin);

        // A player's touch where the button stands opens the game.
        ASSERT_TRUE(driver.tap(engine::Vec2{r.midX(), r.midY()}));
        EXPECT_TRUE(driver.waitUntil([&] { return !robustness::inHall(driver); }, 2, "the game to open"));
    }
}

}  // namespace
