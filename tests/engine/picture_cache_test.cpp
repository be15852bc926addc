// The decoded-picture cache: what a frame draws is decoded before it and at most once while held;
// past the budget, pictures neither drawn nor used by the scene go, least recently drawn first.
#include "engine/render/picture_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Textures are numbers, every picture is 1 MiB decoded, and "bad" cannot be read.
struct Fixture {
    std::map<std::string, int> decodes;
    std::set<int> live;
    std::unordered_set<std::string> inUse;
    int next = 1;
    size_t mostWithDecoded = 0;  // bytes held once each decode's picture joined them
    engine::PictureCache<int> cache{[this](const std::string& path) {
                                        ++decodes[path];
                                        mostWithDecoded =
                                            std::max(mostWithDecoded, cache.bytes() + (1u << 20));
                                        engine::PictureCache<int>::Picture p;
                                        if (path == "bad") return p;
                                        p.texture = next++;
                                        p.width = 256;
                                        p.height = 1024;  // 1 MiB
                                        live.insert(p.texture);
                                        return p;
                                    },
                                    [this](int texture) { live.erase(texture); }};
    Fixture() {
        cache.setInUse([this](std::unordered_set<std::string>& out) { out = inUse; });
    }
    void frame(const std::vector<std::string>& pictures) {
        engine::DrawList list;
        for (const auto& p : pictures) {
            engine::DrawCommand c;
            c.picture = p;
            c.size = {10, 10};
            c.transform.tx = 100;
            c.transform.ty = 100;
            list.add(c);
        }
        cache.prepare(list);
        for (const auto& p : pictures) EXPECT_NE(cache.find(p), nullptr) << p << " drawn undecoded";
    }
};

constexpr size_t kMiB = size_t{1} << 20;

TEST(PictureCache, SceneChangesInsideTheBudgetDecodeNothingAgain) {
    Fixture f;
    f.cache.setBudget(3 * kMiB);
    f.frame({"a", "b", "a"});  // a picture drawn twice in a frame is decoded once
    f.frame({"c"});
    f.frame({"a", "b"});
    f.frame({"c", "bad"});
    f.frame({"bad"});
    EXPECT_EQ(f.decodes, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}, {"bad", 1}}));
    EXPECT_EQ(f.cache.drops(), 0u);
    EXPECT_EQ(f.cache.bytes(), 3 * kMiB);
}

TEST(PictureCache, PastTheBudgetUnusedPicturesGoLeastRecentlyDrawnFirst) {
    Fixture f;
    f.cache.setBudget(2 * kMiB);
    f.frame({"old"});
    f.frame({"kept"});
    f.frame({"newer"});
    f.inUse = {"kept"};  // a node of the scene still shows it
    f.frame({"now"});    // 4 MiB held: "old" goes, then "newer"; "kept" and "now" stay
    EXPECT_EQ(f.cache.find("old"), nullptr);
    EXPECT_EQ(f.cache.find("newer"), nullptr);
    EXPECT_NE(f.cache.find("kept"), nullptr);
    EXPECT_EQ(f.cache.bytes(), 2 * kMiB);
    EXPECT_EQ(f.live.size(), 2u) << "dropped textures are released";

    f.frame({"old"});  // drawn again: decoded again, and "kept" still stays past the budget
    EXPECT_EQ(f.decodes["old"], 2);
    EXPECT_NE(f.cache.find("kept"), nullptr);
}

TEST(PictureCache, MeasuredPicturesHaveRoomMadeBeforeTheyAreDecoded) {
    // Bytes held when a 1 MiB picture joins them, for a budget of 2 MiB and four screens of one
    // picture each: unmeasured, the held ones may pass the budget by the one coming in; measured, room
    // is made for it, or for both of its copies while it uploads.
    const struct {
        bool measured;
        size_t copies;
        size_t mostWithDecoded, heldAtEnd;
    } cases[] = {
        {false, 1, 3 * kMiB, 2 * kMiB}, {true, 1, 2 * kMiB, 2 * kMiB}, {true, 2, 1 * kMiB, 1 * kMiB}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "measured " << c.measured << ", copies " << c.copies);
        Fixture f;
        f.cache.setBudget(2 * kMiB);
        if (c.measured) f.cache.setMeasure([](const std::string&) { return kMiB; }, c.copies);
        for (const char* screen : {"a", "b", "c", "d"}) f.frame({screen});
        EXPECT_EQ(f.mostWithDecoded, c.mostWithDecoded);
        EXPECT_EQ(f.cache.bytes(), c.heldAtEnd);
    }
}

TEST(PictureCache, ABudgetOfNothingKeepsWhatTheFrameDrawsAndTheSceneUses) {
    Fixture f;
    f.cache.setBudget(0);
    f.inUse = {"button"};
    f.frame({"a", "b", "button"});
    f.frame({"c"});
    EXPECT_EQ(f.cache.find("a"), nullptr);
    EXPECT_NE(f.cache.find("button"), nullptr);
    EXPECT_NE(f.cache.find("c"), nullptr);
    f.frame({"a", "c"});
    EXPECT_EQ(f.decodes["a"], 2);
    EXPECT_EQ(f.decodes["c"], 1);
}

TEST(PictureCache, RoomForAPassingBufferDropsOnlyWhatNeitherTheLastFrameNorTheSceneUses) {
    Fixture f;
    f.cache.setBudget(4 * kMiB);
    f.inUse = {"button"};
    for (const char* screen : {"a", "b", "button"}) f.frame({screen});
    f.frame({"c"});
    f.cache.makeRoom(2 * kMiB);  // a and b go, oldest first; c was drawn, the button is used
    EXPECT_EQ(f.cache.bytes(), 2 * kMiB);
    EXPECT_EQ(f.cache.find("a"), nullptr);
    EXPECT_EQ(f.cache.find("b"), nullptr);
    f.cache.makeRoom(8 * kMiB);  // more than may go: what is left is kept
    EXPECT_NE(f.cache.find("c"), nullptr);
    EXPECT_NE(f.cache.find("button"), nullptr);
}

TEST(PictureCache, ClearReleasesEveryTextureAndTheNextFrameDecodesAgain) {
    Fixture f;
    f.frame({"a", "b"});
    f.cache.clear();
    EXPECT_TRUE(f.live.empty());
    EXPECT_EQ(f.cache.bytes(), 0u);
    f.frame({"a"});
    EXPECT_EQ(f.decodes["a"], 2);
}

}  // namespace
