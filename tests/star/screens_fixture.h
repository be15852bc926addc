#pragma once
// The launched app with the star screens opened directly: an endless game restored from a saved
// board written into the settings store, a fixed level, the map; taps on board cells; the bot moves.

#include <gtest/gtest.h>

#include <string>

#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "star/board.h"
#include "star/globals.h"
#include "star/save.h"
#include "star/star_game_layer.h"
#include "star/star_hall_scene.h"
#include "star/star_level.h"
#include "star/star_level_game.h"
#include "tests/star/level_solver.h"
#include "tests/star/star_fixtures.h"
#include "tests/support/app_fixture.h"
#include "tests/support/test_host.h"

namespace star_test {

class StarScreens : public testing_support::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        launch();
        testing_support::takeHostAdCalls();
    }

    // Every prop count, as the star hall's first visit sets them.
    void giveProps(int count) {
        for (const char* key : {"boom_property", "one_exch_property", "all_exch_property"})
            store().setInt(key, count);
        store().setBool("is_new_player", true);  // the first visit is over: the star hall leaves them
        store().flush();
    }
    void show(engine::Ptr<engine::Scene> next) {
        engine::Stage::instance().replaceScene(next);
        driver->advanceFrames(1);
    }
    // A saved endless game of this board, level and score, which the star hall's continue restores.
    void saveEndless(const star::Board& board, int level, int grade) {
        star::writeBoard(board, [this](const std::string& key, int value) { store().setInt(key, value); });
        store().setInt("level", level);
        store().setInt("grade", grade);
        store().setBool(star::kArchiveKey, true);
        store().flush();
    }
    void openEndless(const Picture& board, int level, int grade) {
        openEndless(boardOf(board), level, grade);
    }
    void openEndless(const star::Board& board, int level, int grade) {
        saveEndless(board, level, grade);
        show(star::StarGameLayer::createScene(star::StarGameLayer::Entry::Continue));
    }
    void openLevel(int level) {
        store().setInt(star::kPresentLevelKey, level);
        show(star::StarLevelGame::createScene());
    }
    void openMap(int unlocked) {
        store().setInt(star::kMaxLevelKey, unlocked);
        show(star::StarLevel::createScene());
    }

    star::StarGameLayer* endless() { return runningLayer<star::StarGameLayer>(); }
    star::StarLevelGame* levelGame() { return runningLayer<star::StarLevelGame>(); }
    std::string screen() {
        auto* scene = engine::Stage::instance().getRunningScene();
        if (!scene) return "";
        if (!scene->getName().empty() || scene->getChildren().empty()) return scene->getName();
        return scene->getChildren().front()->getName();
    }

    // The centre of a board cell on the screen.
    static engine::Vec2 cellPoint(star::Cell cell) {
        return {54.0f * cell.column + 27, 54.0f * cell.row + 132};
    }
    void tapCell(star::Cell cell) { ASSERT_TRUE(driver->tap(cellPoint(cell)).ok); }
    // A press on the node that slides away by `by` before the finger lifts: no click.
    void pressAndSlideOff(const std::string& name, engine::Vec2 by) {
        engine::Node* node = find(name);
        ASSERT_NE(node, nullptr) << name;
        const engine::Size size = node->getContentSize();
        const engine::Vec2 on = node->convertToWorldSpace({size.width / 2, size.height / 2});
        ASSERT_TRUE(driver->press(on).ok);
        ASSERT_TRUE(driver->move(on + by).ok);
        ASSERT_TRUE(driver->release(on + by).ok);
    }
    // The visible node's text (labels and digit strips), or "<no NAME>".
    std::string textOf(const std::string& name) {
        engine::Node* node = find(name);
        return node ? node->describeText() : "<no " + name + ">";
    }
    bool shown(const std::string& name) {
        engine::Node* node = find(name);
        return node && node->isShown();
    }
};

}  // namespace star_test
