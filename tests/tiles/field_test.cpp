/*
 * Builds play fields from small charts written in the test and checks what they lay out: the order
 * of the tile list, each tile's lane, position, size and parts, and the start bar with its begin
 * tile. The expected lanes come from planField, run with the same random seed as the real field.
 * Charts that cannot be played must be refused by the checker, the layer, the scene and the
 * planner alike. Block::vecBlock is shared by every field that exists, so the checks rely on
 * play() having swapped the scene and stepped the stage before they read the list.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/node/char_map_label.h"
#include "engine/store/settings_store.h"
#include "tests/support/tiles_fixture.h"
#include "tiles/field_plan.h"

namespace {

using engine::Size;
using engine::Vec2;
using tiles::Block;
using tiles::GameLayer;
using tiles::MusicInfo;

class FieldTest : public testing_support::TilesTest {};

// The black tile of list group g (the four tiles after the start bar that one row or long tile adds).
int blackLaneOfGroup(size_t g) {
    // Stays -1 when the group has no black tile; no planned lane has that value, so the caller's
    // comparison fails.
    int lane = -1;
    // Entry 0 is the start bar, which shifts the groups by one: group 2 covers entries 9 to 12.
    for (int i = 0; i < 4; ++i)
        if (GameLayer::isSameColor(Block::vecBlock[1 + 4 * g + i]->getColor(), tiles::kBlack)) {
            EXPECT_EQ(lane, -1) << "two black tiles in group " << g;
            lane = i;
        }
    return lane;
}

// Plans the chart separately and compares the plan with the field tile by tile. Three ordinary
// rows, for example, plan three tiles and so list 1 + 4 * 3 = 13 entries: the bar and four cells
// for each tile, of which one is black.
TEST_F(FieldTest, ChartRowsFollowThePlanWithOneBlackTileInANewLaneEachTime) {
    const MusicInfo charts[] = {
        chart({{false, 3}}),
        chart({{true, 2}, {false, 1}}),
        chart({{false, 1}, {true, 3}, {false, 2}, {true, 2}}),
    };
    for (const MusicInfo& c : charts) {
        SCOPED_TRACE(testing::Message() << "chart of " << c.number.size() << " entries");
        engine::Random::seed(7);
        tiles::FieldPlan plan = tiles::planField(c, engine::Random::next);
        // Seeded again with the same number, so that the field draws the lanes the plan drew. A
        // random draw added before the lanes are chosen would shift them and fail the comparison
        // below.
        engine::Random::seed(7);
        ASSERT_TRUE(play(c));

        ASSERT_EQ(Block::vecBlock.size(), 1 + 4 * plan.tiles.size());
        EXPECT_FLOAT_EQ(layer->getChartLength(), plan.endRow * 240.f);
        // The first chart tile is held to the same rule as the others, so it may not sit above the
        // begin tile.
        int previous = 1;  // the begin tile's lane
        for (size_t g = 0; g < plan.tiles.size(); ++g) {
            const tiles::PlannedTile& want = plan.tiles[g];
            SCOPED_TRACE(testing::Message() << "row " << want.row);
            const int lane = blackLaneOfGroup(g);
            EXPECT_EQ(lane, want.lane);
            EXPECT_NE(lane, previous) << "the same lane as the row below on the field";
            previous = lane;
            for (int i = 0; i < 4; ++i) {
                Block* t = Block::vecBlock[1 + 4 * g + i];
                bool black = i == want.lane;
                EXPECT_EQ(t->isLong(), want.isLong);
                // The other three cells are in the list and have a place on the field, yet they
                // are not drawn.
                EXPECT_EQ(t->isVisible(), black);
                if (!black) {
                    EXPECT_TRUE(GameLayer::isSameColor(t->getColor(), tiles::kEmptyCell));
                }
                if (want.isLong) {
                    // A long tile is inset 30 from its lane's left edge and starts flush with its
                    // row; an ordinary one is inset 2 both ways. In lane 2 the x values are 300
                    // and 272.
                    EXPECT_EQ(t->getPosition(), Vec2(i * 135.f + 30, want.row * 240.f));
                    EXPECT_EQ(t->getContentSize(), Size(108, want.rows * 240.f));
                    if (!black) {
                        EXPECT_EQ(t->getOpacity(), 0);
                    }
                } else {
                    EXPECT_EQ(t->getPosition(), Vec2(i * 135.f + 2, want.row * 240.f + 2));
                    EXPECT_EQ(t->getContentSize(), Size(134, 240));
                }
            }
        }
    }
}

// The refused cases stand before the playable ones in the table. A playable chart leaves its layer
// on the stage with its tiles listed, and a refused chart after it does not replace that scene, so
// the check for an empty list would find the old tiles.
TEST_F(FieldTest, AChartThatAsksForTooMuchOrNothingDoesNotStart) {
    using tiles::ChartCheck;
    MusicInfo uneven = chart({{false, 2}});
    // Two flags now stand against one row count.
    uneven.isLong.push_back(true);
    // Fills the song up to its bound with entries of the largest size, ordinary and long in turn.
    // This needs kMaxChartRows to be a multiple of kMaxEntryRows; otherwise the one row added for
    // tooLong would still fit.
    MusicInfo longest;
    for (int i = 0; i < tiles::kMaxChartRows / tiles::kMaxEntryRows; ++i)
        longest.number.push_back(tiles::kMaxEntryRows), longest.isLong.push_back(i % 2 == 0);
    MusicInfo tooLong = longest;
    tooLong.number.push_back(1), tooLong.isLong.push_back(false);
    const struct Case {
        const char* what;
        MusicInfo chart;
        ChartCheck check;
    } cases[] = {
        {"an ordinary entry of 2000000000 rows", chart({{false, 2000000000}}), ChartCheck::Damaged},
        {"a long entry of 2000000000 rows", chart({{false, 1}, {true, 2000000000}}), ChartCheck::Damaged},
        {"a negative entry", chart({{false, 3}, {false, -3}}), ChartCheck::Damaged},
        {"only entries of no rows", chart({{true, 0}, {false, 0}}), ChartCheck::Empty},
        {"one entry past the bound", chart({{false, tiles::kMaxEntryRows + 1}}), ChartCheck::Damaged},
        {"lists of different lengths", uneven, ChartCheck::Damaged},
        {"one row past the song's bound", tooLong, ChartCheck::Damaged},
        {"no entries", chart({}), ChartCheck::Empty},
        {"the largest entry", chart({{true, tiles::kMaxEntryRows}}), ChartCheck::Playable},
        {"the longest song", longest, ChartCheck::Playable},
        {"an entry of no rows among others", chart({{false, 2}, {true, 0}, {false, 1}}),
         ChartCheck::Playable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tiles::checkChart(c.chart), c.check);
        // Made before play() and anew for each case, so that it holds the lines of this chart
        // alone.
        engine::LogCapture log;
        bool built = play(c.chart) != nullptr;
        EXPECT_EQ(built, c.check == ChartCheck::Playable);
        if (built) continue;
        EXPECT_EQ(tiles::GameLayer::createScene(1, c.chart), nullptr);
        EXPECT_TRUE(Block::vecBlock.empty());
        // Two runs were refused by now, one inside play() and one by createScene.
        ASSERT_EQ(log.lines().size(), 2u) << "one line per refused run";
        EXPECT_TRUE(log.contains("does not start")) << log.lines()[0];
        EXPECT_TRUE(tiles::planField(c.chart, engine::Random::next).tiles.empty());
    }
    // An entry of no rows lays out no tile, long or not.
    auto plan = tiles::planField(chart({{false, 2}, {true, 0}, {false, 1}}), engine::Random::next);
    // The counts 2, 0 and 1 give two tiles, none and one. An ordinary entry of 2 is two tiles of
    // one row, not one tile of two.
    ASSERT_EQ(plan.tiles.size(), 3u);
    for (const auto& tile : plan.tiles) EXPECT_EQ(tile.rows, 1);
    EXPECT_EQ(plan.endRow, tiles::kFirstChartRow + 3);
}

TEST_F(FieldTest, LongTileOfTwoRowsIsDrawnAtThreeQuartersWithItsParts) {
    ASSERT_TRUE(play(chart({{true, 2}, {false, 1}})));
    Block* t = blackAt(2);
    ASSERT_TRUE(t);
    float x = laneOf(t) * 135.f + 30;
    EXPECT_EQ(t->getPosition(), Vec2(x, 480));
    EXPECT_EQ(t->getContentSize(), Size(108, 480));
    EXPECT_EQ(t->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(t->getScale(), 0.75f);
    // The content size stays at 480 and only the drawn box shrinks: 480 * 0.75 = 360.
    EXPECT_FLOAT_EQ(t->getBoundingBox().size.height, 360);  // drawn at 0.75
    ASSERT_TRUE(t->circle());
    EXPECT_EQ(t->circle()->getPosition(), Vec2(54, 54));
    EXPECT_EQ(t->circle()->getLocalZOrder(), 19);

    struct Part {
        const char* name;
        Vec2 at;
        Size size;
    } parts[] = {{"BlockBg", {0, 480}, {108, 368}},
                 {"BlockCirle", {0, 529}, {108, 100}},
                 {"BlockLine", {54, 480}, {2, 346}}};
    for (const Part& p : parts) {
        engine::Node* n = t->getChildByName(p.name);
        ASSERT_TRUE(n) << p.name;
        // Anchored at the top left, the parts hang down from their position in the tile's own
        // unscaled units: BlockBg reaches from 480 down to 112 and BlockLine from 480 to 134.
        EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 1)) << p.name;
        EXPECT_EQ(n->getPosition(), p.at) << p.name;
        EXPECT_EQ(n->getContentSize(), p.size) << p.name;
    }
    Block* next = blackAt(4);  // the next entry starts two rows up
    ASSERT_TRUE(next);
    // Row 4 starts at 4 * 240, and an ordinary tile adds its inset of 2.
    EXPECT_FLOAT_EQ(next->getPositionY(), 962);
    ASSERT_TRUE(next->circle());
    EXPECT_EQ(next->circle()->getPosition(), Vec2(67, 120));
    EXPECT_FLOAT_EQ(next->circle()->getScale(), 0.75f);
}

TEST_F(FieldTest, StartBarShowsTheBestScoreAndTheBeginTileSitsInLaneOneOfRowOne) {
    struct Case {
        int song;
        int stored;  // -1: never played
        const char* shown;
    } cases[] = {{3, 57, "57"}, {4, -1, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        // Without a stored score the key stays unset, which tests the default that the bar shows.
        if (c.stored >= 0) store().setInt("music_score_" + std::to_string(c.song), c.stored);
        ASSERT_TRUE(play(chart({{false, 1}}, 0.25f), c.song));

        // The bar is listed first. The front entry belongs to this run because the previous field
        // has left the stage, and the list, by the time play() returns.
        Block* bar = Block::vecBlock.front();
        EXPECT_EQ(bar->getContentSize(), Size(540, 190));
        EXPECT_EQ(bar->getPosition(), Vec2(0, 0));
        EXPECT_TRUE(GameLayer::isSameColor(bar->getColor(), tiles::kStartBlue));
        EXPECT_EQ(bar->getOpacity(), 200);
        std::string best;
        for (auto& child : bar->getChildren())
            if (auto* label = dynamic_cast<engine::CharMapLabel*>(child.get())) best = label->getString();
        EXPECT_EQ(best, c.shown);

        engine::Button* begin = layer->getBeginTile();
        ASSERT_TRUE(begin);
        EXPECT_EQ(begin->getParent(), layer->getBlockLayer());
        // Lane 1 and row 1 with the inset of an ordinary tile: 135 + 2 and 240 + 2.
        EXPECT_EQ(begin->getPosition(), Vec2(137, 242));
        EXPECT_EQ(begin->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(store().getInt("last_select_music_index", 0), c.song);
        EXPECT_FLOAT_EQ(layer->getSecondsPerRow(), 0.25f);
    }
    ASSERT_TRUE(play(chart({{false, 1}}, 0)));
    EXPECT_FLOAT_EQ(layer->getSecondsPerRow(), 0.2125f);  // a chart without a speed
}

// The list holds plain pointers, so a tile has to take itself out when it is destroyed, however
// often it is listed. Taking a tile out of the list, in turn, must not remove it from the field.
TEST_F(FieldTest, TheTileListNeverKeepsATileThatIsGone) {
    auto a = Block::create({10, 10}, "", 0, tiles::kBlack, false, false);
    auto b = Block::create({10, 10}, "", 0, tiles::kBlack, false, false);
    // create() has listed both tiles already, so this adds a second entry for the first one.
    Block::vecBlock.push_back(a.get());  // listed twice
    ASSERT_EQ(Block::vecBlock, (std::vector<Block*>{a.get(), b.get(), a.get()}));

    a->moveDownAndCleanUp();  // the first occurrence only
    EXPECT_EQ(Block::vecBlock, (std::vector<Block*>{b.get(), a.get()}));
    a = nullptr;  // destroyed while listed
    EXPECT_EQ(Block::vecBlock, (std::vector<Block*>{b.get()}));
    b = nullptr;
    EXPECT_TRUE(Block::vecBlock.empty());

    // A tile forgotten by the list stays on the field.
    ASSERT_TRUE(play(chart({{false, 2}})));
    Block* first = Block::vecBlock[1];
    first->moveDownAndCleanUp();
    EXPECT_EQ(first->getParent(), layer->getBlockLayer());

    // The next run's field is built before this one leaves the stage: leaving forgets only its own tiles.
    auto next = GameLayer::createScene(2, chart({{false, 3}}));
    // The old field lists 1 + 4 * 2 = 9 entries less the forgotten one, and the new field 1 + 4 *
    // 3 = 13.
    ASSERT_EQ(Block::vecBlock.size(), 8 + 13u);
    engine::Stage::instance().replaceScene(next);
    engine::Stage::instance().step(0);
    EXPECT_EQ(Block::vecBlock.size(), 13u);
    // The way up from a tile leads through the block layer and the play layer to its scene.
    for (Block* t : Block::vecBlock) EXPECT_EQ(t->getParent()->getParent()->getParent(), next.get());
}

}  // namespace
