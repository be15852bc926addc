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

#include "engine/files/files.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/node.h"
#include "tests/assets/asset_files.h"

namespace asset_test {
namespace {

using nlohmann::json;

// Ranges of "%d" in asset path patterns of the code; any other pattern runs over the songs, 1..16.
const std::map<std::string, std::pair<int, int>> kPatternRanges = {
    {"picture/GameScene/circle/%d.png", {1, 8}},
    {"picture/GameScene/cat_%d.png", {1, 4}},
    {"music/hrdao%d.mp3", {1, 2}},
    {"game_online/ball%d.png", {0, 8}},
    {"game_online/rect%d.png", {0, 8}},
    {"game_online/line%d_0.png", {0, 8}},
    {"game_online/line%d_1.png", {0, 8}},
    {"game_online/line%d_2.png", {0, 8}},
    {"game_online/grid_%d.png", {5, 9}},
    {"gamemenulayer/sign%d.png", {1, 5}},
    {"selectsection/but%d.png", {1, 5}},
    {"selectsection/but%d_1.png", {1, 5}},
};

std::vector<std::string> expand(const std::string& pattern) {
    auto at = pattern.find("%d");
    if (at == std::string::npos) return {pattern};
    auto range = kPatternRanges.count(pattern) ? kPatternRanges.at(pattern) : std::pair{1, 16};
    std::vector<std::string> paths;
    for (int n = range.first; n <= range.second; ++n) {
        paths.push_back(pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2));
    }
    return paths;
}

std::vector<std::string> assetLiteralsInCode() {
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    static const std::regex assetPath(
        R"(^[A-Za-z0-9_%+][A-Za-z0-9_%+./ -]*\.(png|jpg|mp3|wav|json|ExportJson|csb|ttf|plist|db)$)");
    std::set<std::string> found;
    for (const char* folder : {"app", "tiles", "slide", "star", "blocks", "dots"}) {
        fs::path dir = sourceDir() / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::string code = readFile(entry.path());
            for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
                std::string text = (*it)[1].str();
                if (std::regex_match(text, assetPath)) found.insert(text);
            }
        }
    }
    return {found.begin(), found.end()};
}

TEST(AssetTree, EveryAssetPathInTheCodeResolves) {
    const std::vector<std::string> literals = assetLiteralsInCode();
    EXPECT_GE(literals.size(), 50u) << "the scan missed the code";  // 83 today
    EXPECT_THAT(literals, testing::Contains("audio/touchFail.mp3"));
    std::vector<std::string> missing;
    for (const std::string& literal : literals) {
        if (literal.find('%') != std::string::npos && literal.find("%d") == std::string::npos) {
            missing.push_back(literal + " (a pattern this test cannot expand)");
            continue;
        }
        for (const std::string& path : expand(literal)) {
            if (!resolveAsset(path)) missing.push_back(path);
        }
    }
    EXPECT_TRUE(missing.empty()) << "not in " << assetRoot() << " nor its hrd folder:" << joinLines(missing);
}

// Layout files committed under assets/, as paths relative to it (also their place in the tree).
std::vector<std::string> committedLayouts() {
    std::vector<std::string> layouts;
    fs::path base = sourceDir() / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        std::string rel = fs::relative(entry.path(), base).string();
        auto ext = entry.path().extension();
        if (rel.rfind("manifests/", 0) == 0 || rel.rfind("charts/", 0) == 0 || !entry.is_regular_file())
            continue;
        if (ext == ".json" || ext == ".ExportJson" || ext == ".csb") layouts.push_back(rel);
    }
    std::sort(layouts.begin(), layouts.end());
    return layouts;
}

// Calls visit(node, parent) for every node object of the tree, parents first.
void walk(const json& node, const json* parent, const std::function<void(const json&, const json*)>& visit) {
    visit(node, parent);
    if (node.contains("children") && node["children"].is_array()) {
        for (const auto& child : node["children"]) walk(child, &node, visit);
    }
}

std::optional<json> builtLayout(const std::string& rel) {
    fs::path file = assetRoot() / rel;
    if (!fs::is_regular_file(file)) return std::nullopt;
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
        if (!engine::parseLayout(readFile(assetRoot() / rel), rel))
            faults.push_back(rel + ": the loader refuses it");
        walk((*doc)["root"], nullptr, [&](const json& node, const json*) {
            for (const char* key : {"picture", "normal", "pressed", "disabled", "background"}) {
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
            if (!found || !glyph.is_array() || glyph.size() != 2)
                return faults.push_back(where + ": no strip or glyph");
            const ImageSize strip = found.value();
            const ImageSize* size = &strip;
            int gw = glyph[0].get<int>(), gh = glyph[1].get<int>();
            if (size->height != gh || gw <= 0 || size->width % gw != 0) {
                return faults.push_back(where + ": strip is " + std::to_string(size->width) + "x" +
                                        std::to_string(size->height) + ", glyphs " + glyph.dump());
            }
            const json& first = node.value("first", json("0"));
            int firstCode = first.is_string() ? static_cast<unsigned char>(first.get<std::string>()[0])
                                              : first.get<int>();
            for (unsigned char c : node.value("text", std::string())) {
                if (c < firstCode || c >= firstCode + size->width / gw) {
                    faults.push_back(where + ": '" + std::string(1, char(c)) + "' is not in the strip");
                }
            }
        });
    }
    EXPECT_GT(checked, 0) << "no atlas text in the layouts";
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

// Node names the code looks up, with the kind it treats them as; games add their rows here.
struct NodeNeed {
    const char* layout;  // runtime path
    const char* name;
    const char* kind;
    int tag = -1;  // -1: any
};

const NodeNeed kNodeNeeds[] = {
    {"picture/HallScene.json", "Button_music", "button"},
    {"picture/HallScene.json", "Button_game_1", "button"},
    {"picture/HallScene.json", "Button_game_2", "button"},
    {"picture/HallScene.json", "Button_game_3", "button"},
    {"picture/HallScene.json", "Button_game_4", "button"},
    {"picture/HallScene.json", "Button_game_5", "button"},
    {"picture/AdPacket.json", "Button_get", "button"},
    {"picture/AdPacket.json", "Button_close", "button"},
    {"picture/SelectQu.json", "Button_back", "button"},
    {"picture/SelectQu.json", "Button_add", "button"},
    {"picture/SelectQu.json", "Button_start", "button"},
    {"picture/SelectQu.json", "AtlasLabel_note", "atlasText"},
    {"picture/SelectQu.json", "Button_buy_note", "button"},
    {"picture/SelectQu.json", "AtlasLabel_buy_note", "atlasText"},
    {"picture/SelectQu.json", "Image_star_1", "image"},
    {"picture/SelectQu.json", "Image_star_2", "image"},
    {"picture/SelectQu.json", "Image_star_3", "image"},
    {"picture/GameOver.json", "Image_bg", "image"},
    {"picture/GameOver.json", "Image_bg1", "image"},
    {"picture/GameOver.json", "AtlasLabel_socre", "atlasText"},
    {"picture/GameOver.json", "AtlasLabel_note", "atlasText"},
    {"picture/GameOver.json", "AtlasLabel_note_1", "atlasText"},
    {"picture/GameOver.json", "Image_star1", "image"},
    {"picture/GameOver.json", "Image_star2", "image"},
    {"picture/GameOver.json", "Image_star3", "image"},
    {"picture/GameOver.json", "Button_again", "button"},
    {"picture/GameOver.json", "Button_back", "button"},
    {"picture/GameOver.json", "Button_back_1", "button"},
    {"picture/GameOver.json", "Button_again_1", "button"},
    {"picture/FuoHuo.json", "Button_fuhuobi", "button"},
    {"picture/FuoHuo.json", "Button_free", "button"},
    {"picture/FuoHuo.json", "Button_close", "button"},
    {"hall/NewUi.ExportJson", "Button_3", "button", 3},
    {"hall/NewUi.ExportJson", "Button_4", "button", 4},
    {"hall/NewUi.ExportJson", "Button_5", "button", 5},
    {"hall/NewUi.ExportJson", "Button_6", "button", 6},
    {"hall/NewUi.ExportJson", "Button_7", "button", 7},
    {"hall/NewUi.ExportJson", "Button_8", "button", 8},
    {"hall/NewUi.ExportJson", "Button_9", "button", 9},
    {"hall/NewUi.ExportJson", "Button_10", "button", 10},
    {"selectlevel/selectLevelNode.csb", "ScrollView_1", "scrollView"},
    {"selectlevel/selectLevelNode.csb", "bg_1", "sprite"},
    {"selectlevel/selectLevelNode.csb", "panel_1", "panel"},
    {"selectlevel/selectLevelNode.csb", "Text_1", "text"},
    {"selectlevel/selectLevelNode.csb", "Text_2", "text"},
    {"selectlevel/selectLevelNode.csb", "Text_3", "text"},
    {"selectlevel/selectLevelNode.csb", "Text_4", "text"},
    {"selectlevel/selectLevelNode.csb", "Text_5", "text"},
    {"blockgoOver/overNode.csb", "panel_over", "panel"},
    {"blockgoOver/overNode.csb", "level", "text"},
    {"blockgoOver/overNode.csb", "usetime", "text"},
    {"blockgoOver/overNode.csb", "Image_1", "image"},
    {"blockgoOver/overNode.csb", "Text_2", "text"},
    {"blockgoOver/overNode.csb", "over_back", "button"},
    {"blockgoOver/overNode.csb", "over_again", "button"},
    {"blockgoOver/overNode.csb", "over_next", "button"},
};

void collectByName(engine::Node* node, const std::string& name, std::vector<engine::Node*>& out) {
    if (node->getName() == name) out.push_back(node);
    for (const auto& child : node->getChildren()) collectByName(child.get(), name, out);
}

TEST(AssetTree, LayoutsHoldTheNodesTheCodeLooksUpWithTheirKinds) {
    engine::Files& files = engine::Files::instance();
    files.reset();
    files.setAssetRoot(assetRoot().string());
    files.addSearchPath("hrd");
    std::map<std::string, engine::Ptr<engine::Node>> loaded;
    std::vector<std::string> faults;
    for (const NodeNeed& need : kNodeNeeds) {
        std::string where = std::string(need.layout) + ": " + need.name;
        auto& root = loaded[need.layout];
        if (!root) root = engine::loadLayout(need.layout);
        if (!root) {
            faults.push_back(where + ": the layout does not load");
            continue;
        }
        std::vector<engine::Node*> hits;
        collectByName(root.get(), need.name, hits);
        if (hits.size() != 1) {
            faults.push_back(where + ": found " + std::to_string(hits.size()) + " times, wanted once");
            continue;
        }
        if (std::string(hits[0]->kind()) != need.kind) {
            faults.push_back(where + ": is a " + hits[0]->kind() + ", wanted a " + need.kind);
        }
        if (need.tag >= 0 && hits[0]->getTag() != need.tag) {
            faults.push_back(where + ": tag " + std::to_string(hits[0]->getTag()) + ", wanted " +
                             std::to_string(need.tag));
        }
    }
    files.reset();
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

ImageSize sizeOf(const std::string& runtimePath) {
    auto file = resolveAsset(runtimePath);
    auto size = file ? imageSize(*file) : std::nullopt;
    EXPECT_TRUE(size) << runtimePath << " is not in the tree";
    return size.value_or(ImageSize{});
}

TEST(AssetTree, CharacterStripsHaveTheGridsTheCodeDeclares) {
    struct Strip {
        const char* path;
        int glyphW, glyphH, glyphs;
    };
    const Strip strips[] = {
        {"picture/GameScene/number_altas_r_score.png", 18, 40, 15},  // "+,-./0123456789"
        {"1-9.png", 22, 30, 10},
        {"game/time_num.png", 46, 59, 10},
        {"game/score_num.png", 23, 30, 10},
        {"game/step_num.png", 29, 38, 10},
        {"level/00-9.png", 27, 36, 11},  // digits and the ':' of the best times
    };
    for (const Strip& s : strips) {
        EXPECT_EQ(sizeOf(s.path), (ImageSize{s.glyphW * s.glyphs, s.glyphH})) << s.path;
    }
}

TEST(AssetTree, PicturesFitWhereTheCodeDrawsThem) {
    // Full-screen backgrounds drawn at scale 0.75 over the 540 x 960 design area.
    for (const char* path : {"picture/GameScene/bg.png", "picture/HallScene/bg.jpg",
                             "picture/SelectQu/bg.jpg", "game/hhroadbg.jpg", "level/level_bg1.jpg",
                             "level/level_bg2.jpg", "tips/black_bg.png", "over/black.png", "hall/bg.jpg"}) {
        EXPECT_EQ(sizeOf(path), (ImageSize{720, 1280})) << path;
    }
    // Exit dialog: buttons at ±110 below the centre and the close button at (+240, +150).
    ImageSize bg = sizeOf("picture/ExitGame/bg.png"), ok = sizeOf("picture/ExitGame/ok.png"),
              cancel = sizeOf("picture/ExitGame/cancle.png");
    EXPECT_LE(ok.width, 220);
    EXPECT_LE(cancel.width, 220);
    EXPECT_LE(bg.width / 2 + 110 + ok.width / 2, bg.width);
    EXPECT_GE(bg.height / 2 - 110 - ok.height / 2, 0);
    EXPECT_LE(bg.width / 2 + 240, bg.width);
    EXPECT_LE(bg.height / 2 + 150, bg.height);
    // Song covers at 0.7 in the middle and 0.4 beside it, 190 apart, do not overlap.
    for (int song = 1; song <= 16; ++song) {
        ImageSize cover = sizeOf("picture/SelectQu/music_" + std::to_string(song) + ".png");
        EXPECT_LE(cover.width * (0.7 + 0.4) / 2, 190) << "cover " << song;
    }
    // The begin tile stands in lane 1 of row 1, 2 units in from its corner (lanes 135 x 240).
    ImageSize begin = sizeOf("picture/GameScene/begin.png");
    EXPECT_LE(begin.width, 133);
    EXPECT_LE(begin.height, 238);
    // Result panel of the puzzle: three buttons 120 apart inside the panel.
    ImageSize panel = sizeOf("over/tk_bg.png");
    for (const char* button : {"over/back.png", "over/again.png", "over/next.png"}) {
        EXPECT_LE(sizeOf(button).width, 120) << button;
        EXPECT_LE(panel.width / 2 + 120 + sizeOf(button).width / 2, panel.width) << button;
    }
    // Exit confirmation: its two buttons 200 apart; level stones 120 apart at scale 0.75.
    EXPECT_LE(sizeOf("tips/yes.png").width, 200);
    EXPECT_LE(sizeOf("tips/esc.png").width, 200);
    EXPECT_LE(sizeOf("level/button1.png").height * 0.75, 120);
}

const json* findNode(const json& root, const std::string& name, const json** parent) {
    const json* hit = nullptr;
    walk(root, nullptr, [&](const json& node, const json* up) {
        if (!hit && node.value("name", "") == name) hit = &node, *parent = up;
    });
    return hit;
}

TEST(AssetTree, LayoutsLeaveRoomForTheMovesTheCodeMakes) {
    // Hall type 2 puts Button_game_1 at (360, 540) in its parent: all five share the full-screen root.
    auto hall = builtLayout("picture/HallScene.json");
    ASSERT_TRUE(hall);
    const json& root = (*hall)["root"];
    EXPECT_EQ(root.value("size", json()), json::array({540, 960}));
    for (int n = 1; n <= 5; ++n) {
        const json* parent = nullptr;
        const json* button = findNode(root, "Button_game_" + std::to_string(n), &parent);
        ASSERT_TRUE(button) << n;
        EXPECT_EQ(parent, &root) << "Button_game_" << n << " is not a child of the full-screen panel";
    }
    // Without a free revive Button_fuhuobi moves right by 110 and stands alone in the middle.
    auto revive = builtLayout("picture/FuoHuo.json");
    ASSERT_TRUE(revive);
    const json *notesParent = nullptr, *freeParent = nullptr;
    const json* notes = findNode((*revive)["root"], "Button_fuhuobi", &notesParent);
    const json* free = findNode((*revive)["root"], "Button_free", &freeParent);
    ASSERT_TRUE(notes && free && notesParent);
    EXPECT_EQ(notesParent, freeParent);
    EXPECT_DOUBLE_EQ(free->value("x", 0.0) - notes->value("x", 0.0), 220);
    EXPECT_DOUBLE_EQ(notes->value("x", 0.0) + 110, sizeOf(notesParent->value("picture", "")).width / 2.0);
}

}  // namespace
}  // namespace asset_test
