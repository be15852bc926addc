#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "fuzz/targets/targets.h"
#include "star/globals.h"
#include "star/save.h"
#include "star/star_game_layer.h"

namespace fuzz {
namespace {

constexpr int kCells = star::kBoardSize * star::kBoardSize;
constexpr size_t kMostTaps = 8;  // enough to clear, settle and end a level; more only slows the run

// The cells of a save as the input gives them: four bytes each, in key order; cells past the end of
// the input are missing. Bytes after the cells are taps, one cell each.
struct SavedCells {
    std::array<std::optional<int>, kCells> values;
    const uint8_t* taps = nullptr;
    size_t tapCount = 0;
};

SavedCells decode(const uint8_t* data, size_t size) {
    SavedCells in;
    for (int i = 0; i < kCells && static_cast<size_t>(i + 1) * 4 <= size; ++i) {
        int32_t v;
        std::memcpy(&v, data + 4 * i, 4);
        in.values[static_cast<size_t>(i)] = v;
    }
    if (size > static_cast<size_t>(kCells) * 4) in.taps = data + kCells * 4, in.tapCount = size - kCells * 4;
    return in;
}

// The cell a board key names ("row%d%d_col": column digit, then row digit).
int cellOf(const std::string& key) {
    return (key[3] - '0') * star::kBoardSize + (key[4] - '0');
}

// What a save must give: a board exactly when every cell is a colour or −1 and some star is left.
bool isBoard(const SavedCells& in) {
    bool star = false;
    for (const auto& v : in.values) {
        if (!v || *v < star::kNoStar || *v >= star::kColourCount) return false;
        star = star || *v != star::kNoStar;
    }
    return star;
}

void checkColours(const star::Board& board) {
    check(board.isSettled(), "a restored board is settled");
    for (int c = 0; c < star::kBoardSize; ++c)
        for (int r = 0; r < star::kBoardSize; ++r) {
            const int v = board.colour(c, r);
            check(v == star::kNoStar || (v >= 0 && v < star::kColourCount), "a restored cell holds a colour");
        }
}

// The sprites of the play layer stand on the cells of its board, in their colours.
void checkSprites(const star::StarGameLayer& layer) {
    for (int c = 0; c < star::kBoardSize; ++c)
        for (int r = 0; r < star::kBoardSize; ++r) {
            const star::Star* s = layer.starAt(c, r);
            const int v = layer.board().colour(c, r);
            check((s != nullptr) == (v != star::kNoStar), "a sprite on every star's cell and only there");
            check(!s || (s->getStarColor() == v && s->column() == c && s->row() == r),
                  "a sprite of its cell");
        }
}

}  // namespace

int fuzzStarSave(const uint8_t* data, size_t size) {
    const SavedCells in = decode(data, size);
    const std::optional<star::Board> board = star::readBoard(
        [&in](const std::string& key) { return in.values[static_cast<size_t>(cellOf(key))]; });
    check(board.has_value() == isBoard(in), "a save is a board exactly when every cell is sound");
    if (!board) return 0;
    checkColours(*board);

    // What the game saves again restores to the same board.
    std::array<std::optional<int>, kCells> saved;
    star::writeBoard(*board, [&saved](const std::string& key, int value) {
        saved[static_cast<size_t>(cellOf(key))] = value;
    });
    for (const auto& v : saved) check(v.has_value(), "a save writes every cell");
    check(star::readBoard(
              [&saved](const std::string& key) { return saved[static_cast<size_t>(cellOf(key))]; }) == board,
          "a saved board restores unchanged");

    // A save that already had the settled shape comes back cell for cell.
    star::Board raw;
    for (int i = 0; i < kCells; ++i) raw.set(i / star::kBoardSize, i % star::kBoardSize, *in.values[i]);
    if (raw.isSettled()) check(raw == *board, "a sound save restores exactly");
    return 0;
}

int fuzzStarSaveScreen(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const SavedCells in = decode(data, size);
    auto& store = engine::SettingsStore::instance();
    check(store.open(":memory:"), "a settings store");  // a fresh one: missing cells stay missing
    for (int i = 0; i < kCells; ++i)
        if (in.values[static_cast<size_t>(i)])
            store.setInt(star::boardKey(i / star::kBoardSize, i % star::kBoardSize), *in.values[i]);
    store.setInt("level", 7);
    store.setInt("grade", 300);
    store.setBool(star::kArchiveKey, true);
    store.flush();

    auto& stage = engine::Stage::instance();
    stage.reset();
    auto scene = star::StarGameLayer::createScene(star::StarGameLayer::Entry::Continue);
    stage.runWithScene(scene);
    stage.step(1.f / 60);
    auto* layer = dynamic_cast<star::StarGameLayer*>(scene->getChildren().at(0).get());
    check(layer != nullptr, "the endless layer");
    check(star::level == 7 && star::grade == 300, "the saved level and score");
    check(!store.getBool(star::kArchiveKey), "a continued save is no longer offered");

    int discarded = 0;
    for (const std::string& line : quiet.lines()) discarded += line.find("saved board") != std::string::npos;
    if (isBoard(in)) {
        check(discarded == 0, "a sound save is kept");
        check(layer->board() == *star::readBoard([&in](const std::string& key) {
                  return in.values[static_cast<size_t>(cellOf(key))];
              }),
              "the layer plays the saved board");
    } else {
        check(discarded == 1, "a save that is no board is discarded with one log line");
        check(layer->board().totalStarNum() == kCells, "the saved level starts on a new board");
    }
    checkSprites(*layer);

    for (size_t t = 0; t < std::min<size_t>(in.tapCount, kMostTaps); ++t) {
        const int cell = in.taps[t] % kCells;
        const engine::Vec2 at{54.0f * (cell / star::kBoardSize) + 27,
                              54.0f * (cell % star::kBoardSize) + 132};
        stage.touchBegan(at);
        stage.step(1.f / 60);
        stage.touchEnded(at);
        stage.step(0.25f);
        if (stage.getRunningScene() != scene.get()) break;  // the level ended and the game moved on
        checkColours(layer->board());
        checkSprites(*layer);
    }
    stage.reset();
    return 0;
}

}  // namespace fuzz
