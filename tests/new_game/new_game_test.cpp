// A sixth game added as a new game is: the template folder, one build line and a button in the hall's
// layout. The hall opens it by its slot and the back key comes home.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/automation/driver.h"
#include "engine/files/files.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "shell/app_delegate.h"
#include "shell/game_list.h"
#include "tests/support/temp_dir.h"

namespace {

// The built hall layout with one more game button, a copy of the fifth moved below it.
std::string hallLayoutWithSixthButton() {
    std::ifstream in(std::string(BRISKO_ASSET_ROOT) + "/picture/HallScene.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json layout = nlohmann::json::parse(text.str(), nullptr, false);
    if (layout.is_discarded()) return "";
    auto& children = layout["root"]["children"];
    for (const auto& child : children) {
        if (child.value("name", "") != "Button_game_5") continue;
        nlohmann::json sixth = child;
        sixth["name"] = "Button_game_6";
        sixth["tag"] = 6;
        sixth["y"] = child.value("y", 0) - 120;
        children.push_back(sixth);
        return layout.dump();
    }
    return "";
}

class NewGame : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(data_.path().empty());
        const std::string layout = hallLayoutWithSixthButton();
        ASSERT_FALSE(layout.empty()) << "no fifth game button in the built hall layout";
        overlay_.write("picture/HallScene.json", layout);
        engine::Stage::instance().reset();
        auto& files = engine::Files::instance();
        files.reset();
        files.setAssetRoot(BRISKO_ASSET_ROOT);
        files.setWritablePath(data_.path());
        files.setSearchPaths({overlay_.path(), ""});  // the edited layout first, then the tree
        engine::SettingsStore::instance().open(data_ / "settings.db");
        app::resetGameGlobals();
    }
    void TearDown() override {
        engine::Stage::instance().reset();
        app::resetGameGlobals();
        engine::SettingsStore::instance().close();
        engine::Files::instance().reset();
    }
    TempDir data_, overlay_;
    engine::Driver driver_;
};

TEST_F(NewGame, TheHallOpensTheTemplateGameByItsSlotAndBackComesHome) {
    ASSERT_EQ(app::games().size(), 6u);
    const app::GameDescriptor* added = app::gameInSlot(6);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->id, "minigame");

    app::BriskoApp application;
    ASSERT_TRUE(application.onLaunch());
    engine::Stage::instance().step(0);
    ASSERT_TRUE(driver_.waitUntil([&] { return driver_.find("HallLayer") != nullptr; }, 2));
    driver_.advance(1);
    ASSERT_TRUE(driver_.tap("Button_game_6"));
    ASSERT_TRUE(driver_.waitUntil([&] { return driver_.find("MinigameLayer") != nullptr; }, 3));
    driver_.advance(1);
    driver_.back();
    EXPECT_TRUE(driver_.waitUntil([&] { return driver_.find("HallLayer") != nullptr; }, 3));
}

}  // namespace
