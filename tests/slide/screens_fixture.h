#pragma once
// The launched app with the sliding puzzle's screens opened directly, and a bot that solves the
// board on screen with real swipes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "slide/board.h"
#include "slide/hr_game_layer.h"
#include "slide/hr_game_scene.h"
#include "slide/hr_grid_item.h"
#include "slide/hr_level.h"
#include "slide/records.h"
#include "slide/solver.h"
#include "slide/touch.h"
#include "tests/support/app_fixture.h"

namespace slide {
// Boards in failure messages, top row first.
inline void PrintTo(const Board& board, std::ostream* os) {
    for (int r = board.size() - 1; r >= 0; --r) {
        *os << (r == board.size() - 1 ? "[" : " ");
        for (int c = 0; c < board.size(); ++c) *os << " " << board.getNum(c, r);
        *os << (r == 0 ? " ]" : " /");
    }
}
}  // namespace slide

namespace slide_screens {

class ScreensTest : public testing_support::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        slide::HRGameScene::clear();
        launch();
    }
    void TearDown() override {
        slide::HRGameScene::clear();
        AppTest::TearDown();
    }

    engine::Scene* scene() { return engine::Stage::instance().getRunningScene(); }
    // The running scene's name, or that of its first child (the screen layer it holds).
    std::string sceneName() {
        engine::Scene* s = scene();
        if (!s) return "";
        if (!s->getName().empty() || s->getChildren().empty()) return s->getName();
        return s->getChildren().front()->getName();
    }
    void show(engine::Ptr<engine::Scene> next) {
        engine::Stage::instance().replaceScene(next);
        driver->advanceFrames(1);
    }
    void openMap(int n, int unlocked) {
        store().setInt(slide::kWhichGameKey, n);
        store().setInt(slide::maxLevelKey(n), unlocked);
        show(slide::HRLevel::createScene());
    }
    void openLevel(int n, int level) {
        store().setInt(slide::kWhichGameKey, n);
        store().setInt(slide::kPresentLevelKey, level);
        slide::HRGameScene::clear();  // as every way into a puzzle does
        show(slide::HRGameScene::createScene());
    }
    // The named node; when it is missing, a failure and a stand-in so the test goes on.
    engine::Node* must(const std::string& name) {
        if (engine::Node* node = find(name)) return node;
        ADD_FAILURE() << "no node " << name;
        return standIn_;
    }
    std::string text(const std::string& name) {
        engine::Node* node = find(name);
        return node ? node->describeText() : "<no " + name + ">";
    }
    // The board as the cells show it.
    static slide::Board shownBoard() {
        const slide::HRGameLayer* layer = slide::HrGameLayer;
        if (!layer || !layer->hasBoard()) {
            ADD_FAILURE() << "no board on screen";
            return slide::Board(1);
        }
        slide::Board board(layer->board().size());
        for (int c = 0; c < board.size(); ++c)
            for (int r = 0; r < board.size(); ++r) board.setNum(c, r, layer->item(c, r)->getNum());
        return board;
    }

    // Solves the shown board move by move, one swipe each, in scene coordinates.
    void solveOnScreen() {
        ASSERT_NE(slide::HrGameLayer, nullptr);
        ASSERT_EQ(slide::HrGameLayer->getPosition(), slide::kLayerOffset);
        auto moves = slide::solve(shownBoard());
        ASSERT_TRUE(moves.has_value());
        const float width = slide::boardWidth(engine::Stage::instance().getVisibleSize().width);
        for (slide::Move move : *moves) {
            slide::Board before = shownBoard();
            slide::Swipe swipe = slide::swipeFor(before, move, width);
            ASSERT_TRUE(driver->swipe(swipe.begin, swipe.end));
            slide::Board expected = before;
            slide::applyMove(expected, move);
            ASSERT_EQ(shownBoard(), expected) << "the cells follow the model";
        }
        ASSERT_TRUE(slide::HrGameLayer->hadOver());
    }

  private:
    engine::Ptr<engine::Node> standIn_ = engine::Node::create();
};

}  // namespace slide_screens
