#pragma once
// What each game's code needs from the built asset tree, one table per game (tests/assets/needs_<game>.cpp),
// checked by the completeness test. A new game adds its own file and registers its table once:
//
//     const bool kRegistered = registerGameAssets({.game = "star", .patterns = {...}, .nodes = {...}});
//
// Nothing in the completeness test changes for a new game.

#include <functional>
#include <string>
#include <vector>

namespace asset_test {

// Every "%d" asset pattern in a game's code states its range, first..last inclusive.
struct PatternRange {
    std::string pattern;
    int first = 0, last = 0;
};

// A node the code looks up in a layout. path is a node name, or "a/b/c" where a name repeats in the
// layout: each segment is searched below the previous one. The last segment must match exactly once.
struct NodeNeed {
    std::string layout;  // runtime path
    std::string path;
    std::string kind;  // as the loader names it: "button", "image", "atlasText", ...
    int tag = -1;      // -1: any
};

// A digit strip the code draws with: its picture is exactly glyphs cells of glyphW x glyphH.
struct StripNeed {
    std::string picture;
    int glyphW = 0, glyphH = 0, glyphs = 0;
};

// A content file the code reads (a level set, a chart); the check returns "" when the bytes are sound,
// else what is wrong. pattern may hold one "%d" run over first..last.
struct ContentNeed {
    std::string pattern;
    int first = 0, last = 0;
    std::function<std::string(const std::string& bytes, int n)> check{};
};

struct GameAssets {
    std::string game{};    // the source folder whose code is scanned: "app", "tiles", "slide", ...
    std::string folder{};  // where the game's pictures live: "" the root, "hrd" the puzzle's folder
    std::vector<std::string> borrowed{};  // pictures it uses from another game's folder on purpose
    std::vector<PatternRange> patterns{};
    std::vector<NodeNeed> nodes{};
    std::vector<StripNeed> strips{};
    std::vector<ContentNeed> content{};
};

// Adds a game's table; returns true so it can initialise a namespace-scope constant.
bool registerGameAssets(GameAssets assets);
// Every registered table, in registration order.
const std::vector<GameAssets>& gameAssets();

}  // namespace asset_test
