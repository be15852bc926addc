#pragma once
// The launched app with the connect dots screens opened directly, and strokes drawn through cells
// with real drags.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dots/cflow_game_layer.h"
#include "dots/cflow_management.h"
#include "dots/level_data.h"
#include "engine/node/char_map_label.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "tests/support/app_fixture.h"

namespace dots_screens {

class DotsScreensTest : public testing_support::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        dots::resetLevelGlobals();
        launch();
    }
    void TearDown() override {
        AppTest::TearDown();
        dots::resetLevelGlobals();
    }

    // The running scene's screen layer name.
    std::string screenName() {
        engine::Scene* s = engine::Stage::instance().getRunningScene();
        if (!s || s->getChildren().empty()) return "";
        return s->getChildren().front()->getName();
    }
    void show(engine::Ptr<engine::Scene> next) {
        engine::Stage::instance().replaceScene(next);
        driver->advanceFrames(1);
    }
    // Seeds the levels and opens a level of a size (0 = 5 x 5 ... 4 = 9 x 9).
    dots::CFlowGameLayer* openLevel(int size, int level) {
        dots::CMydata().isHaveSaveFile();
        dots::whichGame = size;
        dots::persentLevel = level;
        dots::changeIndex(size, level);
        show(dots::CFlowGameLayer::createScene());
        return layer();
    }
    static dots::CFlowGameLayer* layer() { return runningLayer<dots::CFlowGameLayer>(); }
    // The layer's cell centres of a list of cells.
    static std::vector<engine::Vec2> pointsOf(const std::vector<int>& cells) {
        std::vector<engine::Vec2> points;
        for (int cell : cells) points.push_back(layer()->cellCenter(cell));
        return points;
    }
    // A stroke from the first cell through the others: pressed on the first, moved onto it again (so a
    // dot gets its square), then through every further cell, released on the last.
    void stroke(const std::vector<int>& cells) {
        ASSERT_NE(layer(), nullptr);
        std::vector<int> path{cells.front()};
        path.insert(path.end(), cells.begin(), cells.end());
        ASSERT_TRUE(driver->drag(pointsOf(path)));
        driver->advanceFrames(1);
    }
    // A level of n x n whose pairs are the two ends of each row, stored as a level's pair string.
    static std::string rowsLevel(int n) {
        std::string text;
        for (int r = 0; r < n; ++r)
            text += (r ? ";" : "") + std::to_string(r * n) + "," + std::to_string(r * n + n - 1);
        return text;
    }
    void storeRowsLevel(int size, int level) {
        dots::CMydata().isHaveSaveFile();
        dots::changeIndex(size, level);
        store().setString(dots::levelKey(dots::kindIndex, dots::sectionIndex), rowsLevel(size + 5));
    }
    // Fills the open rows level row by row.
    void solveRows() {
        ASSERT_NE(layer(), nullptr);
        const int n = layer()->gridSize();
        for (int r = 0; r < n; ++r) {
            std::vector<int> row;
            for (int c = 0; c < n; ++c) row.push_back(r * n + c);
            ASSERT_NO_FATAL_FAILURE(stroke(row));
        }
    }
    // The text of a label or text node, or "(none)".
    std::string labelText(const std::string& name) {
        engine::Node* node = find(name);
        return node ? node->describeText() : "(none)";
    }
    // The text of a digit label, or "(none)".
    std::string digits(const std::string& name) {
        auto* label = dynamic_cast<engine::CharMapLabel*>(find(name));
        return label ? label->getString() : "(none)";
    }
    // How often an effect was played.
    int played(const std::string& effect) {
        int n = 0;
        for (const auto& call : audio().calls) n += call.op == "playEffect" && call.path == effect;
        return n;
    }
    // Past a 1.5 s fade through white.
    void pastFade() { run(1.6); }
};

}  // namespace dots_screens
