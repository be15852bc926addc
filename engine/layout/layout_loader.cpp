/*
 * Turns a JSON document into a tree of nodes. parseLayout parses the text and hands the root
 * object to build, which makes the node through makeKind, applies the fields common to all kinds
 * and then calls itself for the children. Values are read through Fields, which checks types and
 * supplies defaults. Any mistake throws a LayoutError that unwinds the whole recursion to
 * parseLayout, so a caller gets a complete tree or null, never a partial one. One Trail is shared
 * by the recursion and is turned into a path only for an error message.
 */
#include "engine/layout/layout_loader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/node/sprite.h"
#include "engine/ui/atlas_text_widget.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_widget.h"

namespace engine {
namespace {
using nlohmann::json;

constexpr size_t kMaxDepth = 100;  // deeper trees are refused rather than risking the stack

// What went wrong and where; caught at the API boundary.
struct LayoutError {
    std::string message;
};

// Being noreturn, it lets functions that return a value end with a call to it.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw LayoutError{where + ": " + what};
}

// Child indices from the root down to a node; named only when something is wrong there.
using Trail = std::vector<size_t>;

// Up to six steps are written in full; a longer trail keeps its first two and last two. With eight
// steps, k = 2 writes "..." and jumps to 5, the loop's increment makes it 6, and steps 6 and 7
// follow.
std::string describe(const Trail& trail) {
    auto step = [](size_t i) { return ".children[" + std::to_string(i) + "]"; };
    std::string out = "root";
    for (size_t k = 0; k < trail.size(); ++k) {
        if (trail.size() > 6 && k == 2) {
            out += "...";
            k = trail.size() - 3;
            continue;
        }
        out += step(trail[k]);
    }
    return out;
}

// Reads the typed fields of one node object; a field that is absent or null takes its default.
class Fields {
  public:
    // Keeps references only, so the object and the trail must outlive it. The trail is read when
    // an error is reported, which is right as long as build has restored it to this node by then.
    Fields(const json& object, const Trail& trail) : object_(object), trail_(trail) {}

    const json* find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() || it->is_null() ? nullptr : &*it;
    }
    bool has(const char* key) const { return find(key) != nullptr; }
    std::string where(const char* key) const { return describe(trail_) + "." + key; }

    float number(const char* key, float fallback) const {
        const json* v = find(key);
        if (!v) return fallback;
        return toNumber(*v, key);
    }
    // Takes whole numbers only; 2.0 is stored as a floating-point value and is refused.
    int integer(const char* key, int fallback) const {
        const json* v = find(key);
        if (!v) return fallback;
        if (!v->is_number_integer()) fail(where(key), "expected an integer");
        // The parser stores non-negative integers as unsigned. They are compared as unsigned,
        // since a value above the int64_t range would turn negative if read as signed and could
        // slip past the check.
        if (v->is_number_unsigned()) {
            auto u = v->get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<int>::max())) fail(where(key), "out of range");
            return int(u);
        }
        auto i = v->get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            fail(where(key), "out of range");
        return int(i);
    }
    bool boolean(const char* key, bool fallback) const {
        const json* v = find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) fail(where(key), "expected true or false");
        return v->get<bool>();
    }
    std::string text(const char* key, const std::string& fallback = "") const {
        const json* v = find(key);
        if (!v) return fallback;
        if (!v->is_string()) fail(where(key), "expected a string");
        return v->get<std::string>();
    }
    Vec2 pair(const char* key, Vec2 fallback) const {
        const json* v = find(key);
        if (!v) return fallback;
        if (!v->is_array() || v->size() != 2) fail(where(key), "expected [a, b]");
        return {toNumber((*v)[0], key), toNumber((*v)[1], key)};
    }
    // Negative dimensions become 0, so [-5, 20] gives 0 by 20.
    Size size(const char* key, Size fallback) const {
        Vec2 p = pair(key, {fallback.width, fallback.height});
        return {std::max(0.f, p.x), std::max(0.f, p.y)};
    }
    uint8_t byte(const char* key, uint8_t fallback) const { return clampByte(number(key, fallback)); }
    Color3B color(const char* key, Color3B fallback) const {
        const json* v = find(key);
        if (!v) return fallback;
        if (!v->is_array() || v->size() != 3) fail(where(key), "expected [r, g, b]");
        return {clampByte(toNumber((*v)[0], key)), clampByte(toNumber((*v)[1], key)),
                clampByte(toNumber((*v)[2], key))};
    }
    // One of the names, by index; absent or unknown names give the fallback.
    int choice(const char* key, std::initializer_list<const char*> names, int fallback) const {
        std::string value = text(key);
        int i = 0;
        for (const char* name : names) {
            if (value == name) return i;
            ++i;
        }
        return fallback;
    }

  private:
    // Limits the value to ±1e9 before narrowing it to float, so 1e12 becomes 1e9 instead of an
    // error.
    float toNumber(const json& v, const char* key) const {
        if (!v.is_number()) fail(where(key), "expected a number");
        double d = v.get<double>();
        if (!std::isfinite(d)) fail(where(key), "not a finite number");
        return float(std::clamp(d, -1e9, 1e9));
    }
    // Clamping comes before rounding so the cast cannot wrap: 300 gives 255, and 127.5 rounds to
    // 128.
    static uint8_t clampByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 255.f))); }

    const json& object_;
    const Trail& trail_;
};

TextAlign alignOf(const Fields& f) {
    switch (f.choice("align", {"left", "center", "right"}, 0)) {
        case 1:
            return TextAlign::Center;
        case 2:
            return TextAlign::Right;
        default:
            return TextAlign::Left;
    }
}

void applyPanelFields(Panel& panel, const Fields& f, bool clipByDefault) {
    panel.setClipping(f.boolean("clip", clipByDefault));
    panel.setBackgroundPicture(f.text("background"));
    // The colour is left alone unless one of the two fields is present; the other then takes its
    // default. An opacity of 128 alone gives half-transparent white.
    if (f.has("backgroundColor") || f.has("backgroundOpacity"))
        panel.setBackgroundColor(f.color("backgroundColor", {255, 255, 255}),
                                 f.byte("backgroundOpacity", 255));
}

// Accepts a string, of which the first byte counts, or a character code limited to 0..255. Both
// "7" and 55 give '7'; an empty string or another type is an error.
char firstCharOf(const Fields& f) {
    const json* v = f.find("first");
    if (!v) return '0';
    if (v->is_string() && !v->get_ref<const std::string&>().empty())
        return v->get_ref<const std::string&>()[0];
    if (v->is_number_integer()) return char(std::clamp(f.integer("first", '0'), 0, 255));
    fail(f.where("first"), "expected a character or a character code");
}

// The node of a kind with the fields of that kind; anchorDefault receives the kind's anchor.
Ptr<Node> makeKind(const std::string& kind, const Fields& f, Vec2& anchorDefault) {
    anchorDefault = {0.5f, 0.5f};
    if (kind == "sprite") {
        std::string picture = f.text("picture");
        return picture.empty() ? Ptr<Node>(Sprite::create()) : Ptr<Node>(Sprite::create(picture));
    }
    if (kind == "image") return ImageView::create(f.text("picture"));
    if (kind == "button") {
        std::string normal = f.text("normal");
        auto button = Button::create(normal, f.text("pressed"), f.text("disabled"));
        button->setTitle(f.text("title"));
        // The button's own values serve as fallbacks, so an absent field keeps what the widget
        // started with.
        button->setTitleFontSize(f.number("titleSize", button->getTitleFontSize()));
        button->setTitleColor(f.color("titleColor", button->getTitleColor()));
        bool enabled = f.boolean("enabled", true);
        button->setTouchEnabled(enabled);
        button->setBright(enabled);
        return button;
    }
    if (kind == "text") {
        auto text = TextWidget::create(f.text("text"), f.text("font"), f.number("fontSize", 20));
        text->setAlignment(alignOf(f));
        return text;
    }
    if (kind == "atlasText") {
        Vec2 glyph = f.pair("glyph", {0, 0});
        // Fractions of a glyph size are cut off: [16.9, 24] gives 16 by 24.
        return AtlasTextWidget::create(f.text("text"), f.text("picture"), int(glyph.x), int(glyph.y),
                                       firstCharOf(f));
    }
    if (kind == "loadingBar") {
        auto bar = LoadingBar::create(f.text("picture"), f.number("percent", 100));
        // Any other known or unknown name leaves the bar's initial direction untouched.
        if (f.choice("direction", {"left", "right"}, 0) == 1) bar->setDirection(BarDirection::FromRight);
        return bar;
    }
    if (kind == "panel") {
        anchorDefault = {0, 0};
        auto panel = Panel::create();
        applyPanelFields(*panel, f, false);
        return panel;
    }
    if (kind == "scrollView") {
        anchorDefault = {0, 0};
        auto view = ScrollView::create();
        applyPanelFields(*view, f, true);
        // The order must match the names passed to choice(), whose result is used as the index. It
        // stays within 0..2 because the fallback is 0.
        static constexpr ScrollDirection directions[] = {ScrollDirection::Vertical,
                                                         ScrollDirection::Horizontal, ScrollDirection::Both};
        view->setDirection(directions[f.choice("direction", {"vertical", "horizontal", "both"}, 0)]);
        view->setScrollBarShown(f.boolean("scrollBar", true));
        return view;
    }
    return Node::create();  // "node" and every kind this loader does not know
}

// The trail must name this node on entry, and it is the same again on a normal return. Its length
// is the depth: the root has 0, and a node at depth 101 is refused.
Ptr<Node> build(const json& object, Trail& trail) {
    if (!object.is_object()) fail(describe(trail), "expected an object");
    if (trail.size() > kMaxDepth) fail(describe(trail), "nested too deeply");
    Fields f(object, trail);
    std::string kind = f.text("kind", "node");
    Vec2 anchor;
    Ptr<Node> node = makeKind(kind, f, anchor);

    node->setName(f.text("name"));
    node->setTag(f.integer("tag", 0));
    node->setPosition(f.number("x", 0), f.number("y", 0));
    node->setAnchorPoint(f.pair("anchor", anchor));
    if (f.has("size")) {
        Size size = f.size("size", {});
        // For a text widget the size is the box its text is laid out in, so it goes to setTextBox
        // instead of the content size.
        if (auto* text = dynamic_cast<TextWidget*>(node.get()))
            text->setTextBox(size);
        else
            node->setContentSize(size);
    }
    // Scale is either one number for both axes or a pair, so the type is looked at before choosing
    // the reader.
    if (const json* scale = f.find("scale"); scale && scale->is_array()) {
        Vec2 s = f.pair("scale", {1, 1});
        node->setScale(s.x, s.y);
    } else {
        node->setScale(f.number("scale", 1));
    }
    node->setRotation(f.number("rotation", 0));
    node->setLocalZOrder(f.integer("z", 0));  // taken over by the parent when it adds the node
    node->setVisible(f.boolean("visible", true));
    node->setOpacity(f.byte("opacity", 255));
    node->setColor(f.color("color", {255, 255, 255}));

    Node* holder = node.get();
    // Children of a scroll view go into its inner container. The container defaults to the view's
    // own size, so the "size" field has to be applied before this step.
    if (auto* view = dynamic_cast<ScrollView*>(node.get())) {
        view->setContainerSize(f.size("innerSize", view->getContentSize()));
        holder = view->getContainer();
    }
    if (const json* children = f.find("children")) {
        if (!children->is_array()) fail(f.where("children"), "expected an array");
        for (size_t i = 0; i < children->size(); ++i) {
            trail.push_back(i);
            Ptr<Node> child = build((*children)[i], trail);
            // Skipped when a child throws, which does no harm: the message already holds its path
            // and the trail is dropped with the whole parse.
            trail.pop_back();
            holder->addChild(child);
        }
    }
    return node;
}
}  // namespace

Ptr<Node> parseLayout(const std::string& jsonText, const std::string& nameForLog) {
    try {
        json document = json::parse(jsonText);
        if (!document.is_object()) fail("document", "expected an object");
        // The version is optional and its value is not compared with anything; only its type is
        // checked.
        if (const auto version = document.find("layout"); version != document.end() && !version->is_number())
            fail("layout", "expected a version number");
        const auto root = document.find("root");
        if (root == document.end() || root->is_null()) fail("document", "no root node");
        Trail trail;
        return build(*root, trail);
    } catch (const LayoutError& e) {
        // LayoutError does not derive from std::exception, so it needs a handler of its own; the
        // next one takes the JSON parser's errors.
        log("layout %s: %s", nameForLog.c_str(), e.message.c_str());
    } catch (const std::exception& e) {
        log("layout %s: %s", nameForLog.c_str(), e.what());
    }
    return nullptr;
}

Ptr<Node> loadLayout(const std::string& assetPath) {
    Files& files = Files::instance();
    // Checked first so that a missing file is logged as such and not as a JSON syntax error.
    if (!files.exists(assetPath)) {
        log("layout %s: file not found", assetPath.c_str());
        return nullptr;
    }
    return parseLayout(files.readText(assetPath), assetPath);
}

}  // namespace engine
