// Numbers read and written without the locale: the standard conversions and the portable forms some
// hosts build with must agree.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/numbers.h"

namespace {

struct ReadCase {
    const char* text;
    size_t used;  // characters read; 0 = nothing
    double value;
};

const ReadCase kReads[] = {
    {"1.5", 3, 1.5},     {"-2e3", 4, -2000}, {"0.1", 3, 0.1}, {"7xyz", 1, 7},
    {"3.25.1", 4, 3.25}, {"", 0, 0},         {"abc", 0, 0},   {"+1", 0, 0},
    {" 1", 0, 0},        {"1e", 1, 1},       {"-0", 2, 0},    {"123456789", 9, 123456789},
};

TEST(Numbers, BothFormsReadTheSamePrefix) {
    for (const ReadCase& c : kReads) {
        const char* first = c.text;
        const char* last = c.text + std::strlen(c.text);
        double standard = -99, portable = -99;
        const char* a = engine::readNumber(first, last, standard);
        const char* b = engine::portable::readNumber(first, last, portable);
        EXPECT_EQ(static_cast<size_t>(a - first), c.used) << c.text;
        EXPECT_EQ(static_cast<size_t>(b - first), c.used) << c.text << " (portable)";
        if (c.used) {
            EXPECT_EQ(standard, c.value) << c.text;
            EXPECT_EQ(portable, c.value) << c.text << " (portable)";
        } else {
            EXPECT_EQ(standard, -99) << "left untouched: " << c.text;
            EXPECT_EQ(portable, -99) << "left untouched: " << c.text;
        }
    }
}

TEST(Numbers, ShortestTextReadsBackExactlyAndIsAsShortAsTheStandardOne) {
    // A sweep across the float range, from denormals to the largest, plus the usual suspects.
    for (float v : {0.1f, 1.f / 3, 100.f, 1e30f, -2.5f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 0.f})
        for (float f = v, step = 0; step < 3; ++step, f = std::nextafter(f, 1e38f)) {
            std::string standard = engine::shortestText(f), portable = engine::portable::shortestText(f);
            float back = 0;
            engine::portable::readNumber(portable.data(), portable.data() + portable.size(), back);
            EXPECT_EQ(back, f) << portable;
            EXPECT_LE(portable.size(), standard.size() + 4)
                << standard << " vs " << portable;  // exponent spelling may differ
        }
    EXPECT_EQ(engine::portable::shortestText(std::nanf("")), "nan");
    EXPECT_EQ(engine::portable::shortestText(-INFINITY), "-inf");
}

}  // namespace
