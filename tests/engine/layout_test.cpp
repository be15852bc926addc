// The layout loader: node kinds, fields and defaults from a fixture, every extension, and refusals.

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/sprite.h"
#include "engine/render/picture_info.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/atlas_text_widget.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_widget.h"
#include "tests/support/pictures.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

// Layouts come from the fixture folder, pictures from a temporary asset root searched first.
class LayoutTest : public testing_support::StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        // These sizes return in the expectations: a node whose size equals its picture's, such as
        // Button_play with 120 x 60, has taken it from there.
        struct {
            const char* name;
            int w, h;
        } pictures[] = {{"ui/play.png", 120, 60},
                        {"ui/play_down.png", 120, 60},
                        {"ui/logo.png", 64, 32},
                        {"ui/digits.png", 100, 20},
                        {"ui/bar.png", 300, 30}};
        // The assertion ends the setup at the first picture that can't be written, and the test
        // body is then skipped.
        for (auto& p : pictures) ASSERT_TRUE(testing_support::writeTestPicture(assets_ / p.name, p.w, p.h));
        clearPictureCache();
    }

    // The first node of that name, parent before children, earlier children first.
    static Node* find(Node* node, const std::string& name) {
        // Also ends the search on a null node, by returning it, so a failed load gives null
        // instead of a crash here.
        if (!node || node->getName() == name) return node;
        for (auto& child : node->getChildren())
            if (Node* hit = find(child, name)) return hit;
        return nullptr;
    }
    template <class T>
    static T* as(Node* root, const std::string& name) {
        // A missing name and a node of another type both end as null, since a dynamic_cast of null
        // is null. The failure is recorded without stopping the test, so callers guard their block
        // with an if and go on to the next node.
        auto* node = dynamic_cast<T*>(find(root, name));
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    testing_support::TestAssetRoot assets_{{"", BRISKO_SOURCE_DIR "/tests/engine/data"}};
};

TEST_F(LayoutTest, BuildsTheTreeOfTheFile) {
    Ptr<Node> root = loadLayout("layout_widgets.json");
    ASSERT_TRUE(root);
    struct Expect {
        const char* name;
        const char* kind;
        int tag;
        Vec2 position;
        Size size;
        Vec2 anchor;
    };
    const Vec2 centre{0.5f, 0.5f}, corner{0, 0};
    // Sizes come from different sources. The score is three digits of 10 x 20 each, so 30 x 20.
    // The title is measured with the engine's own function, because its size depends on the font.
    // Sprite_size has 10 x 10 even though it is scaled, as the content size leaves the scale out.
    // Panels and the scroll view are anchored at their corner, the other kinds at their centre
    // unless a row says otherwise.
    const std::vector<Expect> table = {
        {"root", "panel", 0, {0, 0}, {540, 960}, corner},
        {"Button_play", "button", 7, {270, 480}, {120, 60}, centre},
        {"Button_locked", "button", 0, {270, 300}, {120, 60}, centre},
        {"Image_logo", "image", 0, {270, 800}, {64, 32}, centre},
        {"Text_title", "text", 0, {20, 900}, measureText("Hello", "", 30), {0, 1}},
        {"Text_box", "text", 0, {0, 0}, {200, 40}, centre},
        {"AtlasLabel_score", "atlasText", 0, {100, 50}, {30, 20}, centre},
        {"ProgressBar", "loadingBar", 0, {0, 0}, {300, 30}, centre},
        {"ScrollView_1", "scrollView", 0, {300, 520}, {200, 400}, corner},
        {"panel_1", "panel", 0, {0, 0}, {200, 1200}, corner},
        {"bg_1", "sprite", 0, {0, 0}, {64, 32}, centre},
        {"Sprite_size", "sprite", 0, {0, 0}, {10, 10}, centre},
        {"Unknown_1", "node", 0, {5, 6}, {0, 0}, centre},
        {"dup", "node", 1, {0, 0}, {0, 0}, centre},  // the parent comes before its namesake child
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.name);
        Node* node = find(root, e.name);
        ASSERT_NE(node, nullptr);
        // The kind is a C string, so its characters are compared and not its address.
        EXPECT_STREQ(node->kind(), e.kind);
        EXPECT_EQ(node->getTag(), e.tag);
        EXPECT_EQ(node->getPosition(), e.position);
        EXPECT_EQ(node->getContentSize(), e.size);
        EXPECT_EQ(node->getAnchorPoint(), e.anchor);
    }
    // File order, except that the negative z-order comes first.
    std::vector<std::string> names;
    // Lists the direct children of the root. panel_1 and bg_1 are absent because they sit inside
    // the scroll view, and dup appears twice because names need not be unique.
    for (auto& child : root->getChildren()) names.push_back(child->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"Image_logo", "Button_play", "Button_locked", "Text_title",
                                               "Text_box", "AtlasLabel_score", "ProgressBar", "ScrollView_1",
                                               "Sprite_size", "Unknown_1", "dup", "dup"}));
}

TEST_F(LayoutTest, TakesTheFieldsOfEachKind) {
    Ptr<Node> root = loadLayout("layout_widgets.json");
    ASSERT_TRUE(root);
    auto* panel = dynamic_cast<Panel*>(root.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getBackgroundColor(), Color4B(0, 0, 64, 255));
    // The root panel does not clip while panel_1 below does, so clipping is a setting of each
    // panel and not fixed by its kind.
    EXPECT_FALSE(panel->isClipping());

    if (auto* b = as<Button>(root, "Button_play")) {
        EXPECT_EQ(b->getNormalPicture(), "ui/play.png");
        EXPECT_TRUE(b->isTouchEnabled() && b->isBright());
        EXPECT_EQ(b->getTitle(), "Go");
        EXPECT_EQ(b->getTitleFontSize(), 28);
        EXPECT_EQ(b->getTitleColor(), Color3B(0, 0, 0));
    }
    if (auto* b = as<Button>(root, "Button_locked")) {
        // Both flags must be false for this to pass: the button ignores touches and is also drawn
        // as disabled.
        EXPECT_FALSE(b->isTouchEnabled() || b->isBright());
        EXPECT_EQ(b->describePicture(), "ui/play.png");  // no disabled picture: the normal one
    }
    if (auto* image = as<ImageView>(root, "Image_logo")) {
        EXPECT_EQ(image->getPicture(), "ui/logo.png");
        // The two factors differ, so a loader that used one of them for both axes would fail.
        EXPECT_EQ(image->getScaleX(), 0.5f);
        EXPECT_EQ(image->getScaleY(), 2.f);
        EXPECT_EQ(image->getRotation(), 90);
        EXPECT_EQ(image->getLocalZOrder(), -1);
    }
    if (auto* text = as<TextWidget>(root, "Text_title")) {
        EXPECT_EQ(text->getText(), "Hello");
        EXPECT_EQ(text->getFontSize(), 30);
        EXPECT_EQ(text->getAlignment(), TextAlign::Center);
        EXPECT_EQ(text->getColor(), Color3B(255, 0, 0));
        // Opacity is held apart from the colour, which has three channels and stays pure red here.
        EXPECT_EQ(text->getOpacity(), 128);
    }
    if (auto* atlas = as<AtlasTextWidget>(root, "AtlasLabel_score")) {
        EXPECT_EQ(atlas->getString(), "120");
        EXPECT_EQ(atlas->getPicture(), "ui/digits.png");
    }
    if (auto* bar = as<LoadingBar>(root, "ProgressBar")) {
        EXPECT_EQ(bar->getPercent(), 40);
        EXPECT_EQ(bar->getDirection(), BarDirection::FromRight);
    }
    if (auto* view = as<ScrollView>(root, "ScrollView_1")) {
        EXPECT_EQ(view->getDirection(), ScrollDirection::Horizontal);
        EXPECT_FALSE(view->isScrollBarShown());
        EXPECT_TRUE(view->isClipping());
        // The container is the area that scrolls, 200 x 1200, behind a view of 200 x 400, so 800
        // of its height lies outside the view at a time.
        EXPECT_EQ(view->getContainerSize(), Size(200, 1200));
        // Children of a scroll view go into its container. Code that walks up from them meets the
        // container before the view.
        EXPECT_EQ(find(root, "panel_1")->getParent(), view->getContainer());
        EXPECT_EQ(find(root, "bg_1")->getParent(), view->getContainer());
    }
    if (auto* inner = as<Panel>(root, "panel_1")) {
        EXPECT_TRUE(inner->isClipping());
    }
    EXPECT_FALSE(find(root, "bg_1")->isVisible());
    // getScale gives the one factor shared by both axes, unlike the logo above, whose factors
    // differ.
    EXPECT_EQ(find(root, "Sprite_size")->getScale(), 3);
    EXPECT_EQ(find(root, "Unknown_1")->getChildrenCount(), 0u);
}

TEST_F(LayoutTest, LoadedButtonsTakeTaps) {
    Ptr<Node> root = loadLayout("layout_widgets.json");
    ASSERT_TRUE(root);
    // The tree must be on the stage before touches can reach its buttons.
    scene->addChild(root);
    // Runs a frame in which no time passes, so nothing that depends on time moves before the taps.
    Stage::instance().step(0);
    std::vector<std::string> clicked;
    for (const char* name : {"Button_play", "Button_locked"})
        as<Button>(root, name)->setClickListener([&](Node* sender) { clicked.push_back(sender->getName()); });
    // These are the centres of the two buttons. The root is a panel at (0, 0) anchored at its
    // corner, so positions in the file are also stage positions.
    for (Vec2 p : {Vec2(270, 480), Vec2(270, 300)}) {
        Stage::instance().touchBegan(p);
        Stage::instance().touchEnded(p);
    }
    // The locked button has a listener too, so its absence shows that the tap was refused and not
    // that nobody was listening.
    EXPECT_EQ(clicked, std::vector<std::string>{"Button_play"});
}

TEST_F(LayoutTest, EveryExtensionLoads) {
    const std::string text =
        R"({"layout": 1, "root": {"kind": "panel", "name": "r", "children": [{"name": "c"}]}})";
    // All three files hold the same JSON text, so the contents decide how a file is read, and a
    // .csb file is no binary format here.
    for (const char* name : {"ui/a.json", "ui/a.ExportJson", "ui/a.csb"}) {
        assets_.write(name, text);
        Ptr<Node> root = loadLayout(name);
        ASSERT_TRUE(root) << name;
        EXPECT_EQ(root->getName(), "r");
        EXPECT_EQ(root->getChildrenCount(), 1u);
    }
}

TEST_F(LayoutTest, MissingFieldsTakeTheirDefaults) {
    // A field set to null counts as missing, for the kind as well as for a number. The anchor is
    // the one default here that depends on the kind.
    const std::vector<std::pair<std::string, Vec2>> table = {
        {R"({})", {0.5f, 0.5f}},
        {R"({"kind": null, "x": null})", {0.5f, 0.5f}},
        {R"({"kind": "button"})", {0.5f, 0.5f}},
        {R"({"kind": "text"})", {0.5f, 0.5f}},
        {R"({"kind": "panel"})", {0, 0}},
        {R"({"kind": "scrollView"})", {0, 0}},
    };
    for (const auto& [object, anchor] : table) {
        SCOPED_TRACE(object);
        LogCapture log;
        // The document has no "layout" entry, so that field may be left out. The second argument
        // names the document in log messages.
        Ptr<Node> node = parseLayout(R"({"root": )" + object + "}", "defaults");
        ASSERT_TRUE(node);
        // Relying on defaults is normal use and must not fill the log.
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(node->getAnchorPoint(), anchor);
        EXPECT_EQ(node->getName(), "");
        EXPECT_EQ(node->getTag(), 0);
        EXPECT_EQ(node->getPosition(), Vec2(0, 0));
        // A button without a picture and a text without any words have no size of their own, so
        // they stay at zero as well.
        EXPECT_EQ(node->getContentSize(), Size(0, 0));
        EXPECT_EQ(node->getScaleX(), 1);
        EXPECT_EQ(node->getScaleY(), 1);
        EXPECT_EQ(node->getRotation(), 0);
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ(node->getOpacity(), 255);
        EXPECT_EQ(node->getColor(), Color3B(255, 255, 255));
    }
}

TEST_F(LayoutTest, MalformedDocumentsGiveNullAndOneLogLine) {
    // Builds 150 nested levels and closes every bracket, so the text is valid JSON and the refusal
    // can come from its depth alone. Left unclosed, it would be reported as a parse error instead.
    std::string deep = R"({"root": )";
    for (int i = 0; i < 150; ++i) deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 150; ++i) deep += "]}";
    deep += "}";
    // The document, and a part of the log line that says where the fault is.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"", "parse"},
        {"not json", "parse"},
        {R"({"root": {)", "parse"},
        {"[1, 2]", "document"},
        {"{}", "no root"},
        {R"({"root": null})", "no root"},
        {R"({"root": 5})", "root"},
        {R"({"layout": "one", "root": {}})", "layout"},
        {R"({"root": {"x": "12"}})", "root.x"},
        {R"({"root": {"kind": 3}})", "root.kind"},
        {R"({"root": {"visible": 1}})", "root.visible"},
        {R"({"root": {"tag": 1.5}})", "root.tag"},
        {R"({"root": {"tag": 99999999999}})", "root.tag"},
        {R"({"root": {"color": [1, 2, "x"]}})", "root.color"},
        {R"({"root": {"scale": [1, 2, 3]}})", "root.scale"},
        {R"({"root": {"children": {}}})", "root.children"},
        {R"({"root": {"children": [{}, 3]}})", "root.children[1]"},
        {R"({"root": {"children": [{"size": [1]}]}})", "root.children[0].size"},
        {R"({"root": {"kind": "atlasText", "first": []}})", "root.first"},
        {R"({"root": {"kind": "scrollView", "innerSize": "big"}})", "root.innerSize"},
        {deep, "too deeply"},
    };
    // A fault is located by its path from the root, with children counted from 0: in [{}, 3] the
    // number is root.children[1]. Values are not converted, so "12" is no number and 1 is no
    // boolean. A tag must be whole and fit its integer type, which 99999999999 does not with 32
    // bits.
    for (const auto& [text, where] : table) {
        // The deeply nested document has over 2000 characters, so the trace shows just its
        // beginning.
        SCOPED_TRACE(text.substr(0, 60));
        LogCapture log;
        // One bad value anywhere refuses the whole document; no partly built tree is returned.
        EXPECT_FALSE(parseLayout(text, "bad.json"));
        // Must be an assertion, since the checks after it read the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("bad.json"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(where), std::string::npos) << log.lines()[0];
    }
}

TEST_F(LayoutTest, MissingFileGivesNullAndOneLogLine) {
    LogCapture log;
    EXPECT_FALSE(loadLayout("ui/none.json"));
    // An empty text would earn a parse message of its own, so a single line shows that loading
    // stops at the missing file and does not go on to parse nothing.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("ui/none.json"));
}

}  // namespace
