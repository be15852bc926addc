/*
 * Checks the chart parser from its smallest piece up: single note names, a whole chart held in a
 * string, the messages for bad text, then the sixteen chart files in the source tree. Each parse
 * starts from a fresh Chart and error string, so nothing passes from one case to the next. A chart
 * counts time in rows: the melody entries and the accompaniment both fill rows, the two must come
 * to the same total, and the speed is the seconds one row lasts.
 */
#include "tools/songdb/chart.h"

#include <gtest/gtest.h>

#include "tiles/block_manage.h"

namespace {

using tools::Chart;
using tools::parseChart;

std::string chartPath(int song) {
    return std::string(BRISKO_SOURCE_DIR) + "/assets/charts/song_" + std::to_string(song) + ".txt";
}

// A note's number is 12 * (octave + 1) plus its semitone within the octave: Bb3 is 48 + 11 - 1 =
// 58, and B#3 crosses into the next octave at 48 + 11 + 1 = 60, the same as C4. Text that is no
// playable note name gives -1.
TEST(ChartFormat, NoteNames) {
    struct Case {
        const char* name;
        int midi;
    } cases[] = {{"C4", 60}, {"A4", 69},  {"C#4", 61}, {"Db4", 61}, {"Bb3", 58}, {"B#3", 60}, {"c4", 60},
                 {"A0", 21}, {"C8", 108}, {"C", -1},   {"H4", -1},  {"C10", -1}, {"C#", -1},  {"C4x", -1}};
    for (auto& c : cases) EXPECT_EQ(tools::parseNoteName(c.name), c.midi) << c.name;
}

// The hook is 4 rows: "n C4 D4" is one entry of two rows, "L 2 E4" one long entry of two, and the
// accompaniment fills 3 + 1. Played once as written and twice 12 semitones up, then followed by a
// single row, it gives 3 * 2 + 1 = 7 entries and 3 * 4 + 1 = 13 rows.
TEST(ChartFormat, SectionsPlayTransposedAndRepeated) {
    const char* text =
        "title  A little tune  \n"
        "speed 0.25   # a comment\n"
        "section hook\n"
        "n C4 D4   # two rows\n"
        "L 2 E4\n"
        "a C3+G3:3 -:1\n"
        "end\n"
        "play hook\n"
        "play hook +12 x2\n"
        "n F#4\n"
        "a D3:1\n";
    Chart c;
    std::string error;
    ASSERT_TRUE(parseChart(text, c, error)) << error;
    EXPECT_EQ(c.title, "A little tune");
    EXPECT_EQ(c.speed, 0.25f);
    ASSERT_EQ(c.entries.size(), 7u);
    EXPECT_EQ(c.rows(), 13);
    EXPECT_EQ(c.longEntries(), 3);
    EXPECT_DOUBLE_EQ(c.seconds(), 3.25);
    EXPECT_FALSE(c.entries[2].isLong);
    // Entry 2 opens the second playing, so C4 and D4 come out as 60 + 12 and 62 + 12.
    EXPECT_EQ(c.entries[2].pitches, (std::vector<int>{72, 74}));
    EXPECT_TRUE(c.entries[5].isLong);
    EXPECT_EQ(c.entries[5].rows, 2);
    EXPECT_EQ(c.entries[5].pitches, (std::vector<int>{76}));
    EXPECT_EQ(c.entries[6].pitches, (std::vector<int>{66}));

    ASSERT_EQ(c.accompaniment.size(), 7u);
    EXPECT_EQ(c.accompaniment[2].startRow, 4);
    EXPECT_EQ(c.accompaniment[2].pitches, (std::vector<int>{60, 67}));
    EXPECT_TRUE(c.accompaniment[5].pitches.empty());  // the rest
    EXPECT_EQ(c.accompaniment[6].startRow, 12);
}

TEST(ChartFormat, RejectsMalformedCharts) {
    const std::string head = "title T\nspeed 0.3\n";
    struct Case {
        std::string text, error;
    } cases[] = {
        {head + "L 1 C4\na C3:1\n", "line 3: a long entry covers at least 2 rows"},
        {head + "n C4 H4\na C3:2\n", "line 3: bad note \"H4\""},
        {head + "n C4\na C3:2\n", "chart: melody has 1 rows, accompaniment 2"},
        {head + "n\n", "line 3: an ordinary entry needs at least one note"},
        {head + "n C4\na C3\n", "line 4: expected <notes>:<rows>, got \"C3\""},
        {head + "play verse\n", "line 3: unknown section verse"},
        {head + "section s\nn C4\na C3:1\n", "section s is not closed"},
        {head + "section s\nsection t\n", "line 4: sections do not nest"},
        {head + "section s\nn C4\na C3:2\nend\n", "line 6: section s: melody has 1 rows, accompaniment 2"},
        {head + "section s\nn C8\nend\nplay s +1\n", "line 6: transposed note out of range"},
        {head + "chord C4\n", "line 3: unknown keyword \"chord\""},
        {"speed 0.3\nn C4\na C3:1\n", "missing title"},
        {"title T\nn C4\na C3:1\n", "missing speed"},
        {"title T\nspeed -1\n", "line 2: bad speed"},
        {head, "no entries"},
    };
    for (auto& c : cases) {
        Chart chart;
        std::string error;
        EXPECT_FALSE(parseChart(c.text, chart, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The committed charts, in song order; the titles are what the song pictures are painted with.
TEST(CommittedCharts, ParseAndLastOneToTwoAndAHalfMinutesAtTheirSongSpeed) {
    const char* titles[16] = {"Twinkle Twinkle Little Star",
                              "Ode to Joy",
                              "Jingle Bells",
                              "Happy Birthday",
                              "Two Tigers",
                              "Mary Had a Little Lamb",
                              "London Bridge",
                              "Row Row Row Your Boat",
                              "Für Elise",
                              "Canon in D",
                              "Turkish March",
                              "Swan Lake",
                              "Brahms' Lullaby",
                              "Little Bee",
                              "Auld Lang Syne",
                              "Frère Jacques"};
    for (int song = 1; song <= 16; ++song) {
        Chart c;
        std::string error;
        ASSERT_TRUE(tools::loadChart(chartPath(song), c, error)) << error;
        EXPECT_EQ(c.title, titles[song - 1]);
        // Compared exactly, so a speed changed in a chart file must be changed in kSongSpeeds too.
        EXPECT_EQ(c.speed, tiles::kSongSpeeds[song - 1]) << "song " << song;
        EXPECT_GE(c.seconds(), 60.0) << "song " << song;
        EXPECT_LE(c.seconds(), 150.0) << "song " << song;
        EXPECT_GT(c.longEntries(), 0) << "song " << song;
    }
}

}  // namespace
