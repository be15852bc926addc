// The shared headless set-up leaves nothing of an earlier run behind: no game's globals, no engine
// pause or time scale.

#include <gtest/gtest.h>

#include "app/pause_flag.h"
#include "engine/stage/stage.h"
#include "slide/hr_game_scene.h"
#include "tests/support/headless_app.h"
#include "tests/support/temp_dir.h"
#include "tiles/block.h"
#include "tiles/select_qu_scene.h"

namespace {

TEST(HeadlessApp, StartingAgainResetsEveryGamesGlobalsAndTheEngineClock) {
    TempDir data;
    testing_support::startHeadless(BRISKO_ASSET_ROOT, data.path());
    // What a run may leave: a paused tile run, a drag time, a listed tile, a held puzzle scene, a
    // paused and sped-up engine.
    app::IsPause = true;
    tiles::LastTime = 1234;
    auto tile = tiles::Block::create({10, 10}, "", 0, {0, 0, 0}, false, false);
    engine::Ptr<slide::HRGameScene> holder(slide::HRGameScene::getInstance());
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->referenceCount(), 2);
    engine::Stage::instance().pause();
    engine::Stage::instance().setTimeScale(3);

    testing_support::startHeadless(BRISKO_ASSET_ROOT, data.path());
    EXPECT_FALSE(app::IsPause);
    EXPECT_EQ(tiles::LastTime, 0);
    EXPECT_TRUE(tiles::Block::vecBlock.empty());
    EXPECT_EQ(holder->referenceCount(), 1) << "the held puzzle scene is let go";
    EXPECT_FALSE(engine::Stage::instance().isPaused());
    EXPECT_EQ(engine::Stage::instance().getTimeScale(), 1);
    testing_support::stopHeadless();
}

}  // namespace
