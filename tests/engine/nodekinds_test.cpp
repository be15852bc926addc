// Node kinds: text and character-map labels, the fill bar, draw nodes, particle systems and menus (also
// inside scroll views).

#include <functional>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/event/listeners.h"
#include "engine/files/files.h"
#include "engine/node/char_map_label.h"
#include "engine/node/draw_node.h"
#include "engine/node/fill_bar.h"
#include "engine/node/label.h"
#include "engine/node/menu.h"
#include "engine/node/particles.h"
#include "engine/render/picture_info.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/pictures.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

// A PNG holding only its header: enough for picture sizes, which never decode pixels.
std::string pngHeader(unsigned width, unsigned height) {
    // PNG stores integers with the highest byte first, so 270 (0x10E) becomes 00 00 01 0E. The
    // braces build the string from single characters, which keeps the zero bytes that a C string
    // would stop at.
    auto be32 = [](unsigned v) {
        return std::string{char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    // 13 is the length of the IHDR data: four bytes of width, four of height and the five single
    // bytes appended next.
    png += be32(13) + "IHDR" + be32(width) + be32(height);
    png += std::string{8, 6, 0, 0, 0};  // 8-bit RGBA, no interlace
    png += be32(0);                     // the checksum is not read for a size
    return png;
}

// A stage with a running scene and an asset root of made-up pictures.
class NodeKindsTest : public testing_support::StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        // Names such as btn.png recur across tests while every test has its own asset root, so
        // sizes remembered from an earlier test are dropped before new pictures are written.
        clearPictureCache();
    }
    // Must run before a node that takes its size from the picture is created.
    void picture(const std::string& name, unsigned w, unsigned h) { assets_.write(name, pngHeader(w, h)); }
    // The commands the running scene draws now.
    std::vector<DrawCommand> frame() const {
        DrawList list;
        Stage::instance().buildDrawList(list);
        return list.commands();
    }
    // Picks commands by the node that emitted them and keeps their draw order. Commands of child
    // nodes are left out, which is why the toggle test asks for the selected state rather than for
    // the toggle itself.
    std::vector<DrawCommand> drawnBy(const Node* n) const {
        std::vector<DrawCommand> out;
        for (auto& c : frame())
            if (c.node == n) out.push_back(c);
        return out;
    }

  private:
    testing_support::TestAssetRoot assets_;
};

// ---- Text measurement and text labels

TEST(TextMetricsTest, EstimateByCharacterWidthAndLines) {
    // A zero in the box leaves that dimension unlimited.
    struct Case {
        const char* name;
        std::string text;
        float size;
        Size box, expected;
    };
    const Case cases[] = {
        {"empty", "", 20, {}, {0, 0}},
        {"ascii", "abcd", 20, {}, {44, 24}},
        {"widest line wins", "ab\ncdef", 10, {}, {22, 24}},
        {"trailing newline adds a line", "ab\n", 10, {}, {11, 24}},
        {"cjk takes a full em", "\xe5\x89\xa9\xe4\xbd\x99", 30, {}, {60, 36}},  // two ideographs
        {"mixed", "a\xe6\x98\x9f", 10, {}, {15.5f, 12}},
        {"box width wraps", "abcdefgh", 10, {25, 0}, {22, 24}},
        {"box height clips", "a\nb\nc", 10, {0, 20}, {5.5f, 20}},
    };
    for (const auto& c : cases) {
        Size s = measureText(c.text, "", c.size, c.box);
        EXPECT_FLOAT_EQ(s.width, c.expected.width) << c.name;
        EXPECT_FLOAT_EQ(s.height, c.expected.height) << c.name;
    }
}

TEST(TextMetricsTest, InstalledMeasurerIsUsedUntilCleared) {
    // The measurer is shared by the whole process. Clearing it in a destructor keeps the fake out
    // of later tests however this one ends.
    struct Restore {
        ~Restore() { setTextMeasurer(nullptr); }
    } restore;
    std::string seenFont;
    // One unit per character and a height equal to the font size give 5 x 30, which cannot be
    // mistaken for the estimate of 82.5 x 36.
    setTextMeasurer([&](const std::string& text, const std::string& font, float size, Size) {
        seenFont = font;
        return Size(float(text.size()), size);
    });
    auto label = TextLabel::create("hello", "fonts/round.ttf", 30);
    EXPECT_EQ(label->getContentSize(), Size(5, 30));
    EXPECT_EQ(seenFont, "fonts/round.ttf");
    setTextMeasurer(nullptr);
    EXPECT_EQ(measureText("hello", "", 20), estimateText("hello", "", 20));
}

TEST_F(NodeKindsTest, TextLabelSizeFollowsItsStringAndDrawsOneTextCommand) {
    auto label = TextLabel::create("GO", "", 40);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getContentSize(), Size(44, 48));
    label->setString("00:00");
    EXPECT_EQ(label->getContentSize(), Size(110, 48));
    label->setString("a\nb");
    EXPECT_EQ(label->getContentSize(), Size(22, 96));

    label->setPosition(270, 480);
    label->setColor({30, 144, 255});
    label->setOpacity(128);
    scene->addChild(label);
    // The three lines of setup meet in one command: the colour's three channels are joined by the
    // opacity as alpha, and half of the 22 wide text is taken off x.
    auto cmds = drawnBy(label);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(cmds[0].text, "a\nb");
    EXPECT_EQ(cmds[0].size, Size(22, 96));
    EXPECT_EQ(cmds[0].color, Color4B(30, 144, 255, 128));
    EXPECT_FLOAT_EQ(cmds[0].transform.tx, 270 - 11);  // centred on its position
    EXPECT_EQ(label->describeText(), "a\nb");

    // An empty string emits no command at all, rather than a text command with nothing in it.
    label->setString("");
    EXPECT_TRUE(drawnBy(label).empty());
}

TEST_F(NodeKindsTest, TextLabelFontKindBoxAndAlignment) {
    struct Case {
        const char* font;
        std::string expectedCommandFont;
    };
    // A plain family name and an empty name both reach the command as an empty font, while a font
    // file's path is passed on unchanged. The upper-case extension shows that the case of ".TTF"
    // does not matter.
    for (const Case& c : {Case{"Arial", ""}, Case{"", ""}, Case{"fonts/score.TTF", "fonts/score.TTF"}}) {
        // Without the box "s" would measure 16.5 x 36. With it the label takes the full 200 x 50,
        // and the alignment travels in the command for the renderer to apply.
        auto label = TextLabel::create("s", c.font, 30, {200, 50}, TextAlign::Right);
        EXPECT_EQ(label->getContentSize(), Size(200, 50)) << "a box fixes the size";
        label->setPosition(270, 480);
        scene->addChild(label);
        auto cmds = drawnBy(label);
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].font, c.expectedCommandFont) << c.font;
        EXPECT_EQ(cmds[0].fontSize, 30);
        EXPECT_EQ(cmds[0].align, TextAlign::Right);
        label->removeFromParent();
    }
}

// ---- Character-map labels

TEST_F(NodeKindsTest, CharMapGlyphsComeFromTheirCells) {
    picture("score.png", 18 * 15, 40);    // "+" .. "9", one row
    picture("grid.png", 22 * 5, 30 * 2);  // "0" .. "9" in two rows of five
    struct Case {
        const char* name;
        std::string pic;
        int w, h;
        char first;
        std::string text;
        std::vector<Rect> sources;   // one per drawn character
        std::vector<float> offsets;  // x of each drawn character
    };
    // A cell's index is the character's code minus that of the first one, counted along the rows.
    // '1' is 49 - 43 = 6, so its cell starts at 6 * 18 = 108. In the grid '7' has index 7, which
    // is row 1, column 2, or (44, 30). 'a' lies past the strip's 15 cells and '*' one before its
    // start: neither is drawn, yet the last '1' still sits at 3 * 18 = 54.
    const Case cases[] = {
        {"score strip",
         "score.png",
         18,
         40,
         '+',
         "+10",
         {{0, 0, 18, 40}, {108, 0, 18, 40}, {90, 0, 18, 40}},
         {0, 18, 36}},
        {"characters outside keep their cell",
         "score.png",
         18,
         40,
         '+',
         "1a*1",
         {{108, 0, 18, 40}, {108, 0, 18, 40}},
         {0, 54}},
        {"second row", "grid.png", 22, 30, '0', "47", {{88, 0, 22, 30}, {44, 30, 22, 30}}, {0, 22}},
    };
    for (const auto& c : cases) {
        auto label = CharMapLabel::create(c.text, c.pic, c.w, c.h, c.first);
        ASSERT_TRUE(label) << c.name;
        // The width counts characters that have no glyph too: "1a*1" is 4 * 18 = 72 wide although
        // two glyphs are drawn.
        EXPECT_EQ(label->getContentSize(), Size(float(c.text.size() * c.w), float(c.h))) << c.name;
        // Anchored at its lower left corner, the label puts its first cell exactly at x = 100, so
        // the offsets can be compared without a centring term.
        label->setAnchorPoint({0, 0});
        label->setPosition(100, 100);
        scene->addChild(label);
        auto cmds = drawnBy(label);
        // Has to be an ASSERT, because the loop below indexes the expected lists by the number of
        // commands.
        ASSERT_EQ(cmds.size(), c.sources.size()) << c.name;
        for (size_t i = 0; i < cmds.size(); ++i) {
            EXPECT_EQ(cmds[i].source, c.sources[i]) << c.name << " glyph " << i;
            EXPECT_EQ(cmds[i].size, Size(float(c.w), float(c.h))) << c.name;
            EXPECT_FLOAT_EQ(cmds[i].transform.tx, 100 + c.offsets[i]) << c.name << " glyph " << i;
            EXPECT_EQ(cmds[i].picture, c.pic);
        }
        label->removeFromParent();
    }
}

TEST_F(NodeKindsTest, CharMapLabelIsCentredTintedAndResizesWithItsString) {
    picture("digits.png", 220, 30);
    auto label = CharMapLabel::create("0", "digits.png", 22, 30, '0');
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The label was created with one digit. Three digits make it 3 * 22 = 66 wide, and the glyphs
    // must be centred by that new width: the first starts 33 left of the position and 15 below it.
    label->setString("125");
    EXPECT_EQ(label->getContentSize(), Size(66, 30));
    EXPECT_EQ(label->describeText(), "125");
    label->setColor({255, 0, 0});
    label->setPosition(270, 480);
    scene->addChild(label);
    auto cmds = drawnBy(label);
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_FLOAT_EQ(cmds[0].transform.tx, 270 - 33);
    EXPECT_FLOAT_EQ(cmds[0].transform.ty, 480 - 15);
    EXPECT_EQ(cmds[2].color, Color4B(255, 0, 0, 255));
    EXPECT_FALSE(CharMapLabel::create("1", "digits.png", 0, 30, '0')) << "a glyph needs a size";
}

// ---- Fill bar

TEST_F(NodeKindsTest, FillBarRevealsThePictureFromTheLeft) {
    picture("progress.png", 200, 20);
    auto bar = FillBar::create("progress.png");
    bar->setPosition(80, 930);
    scene->addChild(bar);
    struct Case {
        float set, expectedPercentage, shownWidth;
    };
    // The shown width is the percentage of 200, so 37.5 gives 75. Values outside 0 to 100 are
    // clamped when set: 130 reads back as 100 and -5 as 0.
    for (const Case& c :
         {Case{0, 0, 0}, Case{37.5f, 37.5f, 75}, Case{100, 100, 200}, Case{130, 100, 200}, Case{-5, 0, 0}}) {
        bar->setPercentage(c.set);
        EXPECT_EQ(bar->getPercentage(), c.expectedPercentage);
        EXPECT_EQ(bar->getContentSize(), Size(200, 20)) << "the bar keeps the size of its frame";
        auto cmds = drawnBy(bar);
        if (c.shownWidth == 0) {
            EXPECT_TRUE(cmds.empty()) << "an empty bar must not draw the whole picture";
            continue;
        }
        ASSERT_EQ(cmds.size(), 1u) << c.set;
        // Source and drawn size shrink together, so the picture is uncovered at its natural scale
        // instead of being squeezed into a shorter bar.
        EXPECT_EQ(cmds[0].source, Rect(0, 0, c.shownWidth, 20)) << c.set;
        EXPECT_EQ(cmds[0].size, Size(c.shownWidth, 20)) << c.set;
        // The offset is half of the full 200, not half of the shown part. The left edge therefore
        // stays at -20 for every percentage while the right edge moves.
        EXPECT_FLOAT_EQ(cmds[0].transform.tx, 80 - 100) << "starts at the frame's left edge";
    }
}

// ---- Draw node

TEST_F(NodeKindsTest, DrawNodeEmitsItsShapesAsPolygons) {
    auto dn = DrawNode::create();
    dn->setPosition(25, 220);
    scene->addChild(dn);
    const std::vector<Vec2> square{{0, 0}, {490, 0}, {490, 490}, {0, 490}};
    // The arguments after the points are the fill colour, the border width and the border colour.
    // The later shapes go through the same polygon command with one of the two parts left out.
    dn->drawPolygon(square, {255, 255, 255, 255}, 1, {255, 255, 255, 255});
    dn->drawRect({10, 10}, {20, 30}, {255, 0, 0, 255}, 2);
    dn->drawSolidRect({0, 0}, {5, 5}, {0, 0, 255, 200});
    dn->drawPolygon({{0, 0}, {1, 1}}, {255, 255, 255, 255});  // not a polygon: ignored

    auto cmds = drawnBy(dn);
    // Four calls but three commands, in the order of the calls: two points enclose no area and add
    // nothing.
    ASSERT_EQ(cmds.size(), 3u);
    for (auto& c : cmds) EXPECT_EQ(c.kind, DrawCommand::Kind::Polygon);
    EXPECT_EQ(cmds[0].points, square);
    EXPECT_EQ(cmds[0].color, Color4B(255, 255, 255, 255));
    EXPECT_EQ(cmds[0].borderWidth, 1);
    // The points stay in the node's own coordinates and its position travels in the transform, so
    // moving the node needs no rebuilding of its shapes.
    EXPECT_FLOAT_EQ(cmds[0].transform.tx, 25);
    // Two opposite corners are expanded to four points, going around from the first corner along
    // x.
    EXPECT_EQ(cmds[1].points, (std::vector<Vec2>{{10, 10}, {20, 10}, {20, 30}, {10, 30}}));
    EXPECT_EQ(cmds[1].color.a, 0) << "an outline has no fill";
    EXPECT_EQ(cmds[1].borderColor, Color4B(255, 0, 0, 255));
    EXPECT_EQ(cmds[2].color, Color4B(0, 0, 255, 200));

    dn->setOpacity(0);
    // At opacity 0 the polygons are still emitted, with their alpha scaled to 0. Indexing the
    // first command relies on that.
    EXPECT_EQ(drawnBy(dn)[0].color.a, 0) << "the node's opacity applies";
    dn->clear();
    EXPECT_TRUE(drawnBy(dn).empty());
}

// ---- Particles

// The star burst as the games build it.
Ptr<ParticleSystem> burst(int count) {
    // Starts from the preset and overrides what the tests depend on. The life of 1.5 s matters
    // most, since the removal test looks at the system shortly before and shortly after that
    // moment.
    auto p = ParticleSystem::create(ParticlePreset::Explosion, count);
    p->setPicture("star.png");
    p->setStartColor({1, 0.8f, 0, 1}, {0, 0, 0, 1});
    p->setEndColor({1, 0.8f, 0, 1}, {0, 0, 0, 1});
    p->setStartSize(20);
    p->setGravity({0, -300});
    p->setLife(1.5f);
    p->setSpeed(200, 10);
    return p;
}

TEST_F(NodeKindsTest, ExplosionIsDeterministicForASeed) {
    // The seed is set before the system is built, so whatever creation and emission draw from the
    // shared generator comes from the same sequence in every run with that seed.
    auto runOnce = [&](long seed) {
        Random::seed(seed);
        auto p = burst(12);
        p->setPosition(200, 300);
        scene->addChild(p, 2);
        run(20);
        std::vector<float> trace;
        // Five values are recorded per particle, 60 for the twelve. They are compared exactly, not
        // within a tolerance, as equal seeds and equal frame steps must repeat the same
        // arithmetic.
        for (auto& q : p->particles())
            trace.insert(trace.end(), {q.offset.x, q.offset.y, q.size, q.color.a, q.velocity.y});
        // Taken out before the next run, or the old system would go on updating beside the new
        // one.
        p->removeFromParent();
        return trace;
    };
    auto first = runOnce(7);
    EXPECT_EQ(first.size(), 12u * 5);
    EXPECT_EQ(first, runOnce(7));
    EXPECT_NE(first, runOnce(8));
}

TEST_F(NodeKindsTest, ExplosionBurstsOnceFallsAndRemovesItselfWhenDone) {
    Random::seed(1);
    auto p = burst(9);
    p->setPosition(200, 300);
    scene->addChild(p, 2);
    // A single frame must bring out all nine particles. An emission spread over the duration would
    // show fewer here.
    run(1);
    EXPECT_EQ(p->particleCount(), 9u) << "a burst throws everything at once";
    run(11);  // 0.2 s: past the emission time, no second burst
    EXPECT_EQ(p->particleCount(), 9u);
    EXPECT_FALSE(p->isEmitting());

    runFor(1.2);  // 1.4 s in: every particle still lives
    EXPECT_EQ(p->getParent(), scene.get());
    // About 1.6 s have passed since the start. The local pointer keeps the system alive after the
    // scene lets go of it, so its state can still be asked for.
    runFor(0.2);  // past 1.5 s life
    EXPECT_EQ(p->getParent(), nullptr) << "auto-removed once finished";
    EXPECT_TRUE(p->isFinished());
    EXPECT_EQ(Stage::instance().scheduler().timerCount(p), 0u) << "removal with clean-up stops its update";
}

TEST_F(NodeKindsTest, ParticleMotionFollowsSpeedAngleAndGravity) {
    // One particle with a long life, thrown along +x at angle 0, makes the motion predictable. The
    // duration of 0.01 s ends emission early, so it stays the only one.
    ParticleSettings s;
    s.totalParticles = 1;
    s.duration = 0.01f;
    s.life = 10;
    s.speed = 100, s.angle = 0;
    s.gravity = {0, -300};
    s.startSize = 10, s.endSize = 30;
    auto p = ParticleSystem::create(s);
    scene->addChild(p);
    run(1, 0);      // emitted, not yet moved
    run(10, 0.1f);  // one second
    ASSERT_EQ(p->particleCount(), 1u);
    const auto& q = p->particles()[0];
    // 100 units per second for one second gives x = 100, and gravity of -300 adds up to a speed of
    // -300 over ten steps of 0.1 s.
    EXPECT_NEAR(q.offset.x, 100, 1e-3);
    EXPECT_NEAR(q.velocity.y, -300, 1e-3);
    // Only a bound is checked because the result depends on the step. Exact free fall gives -150,
    // and changing the speed before the position at 0.1 s per step gives -165. Moving first would
    // give -135 and fail.
    EXPECT_LT(q.offset.y, -140);
    // One tenth of the life has passed, so the size has gone one tenth of the way from 10 to 30.
    EXPECT_NEAR(q.size, 12, 1e-3) << "grows towards the end size over its life";
}

TEST_F(NodeKindsTest, FlowerEmitsSteadilyUpToItsTotalAndKeepsGoing) {
    Random::seed(3);
    auto p = ParticleSystem::create(ParticlePreset::Flower, 50);
    p->setLife(100, 0);  // nothing dies during the test
    p->setEmissionRate(30);
    p->setPosition(462, 639);
    scene->addChild(p, 1, 1);
    // At 30 a second about 30 particles exist after one second. The tolerance of one allows for
    // the fraction of a particle left over between frames.
    runFor(1.0, 0.1f);
    EXPECT_NEAR(double(p->particleCount()), 30, 1);
    // Three seconds at this rate would make 90, so the total of 50 is what stops the growth.
    // Unlike the explosion, the flower stays in the scene and goes on emitting.
    runFor(2.0, 0.1f);
    EXPECT_EQ(p->particleCount(), 50u) << "capped at the total";
    EXPECT_TRUE(p->isEmitting());
    EXPECT_EQ(p->getParent(), scene.get());
    auto cmds = drawnBy(p);
    // Without this the loop below would pass on an empty list.
    EXPECT_FALSE(cmds.empty());
    for (auto& c : cmds) EXPECT_TRUE(c.picture.empty()) << "without a picture particles are solid squares";
}

TEST_F(NodeKindsTest, ParticlesStayBehindWhenTheSystemMoves) {
    ParticleSettings s;
    s.picture = "dot.png";
    s.totalParticles = 1;
    s.duration = 0.01f;
    s.life = 10;
    // With no speed, a change in the drawn position could come only from moving the system itself.
    s.speed = 0;
    s.startSize = 10;
    s.startColor = {1, 1, 1, 1}, s.endColor = {1, 1, 1, 1};
    auto p = ParticleSystem::create(s);
    p->setPosition(100, 100);
    scene->addChild(p);
    // The particle has to be born at (100, 100) before the system is moved.
    run(1);
    p->setPosition(300, 100);
    auto cmds = drawnBy(p);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(cmds[0].picture, "dot.png");
    EXPECT_EQ(cmds[0].size, Size(10, 10));
    // Half the size of 10 is taken off the birth point: 100 - 5 = 95. A particle that followed its
    // system would be drawn at 295.
    EXPECT_FLOAT_EQ(cmds[0].transform.tx, 95) << "centred where it was born";
    EXPECT_FLOAT_EQ(cmds[0].transform.ty, 95);
    EXPECT_EQ(cmds[0].color, Color4B(255, 255, 255, 255));
}

// ---- Menus

class MenuTest : public NodeKindsTest {
  protected:
    // The pictures are written before the item is created, since the item's touch rectangle comes
    // from the picture's size.
    void SetUp() override {
        NodeKindsTest::SetUp();
        picture("btn.png", 100, 50);
        picture("btn_on.png", 100, 50);
        picture("on.png", 60, 60);
        picture("off.png", 60, 60);
        menu = Menu::create();
        scene->addChild(menu);
        item = ImageItem::create("btn.png", "btn_on.png", [this](Node* sender) { clicks.push_back(sender); });
        item->setPosition(200, 300);  // covers (150..250, 275..325)
        menu->addChild(item);
        run(1, 0);
    }
    void touch(std::initializer_list<Vec2> path) {  // began at the first point, moves, ended at the last
        // The path needs at least one point, as the first and the last are both read. A single
        // point makes a tap that begins and ends in place.
        auto p = path.begin();
        Stage::instance().touchBegan(*p);
        for (++p; p != path.end(); ++p) Stage::instance().touchMoved(*p);
        Stage::instance().touchEnded(*(path.end() - 1));
    }
    Ptr<Menu> menu;
    Ptr<ImageItem> item;
    // The senders in the order of their clicks. The raw pointers serve for comparison and own
    // nothing.
    std::vector<Node*> clicks;
};

TEST_F(MenuTest, HeldItemShowsItsPressedPicture) {
    // Follows one touch through leaving and returning. The menu keeps the touch while the finger
    // is elsewhere, so the same item can be pressed again, and the click comes only with the
    // release.
    Stage::instance().touchBegan({200, 300});
    EXPECT_TRUE(item->isPressed());
    EXPECT_EQ(drawnBy(item).at(0).picture, "btn_on.png");
    Stage::instance().touchMoved({400, 600});
    EXPECT_FALSE(item->isPressed()) << "leaving the item releases it";
    EXPECT_EQ(drawnBy(item).at(0).picture, "btn.png");
    Stage::instance().touchMoved({240, 320});
    EXPECT_TRUE(item->isPressed()) << "coming back presses it again";
    Stage::instance().touchEnded({240, 320});
    EXPECT_FALSE(item->isPressed());
    EXPECT_EQ(clicks, std::vector<Node*>{item.get()});
}

TEST_F(MenuTest, ClickOnlyOnAReleaseOverTheSameItem) {
    auto other = ImageItem::create("btn.png", "", [this](Node* s) { clicks.push_back(s); });
    other->setPosition(200, 500);
    menu->addChild(other);
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        std::vector<Node*> expected;
    };
    // The other item covers (150..250, 475..525). Where the touch began decides which item may
    // click: sliding onto the other one presses neither, and a touch that began on empty ground is
    // not picked up later.
    const Case cases[] = {
        {"tap inside", {{200, 300}}, {item.get()}},
        {"edge counts as inside", {{150, 275}}, {item.get()}},
        {"release outside", {{200, 300}, {400, 700}}, {}},
        {"out and back in", {{200, 300}, {400, 700}, {210, 310}}, {item.get()}},
        {"release over another item", {{200, 300}, {200, 500}}, {}},
        {"began outside, released inside", {{10, 10}, {200, 300}}, {}},
    };
    // Sends the path itself because touch() takes an initializer list and these paths are stored
    // in vectors.
    for (const auto& c : cases) {
        clicks.clear();
        Stage::instance().touchBegan(c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i) Stage::instance().touchMoved(c.path[i]);
        Stage::instance().touchEnded(c.path.back());
        EXPECT_EQ(clicks, c.expected) << c.name;
        EXPECT_FALSE(item->isPressed()) << c.name;
    }
}

TEST_F(MenuTest, HiddenOrDisabledItemsGetNothingAndLetTheTouchThrough) {
    auto holder = Layer::create();
    scene->addChild(holder);
    // Moves the menu below a layer that can be hidden as a whole. Passing false skips the
    // clean-up, which would drop the menu's touch listener.
    menu->removeFromParent(false);
    holder->addChild(menu);
    int behind = 0;
    // Stands behind the menu and counts the touches that get past it. Returning false means it
    // claims none of them itself.
    auto back = TouchListener::create();
    back->onTouchBegan = [&](Touch*) {
        ++behind;
        return false;
    };
    Stage::instance().events().addListener(back, 1);

    struct Case {
        const char* name;
        std::function<void(bool)> block;  // true blocks, false restores
    };
    const Case cases[] = {
        {"hidden ancestor", [&](bool on) { holder->setVisible(!on); }},
        {"hidden menu", [&](bool on) { menu->setVisible(!on); }},
        {"hidden item", [&](bool on) { item->setVisible(!on); }},
        {"disabled item", [&](bool on) { item->setEnabled(!on); }},
        {"disabled menu", [&](bool on) { menu->setEnabled(!on); }},
        {"paused menu", [&](bool on) { on ? menu->pause() : menu->resume(); }},
    };
    // Each case sends the same tap twice, blocked and then restored. The counter is not reset in
    // between: the first tap raises it to 1, and it must stay there because the menu claims the
    // second.
    for (const auto& c : cases) {
        clicks.clear();
        behind = 0;
        c.block(true);
        touch({{200, 300}});
        EXPECT_TRUE(clicks.empty()) << c.name;
        EXPECT_FALSE(item->isPressed()) << c.name;
        EXPECT_EQ(behind, 1) << c.name << ": not claimed";
        c.block(false);
        touch({{200, 300}});
        EXPECT_EQ(clicks.size(), 1u) << c.name << ": works again";
        EXPECT_EQ(behind, 1) << c.name << ": a claimed touch is swallowed";
    }
}

TEST_F(MenuTest, ItemsInOrderGetZOrdersAndTheFrontMostWins) {
    std::vector<int> picked;
    std::vector<Ptr<MenuItem>> items;
    // The items are 50 high and centred at 700, 710 and 720, so they cover 675..725, 685..735 and
    // 695..745. A touch at 715 hits all three and one at 680 only the first.
    for (int k = 0; k < 3; ++k) {
        auto it = ImageItem::create("btn.png", "btn_on.png",
                                    [&](Node* s) { picked.push_back(s->getLocalZOrder()); });
        it->setPosition(200, 700 + 10 * k);  // overlapping
        items.push_back(it);
    }
    // The menu numbers the items by their place in the list. The callbacks report that number, so
    // the picked values show which of the overlapping items received the click.
    auto sizes = Menu::create(items);
    scene->addChild(sizes);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(items[k]->getLocalZOrder(), k);
    touch({{200, 715}});  // under all three
    EXPECT_EQ(picked, std::vector<int>{2});
    touch({{200, 680}});  // under the first only
    EXPECT_EQ(picked, (std::vector<int>{2, 0}));
}

TEST_F(MenuTest, ToggleSwitchesStateThenCallsBack) {
    std::vector<int> seen;
    auto toggle =
        ToggleItem::create({ImageItem::create("on.png", ""), ImageItem::create("off.png", "")},
                           [&](Node* s) { seen.push_back(static_cast<ToggleItem*>(s)->getSelectedIndex()); });
    // The cast in the callback holds because the sender is the toggle, not the state item that is
    // being shown.
    ASSERT_TRUE(toggle);
    toggle->setPosition(400, 800);
    menu->addChild(toggle);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 60));
    EXPECT_EQ(drawnBy(toggle->getSelectedItem()).at(0).picture, "on.png");

    // The index changes before the callback runs, so the first click reports 1, the new state.
    // With two states the next click wraps back to 0.
    touch({{400, 800}});
    EXPECT_EQ(seen, std::vector<int>{1});
    auto shown = drawnBy(toggle->getSelectedItem());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].picture, "off.png");
    EXPECT_FLOAT_EQ(shown[0].transform.tx, 370) << "the state covers the toggle's rectangle";
    touch({{400, 800}});
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));

    // Code may set the index, for instance to show a stored setting, without the callback running
    // as if the user had clicked.
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getSelectedIndex(), 1);
    EXPECT_EQ(seen.size(), 2u) << "setting the index is not a click";
    EXPECT_EQ(toggle->getChildrenCount(), 1u) << "one state shown at a time";
    EXPECT_FALSE(ToggleItem::create({}));
}

TEST_F(MenuTest, ClickMayRemoveTheMenuAndAReAddedMenuStillWorks) {
    // The handler removes the menu while the menu is still handling that touch. The references
    // held by the fixture and the test keep it alive until the handling is over.
    item->setCallback([this](Node* s) {
        clicks.push_back(s);
        menu->removeFromParent();
    });
    Ptr<Menu> keep = menu;
    touch({{200, 300}});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(menu->getParent(), nullptr);
    touch({{200, 300}});
    EXPECT_EQ(clicks.size(), 1u) << "off the stage: nothing";

    // The first handler would take the menu off again, so it is replaced before the menu returns
    // to the scene.
    item->setCallback([this](Node* s) { clicks.push_back(s); });
    scene->addChild(menu);
    touch({{200, 300}});
    EXPECT_EQ(clicks.size(), 2u) << "clean-up dropped the listener; entering again restores it";
}

TEST_F(MenuTest, InsideAScrollViewTapsClickAndDragsScroll) {
    // A vertical 200 x 300 view at (300, 400) showing the top of a 200 x 900 container; the menu's item
    // at (100, 800) in the container shows at (400, 600), clear of the fixture's item outside any view.
    auto view = ScrollView::create();
    view->setPosition(300, 400);
    view->setContentSize({200, 300});
    view->setContainerSize({200, 900});
    scene->addChild(view);
    auto inner = ImageItem::create("btn.png", "btn_on.png", [this](Node* s) { clicks.push_back(s); });
    inner->setPosition(100, 800);
    auto scrolled = Menu::create({inner});
    view->getContainer()->addChild(scrolled);
    // The offset that shows the container's upper end is the view's height minus the container's:
    // 300 - 900 = -600. The item's y on the stage is then 400 + 800 - 600 = 600.
    const Vec2 top(0, -600);
    // Both distances are derived from the threshold, so the cases keep their meaning if it is
    // tuned.
    const float jitter = ScrollView::kDragThreshold / 2, far = ScrollView::kDragThreshold * 4;

    struct Case {
        const char* name;
        MenuItem* on;
        std::vector<Vec2> path;
        bool pressedBeforeRelease;
        std::vector<Node*> expected;
        float scrolled;  // how far the container moved up
    };
    // Once past the threshold the container follows the whole movement, not just the part beyond
    // it, so the offset changes by the full distance. The drag also cancels the press for good:
    // going back to the start restores the offset but brings no click. Outside a view the same
    // return does press the item again.
    const Case cases[] = {
        {"tap", inner.get(), {{400, 600}}, true, {inner.get()}, 0},
        {"drag past the threshold", inner.get(), {{400, 600}, {400, 600 + far}}, false, {}, far},
        {"jitter within the threshold",
         inner.get(),
         {{400, 600}, {400, 600 + jitter}},
         true,
         {inner.get()},
         0},
        {"drag away and back", inner.get(), {{400, 600}, {400, 600 + far}, {400, 600}}, false, {}, 0},
        {"outside any view a drag stays a press",
         item.get(),
         {{200, 300}, {200 + far, 300 + jitter}, {200, 300}},
         true,
         {item.get()},
         0},
    };
    for (const auto& c : cases) {
        clicks.clear();
        // Cases share the view, so each starts from the upper end again.
        view->setScrollOffset(top);
        Stage::instance().touchBegan(c.path.front());
        // The item shows as pressed at once; the view does not hold the touch back until it knows
        // whether a drag follows.
        EXPECT_TRUE(c.on->isPressed()) << c.name;
        for (size_t i = 1; i < c.path.size(); ++i) Stage::instance().touchMoved(c.path[i]);
        EXPECT_EQ(c.on->isPressed(), c.pressedBeforeRelease) << c.name;
        // Checked before the release, so this is the offset the drag alone produced.
        EXPECT_EQ(view->getScrollOffset(), top + Vec2(0, c.scrolled)) << c.name;
        Stage::instance().touchEnded(c.path.back());
        EXPECT_EQ(clicks, c.expected) << c.name;
        EXPECT_FALSE(c.on->isPressed()) << c.name;
        EXPECT_FALSE(view->isDragging()) << c.name << ": the relay is over";
    }
}

}  // namespace
