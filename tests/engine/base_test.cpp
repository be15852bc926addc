/*
 * Checks the random generator, the clock, the log sink and the conversions between handles. The
 * generator is compared draw by draw with the C library, and the clock is set to fixed times so
 * that its results can be written down. Generator, clock and sink are state shared by the process,
 * so the tests seed before they draw and put the clock and the sink back afterwards. The handle
 * rules are checked while compiling.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <type_traits>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"

namespace {
using engine::Clock;
using engine::Random;

// Both generators get the same seed, and the doubles are drawn after the integers without a new
// one, so the two kinds of draw must advance one common sequence.
TEST(RandomTest, MatchesTheLibcGenerator) {
    for (long seed : {0L, 1L, 42L, 20240601L, -7L, 0x7fffffffL}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        Random::seed(seed);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(Random::next(), lrand48()) << "draw " << i;
        for (int i = 0; i < 10; ++i) ASSERT_EQ(Random::nextDouble(), drand48()) << "double " << i;
    }
}

TEST(RandomTest, DrawsStayInRange) {
    Random::seed(99);
    for (int i = 0; i < 1000; ++i) {
        long n = Random::next();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 1L << 31);
        double d = Random::nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

class ClockTest : public ::testing::Test {
  protected:
    // Runs even after a failed assertion, so a fixed time does not leak into later tests.
    void TearDown() override { Clock::useSystemTime(); }
};

TEST_F(ClockTest, SetFromText) {
    struct Case {
        const char* text;
        bool ok;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    };
    // A date without a time means 12:00, and single digits are accepted, as in "2024-1-5T7:3". An
    // hour without minutes or a trailing character is refused.
    const Case cases[] = {
        {"2024-03-15", true, 2024, 3, 15, 12, 0},
        {"2023-12-31T23:59", true, 2023, 12, 31, 23, 59},
        {"2024-02-29T00:00", true, 2024, 2, 29, 0, 0},
        {"2024-1-5T7:3", true, 2024, 1, 5, 7, 3},
        {"", false},
        {"2024-03", false},
        {"2024-13-01", false},
        {"2024-00-10", false},
        {"2024-03-32", false},
        {"2024-03-15T24:00", false},
        {"2024-03-15T12:60", false},
        {"2024-03-15T12", false},
        {"2024-03-15T12:30x", false},
        {"today", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A known time set before each case shows whether a refused text changed anything: tm_year
        // counts from 1900, so 2000 reads as 100.
        Clock::setLocalTime(2000, 1, 1, 1, 1);
        EXPECT_EQ(Clock::setFromText(c.text), c.ok);
        std::tm t = Clock::localTime();
        if (!c.ok) {  // a rejected text leaves the clock alone
            EXPECT_EQ(t.tm_year, 100);
            EXPECT_EQ(t.tm_hour, 1);
            continue;
        }
        EXPECT_EQ(t.tm_year + 1900, c.year);
        EXPECT_EQ(t.tm_mon + 1, c.month);
        EXPECT_EQ(t.tm_mday, c.day);
        EXPECT_EQ(t.tm_hour, c.hour);
        EXPECT_EQ(t.tm_min, c.minute);
    }
}

TEST_F(ClockTest, FixedTimeAdvancesOnlyWhenTold) {
    EXPECT_FALSE(Clock::isFixed());
    Clock::setLocalTime(2024, 5, 31, 23, 59);
    EXPECT_TRUE(Clock::isFixed());
    int64_t start = Clock::nowMilliseconds();
    EXPECT_EQ(Clock::nowMilliseconds(), start);
    // From 23:59:00 the 90.5 s lead to 00:00:30.5 on 1 June. The milliseconds keep the half
    // second, while the calendar time shows 30.
    Clock::advanceSeconds(90.5);
    EXPECT_EQ(Clock::nowMilliseconds(), start + 90500);
    std::tm t = Clock::localTime();  // rolled over into the next month
    EXPECT_EQ(t.tm_mon + 1, 6);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_hour, 0);
    EXPECT_EQ(t.tm_min, 0);
    EXPECT_EQ(t.tm_sec, 30);
    Clock::useSystemTime();
    EXPECT_FALSE(Clock::isFixed());
    Clock::advanceSeconds(1e9);  // ignored on the real clock
    // The minute of tolerance allows for time() dropping fractions, yet is far below the 1e9 s
    // that would show if the advance had counted.
    EXPECT_LT(std::abs(Clock::nowMilliseconds() - static_cast<int64_t>(std::time(nullptr)) * 1000), 60000);
}

TEST(LogTest, CaptureCollectsLinesAndRestoresTheSink) {
    std::vector<std::string> outer;
    engine::setLogSink([&](const std::string& line) { outer.push_back(line); });
    {
        // While a capture lives it takes the lines instead of the sink before it, so the braces
        // decide when the outer sink gets its turn again.
        engine::LogCapture capture;
        engine::log("score %d of %s", 7, "ten");
        // This call does not format, so the %s stays in the line as it is.
        engine::logLine("plain %s line");
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{"score 7 of ten", "plain %s line"}));
        EXPECT_TRUE(capture.contains("of ten"));
        EXPECT_FALSE(capture.contains("eleven"));
        {
            engine::LogCapture inner;
            engine::log("inner");
            EXPECT_EQ(inner.lines().size(), 1u);
        }
        engine::log("after inner");
        // Two lines came before the inner capture and one after it; "inner" went to the inner
        // capture alone.
        EXPECT_EQ(capture.lines().size(), 3u);
        capture.clear();
        EXPECT_TRUE(capture.lines().empty());
    }
    engine::log("outside");
    // The sink writes to a local vector and must be removed before that vector goes out of scope.
    engine::setLogSink(nullptr);
    EXPECT_EQ(outer, std::vector<std::string>{"outside"});
}

// A handle converts from a derived handle to a base one only: a base handle that became a derived or
// unrelated one would reach members its object does not have.
struct Shape : engine::Ref {};
struct Circle : Shape {};
struct Stranger : engine::Ref {};
static_assert(std::is_constructible_v<engine::Ptr<Shape>, engine::Ptr<Circle>>);
static_assert(!std::is_constructible_v<engine::Ptr<Circle>, engine::Ptr<Shape>>);
static_assert(!std::is_constructible_v<engine::Ptr<Stranger>, engine::Ptr<Shape>>);

}  // namespace
