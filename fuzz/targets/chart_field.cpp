#include <cstring>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/node/scene.h"
#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "fuzz/targets/targets.h"
#include "tiles/block.h"
#include "tiles/field_plan.h"
#include "tiles/game_layer.h"

namespace fuzz {
namespace {

// Charts up to this many rows are also played for a few frames when byte 0 asks for it; the others
// are only laid out, which keeps most inputs fast.
constexpr int kPlayedRows = 48;
constexpr uint8_t kPlayFlag = 0x80;
constexpr size_t kMaxTouches = 16;
constexpr size_t kEntryBytes = 5;  // flags, then the row count as 4 bytes, least significant first

struct Input {
    int song = 1;
    bool play = false;
    tiles::MusicInfo chart;
    std::vector<engine::Vec2> touches;
};

Input readInput(const uint8_t* data, size_t size) {
    Input in;
    if (size == 0) return in;
    // Byte 0 does two jobs: its remainder picks a song from 1 to kSongCount, and its top bit asks
    // for play.
    in.song = data[0] % tiles::kSongCount + 1;
    in.play = (data[0] & kPlayFlag) != 0;
    in.chart.speed = tiles::kSongSpeeds[static_cast<size_t>(in.song - 1)];
    size_t at = 1;
    for (; at + kEntryBytes <= size; at += kEntryBytes) {
        uint32_t bits = 0;
        // Goes from the highest byte down, so 03 00 00 00 reads as 3. The copy into a signed
        // number keeps the bit pattern: FF FF FF FF becomes -1, so negative and huge counts reach
        // the planner too.
        for (int b = 3; b >= 0; --b) bits = bits << 8 | data[at + 1 + static_cast<size_t>(b)];
        int32_t number;
        std::memcpy(&number, &bits, sizeof number);
        in.chart.isLong.push_back((data[at] & 1) != 0);
        in.chart.number.push_back(number);
        if (data[at] & 0x80) break;  // the rest are touches
    }
    // After the break, at still points at the last entry, so this steps over it to the touches. If
    // no entry carried the end flag, the step passes the end of the data and there are no touches.
    // Each pair of bytes gives x from 0 to 536 and y from 0 to 960.
    for (at += kEntryBytes; at + 2 <= size && in.touches.size() < kMaxTouches; at += 2)
        in.touches.push_back(
            {static_cast<float>(data[at] % 135) * 4, static_cast<float>(data[at + 1]) * 960 / 255});
    return in;
}

// The rules of the plan: one tile per ordinary row and per long entry of at least one row, rows back
// to back from the first chart row, each in a lane other than the one before it.
void checkPlan(const tiles::MusicInfo& chart, const tiles::FieldPlan& plan) {
    int row = tiles::kFirstChartRow, lane = tiles::kBeginLane;
    size_t tile = 0;
    for (size_t n = 0; n < chart.number.size(); ++n) {
        if (chart.number[n] == 0) continue;  // an entry of no rows lays out nothing
        int count = chart.isLong[n] ? 1 : chart.number[n];
        for (int k = 0; k < count; ++k, ++tile) {
            check(tile < plan.tiles.size(), "a tile for every row");
            const tiles::PlannedTile& t = plan.tiles[tile];
            check(t.row == row, "rows back to back");
            check(t.lane >= 0 && t.lane < 4 && t.lane != lane, "a new lane each time");
            check(t.isLong == chart.isLong[n], "the entry's kind");
            row += t.rows;
            lane = t.lane;
        }
    }
    check(tile == plan.tiles.size(), "no tile beyond the chart");
    check(plan.endRow == row && row <= tiles::kFirstChartRow + tiles::kMaxChartRows, "the chart's length");
}

void playFewFrames(const Input& in, size_t plannedTiles) {
    auto& stage = engine::Stage::instance();
    stage.reset();
    stage.setTouchSettleSeconds(0);  // the touches are for the field, not for a new screen's wait
    auto scene = tiles::GameLayer::createScene(in.song, in.chart);
    check(scene != nullptr, "a playable chart starts");
    stage.runWithScene(scene);
    auto* layer = dynamic_cast<tiles::GameLayer*>(scene->getChildren().at(0).get());
    check(layer != nullptr, "the play layer");
    check(tiles::Block::vecBlock.size() == 1 + 4 * plannedTiles, "four tiles a row after the start bar");
    layer->startBtnCallBack(layer->getBeginTile(), engine::TouchPhase::Ended);
    for (int frame = 0; frame < 4; ++frame) stage.step(1.f / 60);
    for (engine::Vec2 p : in.touches) {
        stage.touchBegan(p);
        stage.step(1.f / 60);
        stage.touchEnded(p);
        stage.step(1.f / 60);
    }
    check(layer->getScore() >= 0 && layer->getStars() >= 0 && layer->getStars() <= 3,
          "score and stars in range");
    engine::DrawList list;
    stage.buildDrawList(list);
    stage.reset();
    check(tiles::Block::vecBlock.empty(), "leaving the run forgets its tiles");
}

// The chart checked and laid out; whether it can be played.
bool planChecked(const Input& in, tiles::FieldPlan& plan, size_t size) {
    unsigned long state = size;
    plan = tiles::planField(in.chart, [&state] {
        state = state * 1103515245 + 12345;
        return static_cast<long>(state >> 16 & 0x7fffffff);
    });
    if (tiles::checkChart(in.chart) != tiles::ChartCheck::Playable) {
        check(plan.tiles.empty(), "nothing laid out for a chart that cannot be played");
        return false;
    }
    checkPlan(in.chart, plan);
    return true;
}

}  // namespace

int fuzzChartField(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    tiles::FieldPlan plan;
    planChecked(readInput(data, size), plan, size);
    return 0;
}

int fuzzChartPlay(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    static const bool ready = [] {
        return engine::SettingsStore::instance().open(":memory:");  // the run writes the song it plays
    }();
    check(ready, "a settings store");
    if (auto* recorder = engine::recordingAudio()) recorder->clear();

    Input in = readInput(data, size);
    tiles::FieldPlan plan;
    if (!planChecked(in, plan, size)) {
        check(tiles::GameLayer::createLayer(in.song, in.chart) == nullptr,
              "no run for a chart that cannot be played");
        check(tiles::Block::vecBlock.empty(), "and no tiles");
        return 0;
    }
    if (in.play && plan.endRow - tiles::kFirstChartRow <= kPlayedRows) playFewFrames(in, plan.tiles.size());
    return 0;
}

}  // namespace fuzz
