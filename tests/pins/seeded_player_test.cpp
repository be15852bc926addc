// Each game played from the hall for a fixed number of frames by a seeded player (the music tiles
// game by its bot), and the state it ends in pinned: a change of what a game does moves its pin.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "tests/pins/state_digest.h"
#include "tests/support/app_fixture.h"
#include "tests/support/tiles_bot.h"
#include "tiles/game_layer.h"

namespace {

// The pins. Re-pin on purpose: a failing run prints the line to paste here.
const std::map<std::string, std::string> kPlayerPins = {
    {"tiles", "90f8ba370ac0f3dd"},   // the bot on the centred song
    {"star", "db2e90af4dd982a1"},    // taps on an endless board
    {"blocks", "8f01e01340df6c28"},  // the controls of a classic game
    {"dots", "6ed6e7a6453475ad"},    // strokes on level 1 of the 9 x 9 grid
    {"slide", "ac2f0dc95efc42af"},   // swipes on level 1 of the 10 x 10 map
};

constexpr unsigned kFrames = 1800;  // thirty seconds from the hall

class SeededPlayer : public testing_support::AppTest {
  protected:
    unsigned framesSinceHall() const { return engine::Stage::instance().frameCount() - hallFrame_; }
    void startInHall() {
        launch();
        hallFrame_ = engine::Stage::instance().frameCount();
    }
    // Taps each node of the way in, two seconds apart (screens fade in), and checks that the game's
    // play screen, which holds `arrived`, is up.
    void enter(const std::vector<std::string>& wayIn, const std::string& arrived) {
        for (const auto& name : wayIn) {
            ASSERT_TRUE(driver->tap(name)) << name;
            driver->advanceFrames(120);
        }
        ASSERT_TRUE(driver->find(arrived)) << "the way in ends on the play screen";
    }
    int draw(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }
    engine::Vec2 pointIn(const engine::Rect& r) {
        return {r.minX() + static_cast<float>(draw(static_cast<int>(r.size.width))),
                r.minY() + static_cast<float>(draw(static_cast<int>(r.size.height)))};
    }
    engine::Rect rectOr(const std::string& name, engine::Rect fallback) {
        engine::Rect r;
        return driver->rectOf(name, r) && r.size.width >= 1 && r.size.height >= 1 ? r : fallback;
    }
    // One move of the game's player, then a pause of a sixth of a second to two thirds.
    void playUntilTheEnd(const std::function<void()>& move) {
        while (framesSinceHall() < kFrames) {
            move();
            int pause = 10 + draw(30);
            while (pause-- > 0 && framesSinceHall() < kFrames) driver->advanceFrames(1);
        }
    }
    std::string digest() const {
        return pins::stateDigest(driver->dumpTree(), engine::Driver::dumpSettings());
    }

    std::minstd_rand random_{20260307};  // the player's own draws, fixed by the standard
    unsigned hallFrame_ = 0;
};

tiles::GameLayer* findPlayLayer(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* layer = dynamic_cast<tiles::GameLayer*>(node)) return layer;
    for (auto& child : node->getChildren())
        if (auto* layer = findPlayLayer(child.get())) return layer;
    return nullptr;
}

void expectPinned(const std::string& game, const std::string& now) {
    EXPECT_EQ(now, kPlayerPins.at(game)) << pins::movedPin("kPlayerPins", game, kPlayerPins.at(game), now);
}

TEST_F(SeededPlayer, MusicTilesBot) {
    startInHall();
    ASSERT_NO_FATAL_FAILURE(enter({"Button_game_1", "Button_start"}, "beginTile"));
    ASSERT_TRUE(driver->tap("beginTile"));
    testing_support::TilesBot bot(*driver,
                                  [] { return findPlayLayer(engine::Stage::instance().getRunningScene()); });
    while (framesSinceHall() < kFrames) {
        bot.frame();
        driver->advanceFrames(1);
    }
    expectPinned("tiles", digest());
}

TEST_F(SeededPlayer, StarPoppingTaps) {
    startInHall();
    ASSERT_NO_FATAL_FAILURE(enter({"Button_game_2", "star_start"}, "star_back"));
    playUntilTheEnd([&] { driver->tap(pointIn({0, 0, 540, 560})); });
    expectPinned("star", digest());
}

TEST_F(SeededPlayer, FallingBlocksControls) {
    startInHall();
    ASSERT_NO_FATAL_FAILURE(enter({"Button_game_3", "jingdian"}, "stop"));
    const char* controls[] = {"left", "right", "rotate", "down", "left", "right"};
    playUntilTheEnd([&] {
        if (!driver->tap(controls[draw(6)])) driver->tap(pointIn({0, 0, 540, 960}));
    });
    expectPinned("blocks", digest());
}

TEST_F(SeededPlayer, ConnectDotsStrokes) {
    startInHall();
    ASSERT_NO_FATAL_FAILURE(enter({"Button_game_4", "flow_size_4", "flow_level_1"}, "flow_pause"));
    playUntilTheEnd([&] {
        engine::Rect grid = rectOr("flow_grid", {54, 264, 432, 432});
        float cell = grid.size.width / 9;
        int col = draw(9), row = draw(9);
        std::vector<engine::Vec2> points;
        auto centre = [&] {
            return engine::Vec2{grid.minX() + (static_cast<float>(col) + 0.5f) * cell,
                                grid.minY() + (static_cast<float>(row) + 0.5f) * cell};
        };
        points.push_back(centre());
        points.push_back(centre());
        for (int steps = 1 + draw(5); steps > 0; --steps) {
            int way = draw(4);
            col = std::clamp(col + (way == 0) - (way == 1), 0, 8);
            row = std::clamp(row + (way == 2) - (way == 3), 0, 8);
            points.push_back(centre());
        }
        driver->drag(points);
    });
    expectPinned("dots", digest());
}

TEST_F(SeededPlayer, SlidingPuzzleSwipes) {
    startInHall();
    ASSERT_NO_FATAL_FAILURE(enter({"Button_game_5", "Button_10", "level_1"}, "hr_board"));
    playUntilTheEnd([&] {
        engine::Rect board = rectOr("hr_board", {25, 220, 490, 490});
        engine::Vec2 from = pointIn(board);
        const engine::Vec2 ways[] = {{150, 0}, {-150, 0}, {0, 150}, {0, -150}};
        driver->swipe(from, from + ways[draw(4)], 0.1);
    });
    expectPinned("slide", digest());
}

}  // namespace
