// Text layout and line placement, as both hosts' renderers use them.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/draw_target.h"
#include "engine/render/text_layout.h"

using namespace engine;

namespace {

// A back end whose font draws every byte 10 units wide, lines 20 apart; counts what it lays out.
class FixedLayouter : public TextLayouter {
  public:
    int built = 0;

  protected:
    TextLayout build(const std::string& utf8, const std::string&, float, float boxWidth) override {
        ++built;
        return layoutText(utf8, boxWidth, 20,
                          [](const std::string& line) { return 10.f * static_cast<float>(line.size()); });
    }
};

TEST(TextLayout, WrapsAndMeasuresWithinTheBox) {
    FixedLayouter text;
    const TextLayout& wrapped = text.layout("abcdefg\nhi", "", 20, 35);
    ASSERT_EQ(wrapped.lines.size(), 4u);
    EXPECT_EQ(wrapped.lines[0].text, "abc");
    EXPECT_EQ(wrapped.lines[2].text, "g");
    EXPECT_EQ(wrapped.lines[3].text, "hi");
    EXPECT_EQ(wrapped.extent, (Size{30, 80}));

    struct Case {
        const char* text;
        float fontSize;
        Size box, measured;
    };
    const Case cases[] = {
        {"abcdefg", 20, {0, 0}, {70, 20}},    // unbounded: one line
        {"abcdefg", 20, {35, 30}, {30, 30}},  // three lines, cut to the box's height
        {"abcdefg", 20, {0, 10}, {70, 10}},   // only the height bounded
        {"", 20, {35, 30}, {0, 0}},           // nothing to show
        {"abc", 0, {35, 30}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text.measure(c.text, "", c.fontSize, c.box), c.measured) << c.text << " in " << c.box.width;
}

TEST(TextLayout, KeepsLayoutsByTextFontSizeAndWidth) {
    FixedLayouter text;
    text.layout("abc", "a.ttf", 20, 0);
    text.measure("abc", "a.ttf", 20, {0, 50});  // the same layout: the height does not wrap
    EXPECT_EQ(text.built, 1);
    text.layout("abc", "b.ttf", 20, 0);
    text.layout("abc", "a.ttf", 21, 0);
    text.layout("abc", "a.ttf", 20, 15);
    EXPECT_EQ(text.built, 4);
}

TEST(TextLayout, PlacesEachLineByAlignmentFromTheBoxTop) {
    TextLayout layout;
    layout.lines = {{"wide", 40}, {"ab", 20}};
    layout.lineHeight = 25;
    layout.extent = {40, 50};
    DrawCommand c;
    c.fontSize = 20;
    struct Case {
        TextAlign align;
        Size box;
        float left, top;  // of the second line
    };
    const Case cases[] = {
        {TextAlign::Left, {100, 80}, 0, 55},
        {TextAlign::Center, {100, 80}, 40, 55},
        {TextAlign::Right, {100, 80}, 80, 55},
        {TextAlign::Center, {0, 0}, 10, 25},  // no box: the lines' own extent
    };
    for (const Case& k : cases) {
        c.align = k.align;
        c.size = k.box;
        // A 30-pixel picture of a line rendered at 40 pixels stands 15 units high.
        auto q = textLineCorners(c, layout, 1, 30, 40);
        EXPECT_EQ(q[0].local, (Vec2{k.left, k.top - 15})) << static_cast<int>(k.align);
        EXPECT_EQ(q[2].local, (Vec2{k.left + 20, k.top})) << static_cast<int>(k.align);
        EXPECT_EQ(q[0].v, 1);  // the picture's top row at the line's top
        EXPECT_EQ(q[2].v, 0);
    }
}

TEST(TextLayout, RendersAtTheOutputAndCommandScale) {
    DrawCommand c;
    c.fontSize = 20;
    c.transform.d = 1.5f;  // drawn half as high again
    EXPECT_EQ(textPixelSize(c, 2), 60);
    c.fontSize = 0.01f;
    EXPECT_EQ(textPixelSize(c, 2), 1);  // never below a pixel
}

}  // namespace
