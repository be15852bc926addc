// The built asset tree against the code and the layouts: every path the code names resolves, every
// layout parses and names existing pictures, and the nodes and sizes the code relies on are there.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>

#include "engine/automation/driver.h"
#include "engine/files/files.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/node.h"
#include "shell/game_list.h"
#include "shell/hall_scene.h"
#include "tests/assets/asset_files.h"
#include "tests/assets/asset_needs.h"

namespace asset_test {
namespace {

using nlohmann::json;

// The folders whose code names assets: the app kit, the shell and every game of the build; each has
// its table in tests/assets/needs_<folder>.cpp.
std::vector<std::string> codeFolders() {
    // These two have no entry in app::games(), so they are named by hand. A game's id serves both
    // as its source folder name and as the key of its asset table.
    std::vector<std::string> folders = {"app", "shell"};
    for (const app::GameDescriptor* game : app::games()) folders.push_back(game->id);
    return folders;
}

// The result points into the registry's vector, so it must not be kept across another
// registration. If two tables carry the same folder name, the one registered first is used.
const GameAssets* tableOf(const std::string& folder) {
    for (const GameAssets& table : gameAssets())
        if (table.game == folder) return &table;
    return nullptr;
}

// The paths a pattern stands for: itself without "%d", else one per number of its stated range.
std::optional<std::vector<std::string>> expand(const std::string& pattern, const GameAssets& table) {
    // Just the first "%d" is replaced, with plain unpadded numbers. With the range 1 to 16,
    // "audio/song%d.mp3" becomes audio/song1.mp3 up to audio/song16.mp3.
    auto at = pattern.find("%d");
    if (at == std::string::npos) return std::vector<std::string>{pattern};
    for (const PatternRange& range : table.patterns) {
        // The range is found by the exact text of the literal, so a path edited in the code needs
        // the same edit in the table.
        if (range.pattern != pattern) continue;
        std::vector<std::string> paths;
        // Both ends are included. A range with first above last gives an empty list rather than
        // nullopt, which callers would take as nothing to check;
        // EveryStatedRangeBelongsToAPatternOfTheCode reports such ranges.
        for (int n = range.first; n <= range.last; ++n)
            paths.push_back(pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2));
        return paths;
    }
    // No value means the pattern has no stated range, which callers must tell apart from a list of
    // paths.
    return std::nullopt;
}

// The code without its line comments, which may quote paths only as examples.
std::string withoutComments(const std::string& code) {
    std::string out;
    // At most one of the two flags is set at a time: a quote inside a comment opens no string, and
    // two slashes inside a string open no comment.
    bool inString = false, inComment = false;
    for (size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (inComment) {
            // Everything up to the line's end is dropped, but the newline falls through to the
            // append below, so the code on the next line stays on a line of its own.
            if (c != '\n') continue;
            inComment = false;
        } else if (inString) {
            // An escaped character is copied together with its backslash, so an escaped quote does
            // not end the string. Without this the rest of the literal would be read as code and
            // the states would swap at each later quote.
            if (c == '\\' && i + 1 < code.size()) {
                out += c;
                c = code[++i];
            } else if (c == '"' || c == '\n') {
                // A newline ends the string too, so an unpaired quote, as in a character literal,
                // does not carry the string state into the following lines.
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            // Reached only outside a string, so a literal such as "a//b.png" is kept whole. The
            // second slash is skipped on the next turn as part of the comment.
            inComment = true;
            continue;
        }
        out += c;
    }
    return out;
}

// String literals of one folder's code that look like asset paths.
std::vector<std::string> assetLiteralsIn(const std::string& folder) {
    // Group 1 is the text between the quotes as written in the source, with escapes left
    // undecoded. The newline is excluded so that a match cannot run from one line into the next.
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    // The whole literal has to match, from its first character to a known extension. A bare suffix
    // such as ".png" is left out because a path may not start with a dot, while "audio/song%d.mp3"
    // passes since % is allowed.
    static const std::regex assetPath(
        R"(^[A-Za-z0-9_%+][A-Za-z0-9_%+./ -]*\.(png|jpg|mp3|wav|json|ExportJson|csb|ttf|plist|db|txt)$)");
    // A set, so that a path named many times in a folder is checked and reported once, and the
    // result comes out sorted.
    std::set<std::string> found;
    fs::path dir = sourceDir() / folder;
    // The directory iterator throws on a folder that does not exist, so such a folder yields no
    // literals instead.
    if (!fs::is_directory(dir)) return {};
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::string code = withoutComments(readFile(entry.path()));
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            std::string text = (*it)[1].str();
            if (std::regex_match(text, assetPath)) found.insert(text);
        }
    }
    return {found.begin(), found.end()};
}

TEST(AssetTree, EveryAssetPathInTheCodeResolves) {
    size_t scanned = 0;
    std::vector<std::string> missing;
    for (const std::string& folder : codeFolders()) {
        const std::vector<std::string> literals = assetLiteralsIn(folder);
        // A folder that names no asset needs no table here; that every game has one is checked by
        // EveryGameOfTheBuildHasATableAndAHallButton.
        if (literals.empty()) continue;
        scanned += literals.size();
        const GameAssets* table = tableOf(folder);
        if (!table) {
            missing.push_back(folder + ": no asset table (add tests/assets/needs_" + folder + ".cpp)");
            continue;
        }
        for (const std::string& literal : literals) {
            // expand() treats any text without "%d" as a finished path, so a form such as "%02d"
            // has to be caught first, or it would be looked up as a file with that literal name.
            if (literal.find('%') != std::string::npos && literal.find("%d") == std::string::npos) {
                missing.push_back(literal + " (a pattern this test cannot expand)");
                continue;
            }
            auto paths = expand(literal, *table);
            if (!paths) {
                missing.push_back(folder + ": " + literal + " has no range in its asset table");
                continue;
            }
            // This asks just whether the path is found somewhere, at the root or in any game's
            // folder. Whether it is the right game's picture is left to
            // EachGameShowsItsOwnPictures.
            for (const std::string& path : *paths)
                if (!resolveAsset(path)) missing.push_back(path);
        }
    }
    // If the scan found nothing, the list of missing paths would be empty and the test would pass.
    // The floor on the count and the one literal known to be in "tiles" guard against that.
    EXPECT_GE(scanned, 50u) << "the scan missed the code";
    EXPECT_THAT(assetLiteralsIn("tiles"), testing::Contains("audio/touchFail.mp3"));
    EXPECT_TRUE(missing.empty()) << "not in " << assetRoot()
                                 << " nor the games' folders:" << joinLines(missing);
}

// A game of the build without a table would never be scanned; its pictures' folder is the one its
// descriptor puts on the search path, and the hall's layout has the button of its slot.
TEST(AssetTree, EveryGameOfTheBuildHasATableAndAHallButton) {
    ASSERT_GE(app::games().size(), 5u) << "the build's game list is empty";
    engine::Files& files = engine::Files::instance();
    // Files is one shared instance, so the test starts from a reset state and resets it again at
    // the end. A failed ASSERT returns before that last reset, which is why each test using Files
    // also resets first.
    files.reset();
    files.setAssetRoot(assetRoot().string());
    engine::Ptr<engine::Node> hall = engine::loadLayout("picture/HallScene.json");
    ASSERT_TRUE(hall);
    for (const app::GameDescriptor* game : app::games()) {
        const GameAssets* table = tableOf(game->id);
        ASSERT_NE(table, nullptr) << game->id << ": add tests/assets/needs_" << game->id << ".cpp";
        // The two must agree because resolveAsset() searches the descriptor's folder while
        // EachGameShowsItsOwnPictures judges by the table's folder.
        EXPECT_EQ(table->folder, game->assetFolder) << game->id;
        engine::Node* button =
            engine::Driver::find(hall.get(), app::HallScene::gameButtonName(game->hallSlot));
        ASSERT_NE(button, nullptr) << game->id << ": no button of slot " << game->hallSlot << " in the hall";
        // kind() is a C string, so the text is compared rather than the pointers.
        EXPECT_STREQ(button->kind(), "button") << game->id;
    }
    files.reset();
}

// The reverse of the first test: there a pattern without a range fails, here a range whose pattern
// is no longer written in the code of its table's folder.
TEST(AssetTree, EveryStatedRangeBelongsToAPatternOfTheCode) {
    std::vector<std::string> stale;
    size_t ranges = 0;
    for (const GameAssets& table : gameAssets()) {
        const std::vector<std::string> literals = assetLiteralsIn(table.game);
        for (const PatternRange& range : table.patterns) {
            ++ranges;
            if (std::find(literals.begin(), literals.end(), range.pattern) == literals.end())
                stale.push_back(table.game + ": " + range.pattern);
            // Such a range expands to no path at all, so its pattern would pass the other tests
            // without one file being looked up.
            if (range.first > range.last)
                stale.push_back(table.game + ": " + range.pattern + " has an empty range");
        }
    }
    EXPECT_GT(ranges, 0u) << "no stated range in the asset tables";
    EXPECT_TRUE(stale.empty()) << "ranges of patterns the code no longer has:" << joinLines(stale);
}

// A picture that two folders share a path for is found at the root first, so the puzzle's picture
// under hrd/ would be hidden by another game's. Each game's pictures therefore live in its own folder
// (the puzzle's under hrd/, the others' at the root); a game that means to show the puzzle's picture
// lists it as borrowed.
TEST(AssetTree, EachGameShowsItsOwnPictures) {
    std::vector<std::string> faults;
    size_t checked = 0;
    for (const GameAssets& table : gameAssets()) {
        const fs::path own = table.folder.empty() ? assetRoot() : assetRoot() / table.folder;
        for (const std::string& literal : assetLiteralsIn(table.game)) {
            auto paths = expand(literal, table);
            if (!paths) continue;  // reported above
            for (const std::string& path : *paths) {
                auto file = resolveAsset(path);
                if (!file) continue;  // reported above
                // Counts resolved paths after expansion, so a pattern over 1 to 16 can add 16.
                ++checked;
                const bool borrowed =
                    std::find(table.borrowed.begin(), table.borrowed.end(), path) != table.borrowed.end();
                // The existence check comes first because fs::equivalent throws when a file is
                // missing. For a table with folder "hrd", a picture present both at the root and
                // under hrd/ resolves to the root's file, which is not the one under hrd/, so it
                // counts as a fault unless borrowed. Borrowed entries are compared with expanded
                // paths, so each number of a pattern is listed separately.
                const bool inOwn = fs::exists(own / path) && fs::equivalent(*file, own / path);
                if (!inOwn && !borrowed)
                    faults.push_back(table.game + ": " + path + " is found as " +
                                     fs::relative(*file, assetRoot()).string() + ", outside " +
                                     (table.folder.empty() ? "the root" : table.folder + "/"));
            }
        }
    }
    EXPECT_GE(checked, 50u) << "the asset tables cover too little of the code";
    EXPECT_TRUE(faults.empty()) << "pictures found outside their game's folder:" << joinLines(faults);
}

TEST(AssetTree, ContentFilesAreThereAndSound) {
    std::vector<std::string> faults;
    int checked = 0;
    for (const GameAssets& table : gameAssets()) {
        for (const ContentNeed& need : table.content) {
            auto at = need.pattern.find("%d");
            // Without "%d" the stated range is ignored and the loop below runs once, with n as 0.
            const int first = at == std::string::npos ? 0 : need.first;
            const int last = at == std::string::npos ? 0 : need.last;
            for (int n = first; n <= last; ++n) {
                std::string path = at == std::string::npos ? need.pattern
                                                           : need.pattern.substr(0, at) + std::to_string(n) +
                                                                 need.pattern.substr(at + 2);
                ++checked;
                auto file = resolveAsset(path);
                if (!file) {
                    faults.push_back(path + ": not in the tree");
                    continue;
                }
                // A need without a check asks only that the file is there. The number is passed
                // along so that one check can judge each file of a series by its place in it.
                std::string fault = need.check ? need.check(readFile(*file), n) : "";
                if (!fault.empty()) faults.push_back(path + ": " + fault);
            }
        }
    }
    EXPECT_GT(checked, 0) << "no content file listed";
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

// Layout files committed under assets/, as paths relative to it (also their place in the tree).
std::vector<std::string> committedLayouts() {
    std::vector<std::string> layouts;
    fs::path base = sourceDir() / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        std::string rel = fs::relative(entry.path(), base).string();
        auto ext = entry.path().extension();
        // rfind with position 0 tests for a prefix: both folders are left out whatever their
        // files' extensions.
        if (rel.rfind("manifests/", 0) == 0 || rel.rfind("charts/", 0) == 0 || !entry.is_regular_file())
            continue;
        if (ext == ".json" || ext == ".ExportJson" || ext == ".csb") layouts.push_back(rel);
    }
    // Directory iteration has no fixed order; sorting keeps the fault lists the same from run to
    // run.
    std::sort(layouts.begin(), layouts.end());
    return layouts;
}

// Calls visit(node, parent) for every node object of the tree, parents first.
void walk(const json& node, const json* parent, const std::function<void(const json&, const json*)>& visit) {
    // The root is visited with a null parent. The references and parent pointers lead into the
    // document itself, so a visitor may keep their addresses as long as that document lives and is
    // not changed, as findNode() does.
    visit(node, parent);
    if (node.contains("children") && node["children"].is_array()) {
        for (const auto& child : node["children"]) walk(child, &node, visit);
    }
}

std::optional<json> builtLayout(const std::string& rel) {
    fs::path file = assetRoot() / rel;
    if (!fs::is_regular_file(file)) return std::nullopt;
    // The last argument turns parse exceptions off: bad text gives a discarded value, which the
    // next line turns into nullopt. The extension plays no part, so a .csb or .ExportJson file in
    // the built tree must hold JSON text as well.
    json doc = json::parse(readFile(file), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("root")) return std::nullopt;
    return doc;
}

TEST(AssetTree, EveryLayoutParsesAndNamesPicturesThatExist) {
    auto layouts = committedLayouts();
    ASSERT_FALSE(layouts.empty());
    std::vector<std::string> faults;
    for (const std::string& rel : layouts) {
        auto doc = builtLayout(rel);
        if (!doc) {
            faults.push_back(rel + ": missing from the tree or not a layout document");
            continue;
        }
        // The file is read twice on purpose: the engine's loader has to accept it, and the raw
        // JSON is then walked to see the picture names as they are written.
        if (!engine::parseLayout(readFile(assetRoot() / rel), rel))
            faults.push_back(rel + ": the loader refuses it");
        walk((*doc)["root"], nullptr, [&](const json& node, const json*) {
            for (const char* key : {"picture", "normal", "pressed", "disabled", "background"}) {
                // A key that is absent, not a string or empty counts as no picture and is skipped.
                if (!node.contains(key) || !node[key].is_string() || node[key].get<std::string>().empty())
                    continue;
                std::string picture = node[key].get<std::string>();
                if (!resolveAsset(picture))
                    faults.push_back(rel + ": " + node.value("name", "?") + " needs " + picture);
            }
        });
    }
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

TEST(AssetTree, AtlasTextsUseWholeGlyphCellsOfTheirStrips) {
    std::vector<std::string> faults;
    int checked = 0;
    for (const std::string& rel : committedLayouts()) {
        auto doc = builtLayout(rel);
        if (!doc) continue;  // reported by the test above
        walk((*doc)["root"], nullptr, [&](const json& node, const json*) {
            if (node.value("kind", "") != "atlasText") return;
            ++checked;
            std::string where = rel + ": " + node.value("name", "?");
            auto file = resolveAsset(node.value("picture", ""));
            std::optional<ImageSize> found = file ? imageSize(*file) : std::nullopt;
            const json& glyph = node.value("glyph", json());
            // A missing strip, a picture whose header cannot be read and a malformed glyph entry
            // all end here, before the numbers are used below.
            if (!found || !glyph.is_array() || glyph.size() != 2)
                return faults.push_back(where + ": no strip or glyph");
            const ImageSize strip = found.value();
            const ImageSize* size = &strip;
            int gw = glyph[0].get<int>(), gh = glyph[1].get<int>();
            // The strip is a single row of cells. With glyphs of 20 x 30, a strip of 200 x 30
            // holds 10 cells, while 210 x 30 is refused because 210 % 20 is 10. Testing gw first
            // also keeps the remainder from dividing by zero.
            if (size->height != gh || gw <= 0 || size->width % gw != 0) {
                return faults.push_back(where + ": strip is " + std::to_string(size->width) + "x" +
                                        std::to_string(size->height) + ", glyphs " + glyph.dump());
            }
            // The first cell's character is given either as a string, whose first byte counts, or
            // as a number; when absent it is "0".
            const json& first = node.value("first", json("0"));
            int firstCode = first.is_string() ? static_cast<unsigned char>(first.get<std::string>()[0])
                                              : first.get<int>();
            for (unsigned char c : node.value("text", std::string())) {
                // Cells follow consecutive character codes. A strip of 10 cells starting at '0'
                // covers codes 48 to 57, so ':' with code 58 is reported. Taking the text as
                // unsigned bytes keeps codes above 127 from turning negative.
                if (c < firstCode || c >= firstCode + size->width / gw) {
                    faults.push_back(where + ": '" + std::string(1, char(c)) + "' is not in the strip");
                }
            }
        });
    }
    EXPECT_GT(checked, 0) << "no atlas text in the layouts";
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

// Goes through the whole subtree, the starting node included, and does not stop at the first hit,
// so that a repeated name shows up as more than one.
void collectByName(engine::Node* node, const std::string& name, std::vector<engine::Node*>& out) {
    if (node->getName() == name) out.push_back(node);
    for (const auto& child : node->getChildren()) collectByName(child.get(), name, out);
}

// The nodes a path names: its leading segments found as the driver finds them, then every node of
// the last segment's name below.
std::vector<engine::Node*> nodesAt(engine::Node* root, const std::string& path) {
    std::vector<engine::Node*> hits;
    // For "a/b/c" the driver finds "a/b" and every "c" from there down is collected; a path
    // without a slash is searched from the root. If the leading part is not found, the list stays
    // empty and the caller reports 0 hits.
    auto slash = path.rfind('/');
    engine::Node* base =
        slash == std::string::npos ? root : engine::Driver::find(root, path.substr(0, slash));
    if (base) collectByName(base, path.substr(slash == std::string::npos ? 0 : slash + 1), hits);
    return hits;
}

TEST(AssetTree, LayoutsHoldTheNodesTheCodeLooksUpWithTheirKinds) {
    engine::Files& files = engine::Files::instance();
    files.reset();
    files.setAssetRoot(assetRoot().string());
    app::connectShell();  // the games' own folders on the search path, as at launch
    std::map<std::string, engine::Ptr<engine::Node>> loaded;
    std::vector<std::string> faults;
    size_t needs = 0;
    for (const GameAssets& table : gameAssets()) {
        for (const NodeNeed& need : table.nodes) {
            ++needs;
            std::string where = need.layout + ": " + need.path;
            // Each layout is loaded once and shared by its needs, and the map owns the nodes that
            // the hits point to. A layout that failed stays null, so it is tried again and
            // reported for each need that names it.
            auto& root = loaded[need.layout];
            if (!root) root = engine::loadLayout(need.layout);
            if (!root) {
                faults.push_back(where + ": the layout does not load");
                continue;
            }
            std::vector<engine::Node*> hits = nodesAt(root.get(), need.path);
            // A name that occurs twice is as wrong as a missing one, since the lookup could then
            // return the other node. The need must give a longer path to tell them apart.
            if (hits.size() != 1) {
                faults.push_back(where + ": found " + std::to_string(hits.size()) + " times, wanted once");
                continue;
            }
            if (hits[0]->kind() != need.kind) {
                faults.push_back(where + ": is a " + hits[0]->kind() + ", wanted a " + need.kind);
            }
            if (need.tag >= 0 && hits[0]->getTag() != need.tag) {
                faults.push_back(where + ": tag " + std::to_string(hits[0]->getTag()) + ", wanted " +
                                 std::to_string(need.tag));
            }
        }
    }
    // Faults are gathered in a list instead of asserted in the loop, so one of them does not skip
    // this reset.
    files.reset();
    EXPECT_GT(needs, 0u);
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

ImageSize sizeOf(const std::string& runtimePath) {
    auto file = resolveAsset(runtimePath);
    auto size = file ? imageSize(*file) : std::nullopt;
    // A failure here does not stop the test. The caller gets 0 x 0, which can satisfy the upper
    // limits below, but the missing or unreadable picture has already failed the test.
    EXPECT_TRUE(size) << runtimePath << " is not in the tree";
    return size.value_or(ImageSize{});
}

TEST(AssetTree, CharacterStripsHaveTheGridsTheCodeDeclares) {
    size_t strips = 0;
    for (const GameAssets& table : gameAssets())
        for (const StripNeed& s : table.strips) {
            ++strips;
            // The match is exact, where the atlas text test accepts any whole number of cells: 10
            // glyphs of 20 x 30 need a picture of exactly 200 x 30.
            EXPECT_EQ(sizeOf(s.picture), (ImageSize{s.glyphW * s.glyphs, s.glyphH}))
                << table.game << ": " << s.picture;
        }
    EXPECT_GT(strips, 0u) << "no digit strip in the asset tables";
}

TEST(AssetTree, PicturesFitWhereTheCodeDrawsThem) {
    // Full-screen backgrounds drawn at scale 0.75 over the 540 x 960 design area.
    for (const char* path : {"picture/GameScene/bg.png", "picture/HallScene/bg.jpg",
                             "picture/SelectQu/bg.jpg", "game/hhroadbg.jpg", "level/level_bg1.jpg",
                             "level/level_bg2.jpg", "tips/black_bg.png", "over/black.png", "hall/bg.jpg"}) {
        // 720 x 0.75 is 540 and 1280 x 0.75 is 960, so a picture of this size covers the design
        // area exactly.
        EXPECT_EQ(sizeOf(path), (ImageSize{720, 1280})) << path;
    }
    // Exit dialog: buttons at ±110 below the centre and the close button at (+240, +150).
    ImageSize bg = sizeOf("picture/ExitGame/bg.png"), ok = sizeOf("picture/ExitGame/ok.png"),
              cancel = sizeOf("picture/ExitGame/cancle.png");
    // The button centres are 220 apart, so buttons up to 220 wide reach 110 towards each other and
    // do not overlap.
    EXPECT_LE(ok.width, 220);
    EXPECT_LE(cancel.width, 220);
    // The outer edge of a button must stay on the panel: with one 200 wide, a panel of 420 just
    // passes, as 210 + 110 + 100 is 420. The next check does the same for the bottom edge.
    EXPECT_LE(bg.width / 2 + 110 + ok.width / 2, bg.width);
    EXPECT_GE(bg.height / 2 - 110 - ok.height / 2, 0);
    // For the close button just its centre has to lie on the panel, so its own size is not read; a
    // panel of 480 x 300 is just large enough.
    EXPECT_LE(bg.width / 2 + 240, bg.width);
    EXPECT_LE(bg.height / 2 + 150, bg.height);
    // Song covers at 0.7 in the middle and 0.4 beside it, 190 apart, do not overlap.
    for (int song = 1; song <= 16; ++song) {
        ImageSize cover = sizeOf("picture/SelectQu/music_" + std::to_string(song) + ".png");
        // Half of each scaled width has to fit between the two centres. A cover 345 wide takes
        // 189.75 and passes, one of 346 takes 190.3 and fails.
        EXPECT_LE(cover.width * (0.7 + 0.4) / 2, 190) << "cover " << song;
    }
    // The begin tile stands in lane 1 of row 1, 2 units in from its corner (lanes 135 x 240).
    ImageSize begin = sizeOf("picture/GameScene/begin.png");
    // The lane's 135 x 240 less the 2 units of offset leaves 133 x 238.
    EXPECT_LE(begin.width, 133);
    EXPECT_LE(begin.height, 238);
    // Result panel of the puzzle: three buttons 120 apart inside the panel.
    ImageSize panel = sizeOf("over/tk_bg.png");
    for (const char* button : {"over/back.png", "over/again.png", "over/next.png"}) {
        EXPECT_LE(sizeOf(button).width, 120) << button;
        // The right-hand button's centre is 120 from the middle, so with a button 120 wide the
        // panel must be at least 360: 180 + 120 + 60.
        EXPECT_LE(panel.width / 2 + 120 + sizeOf(button).width / 2, panel.width) << button;
    }
    // Exit confirmation: its two buttons 200 apart; level stones 120 apart at scale 0.75.
    EXPECT_LE(sizeOf("tips/yes.png").width, 200);
    EXPECT_LE(sizeOf("tips/esc.png").width, 200);
    // Stones are stacked 120 apart, so at scale 0.75 a picture may be up to 160 high.
    EXPECT_LE(sizeOf("level/button1.png").height * 0.75, 120);
}

// Gives the first node of that name in walk order. On a miss parent is left untouched, so callers
// set it to null beforehand. Both pointers lead into root's document, which must outlive them.
const json* findNode(const json& root, const std::string& name, const json** parent) {
    const json* hit = nullptr;
    walk(root, nullptr, [&](const json& node, const json* up) {
        if (!hit && node.value("name", "") == name) hit = &node, *parent = up;
    });
    return hit;
}

TEST(AssetTree, LayoutsLeaveRoomForTheMovesTheCodeMakes) {
    // Hall type 2 puts the first slot's button at (360, 540) in its parent: every game's button shares
    // the full-screen root.
    auto hall = builtLayout("picture/HallScene.json");
    ASSERT_TRUE(hall);
    const json& root = (*hall)["root"];
    EXPECT_EQ(root.value("size", json()), json::array({540, 960}));
    ASSERT_FALSE(app::games().empty());
    for (const app::GameDescriptor* game : app::games()) {
        const std::string name = app::HallScene::gameButtonName(game->hallSlot);
        const json* parent = nullptr;
        const json* button = findNode(root, name, &parent);
        ASSERT_TRUE(button) << name;
        // Compares addresses, not contents: the parent must be the root object itself, which works
        // because findNode() returns pointers into the same document.
        EXPECT_EQ(parent, &root) << name << " is not a child of the full-screen panel";
    }
    // Without a free revive Button_fuhuobi moves right by 110 and stands alone in the middle.
    auto revive = builtLayout("picture/FuoHuo.json");
    ASSERT_TRUE(revive);
    const json *notesParent = nullptr, *freeParent = nullptr;
    const json* notes = findNode((*revive)["root"], "Button_fuhuobi", &notesParent);
    const json* free = findNode((*revive)["root"], "Button_free", &freeParent);
    ASSERT_TRUE(notes && free && notesParent);
    // The x values can be compared, and the parent's picture used for the middle, only if both
    // buttons sit in the same parent.
    EXPECT_EQ(notesParent, freeParent);
    EXPECT_DOUBLE_EQ(free->value("x", 0.0) - notes->value("x", 0.0), 220);
    // After the move the button must stand at half the width of its parent's picture. With a
    // picture 500 wide, the buttons stand at 140 and 360, and 140 + 110 gives 250.
    EXPECT_DOUBLE_EQ(notes->value("x", 0.0) + 110, sizeOf(notesParent->value("picture", "")).width / 2.0);
}

}  // namespace
}  // namespace asset_test
