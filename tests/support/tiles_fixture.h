#pragma once
// A headless app with a tile play layer on the stage: charts written in the test, tiles found by row,
// points converted from the block layer to the window.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "tests/support/app_fixture.h"
#include "tiles/block.h"
#include "tiles/game_layer.h"

namespace testing_support {

class TilesTest : public AppTest {
  protected:
    void TearDown() override {
        layer = nullptr;
        AppTest::TearDown();
    }

    // A chart from (isLong, number) entries.
    static tiles::MusicInfo chart(std::initializer_list<std::pair<bool, int>> entries,
                                  float secondsPerRow = 0.2984496f) {
        tiles::MusicInfo info;
        for (auto [isLong, number] : entries) {
            info.isLong.push_back(isLong);
            info.number.push_back(number);
        }
        info.speed = secondsPerRow;
        return info;
    }

    // Puts a play layer for the chart on the stage.
    tiles::GameLayer* play(const tiles::MusicInfo& info, int song = 1) {
        auto scene = engine::Scene::create();
        layer = tiles::GameLayer::createLayer(song, info);
        if (!layer) return nullptr;
        scene->addChild(layer);
        engine::Stage::instance().replaceScene(scene);
        engine::Stage::instance().step(0);
        return layer.get();
    }

    // The black (not yet tapped) tile whose first row is `row`, or null.
    tiles::Block* blackAt(int row) const {
        for (tiles::Block* t : tiles::Block::vecBlock) {
            int tileRow = static_cast<int>(t->getPositionY() / tiles::kRowHeight);
            if (tileRow == row && tiles::GameLayer::isSameColor(t->getColor(), tiles::kBlack)) return t;
        }
        return nullptr;
    }
    // The listed tile of `lane` whose first row is `row`, or null.
    tiles::Block* tileAt(int row, int lane) const {
        for (tiles::Block* t : tiles::Block::vecBlock) {
            if (static_cast<int>(t->getPositionY() / tiles::kRowHeight) == row &&
                static_cast<int>(t->getPositionX() / tiles::kLaneWidth) == lane &&
                t->getContentSize().height >= tiles::kRowHeight)
                return t;
        }
        return nullptr;
    }
    static int laneOf(const tiles::Block* t) {
        return static_cast<int>(t->getPositionX() / tiles::kLaneWidth);
    }

    // A block-layer point in window coordinates.
    engine::Vec2 window(engine::Vec2 inBlockLayer) const {
        return layer->getBlockLayer()->convertToWorldSpace(inBlockLayer);
    }
    // Window point of a tile's judging cell, offset from the cell's bottom-left corner.
    engine::Vec2 onTile(const tiles::Block* t, engine::Vec2 offset) const {
        return window(t->getPosition() + offset);
    }

    void startSong() { ASSERT_TRUE(driver->tap("beginTile")) << "begin tile"; }
    // The field takes touches.
    bool listening() const { return layer->getTouchListener()->isEnabled(); }

    // Texts the countdown put at the window centre, in the order they appeared.
    std::vector<std::string> countdownTexts() const {
        std::vector<std::string> out;
        for (auto& child : layer->getChildren())
            if (child->hasText() && child->getPosition() == engine::Vec2(270, 480))
                out.push_back(child->describeText());
        return out;
    }
    // The overlay the layer shows at a z-order (30: revive offer or result; 40: exit dialog), or null.
    engine::Node* overlayAt(int z) const {
        for (auto& child : layer->getChildren())
            if (child->getLocalZOrder() == z) return child.get();
        return nullptr;
    }

    engine::Ptr<tiles::GameLayer> layer;
};

}  // namespace testing_support
