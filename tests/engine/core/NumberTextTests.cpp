/*
 * Checks that numbers turn into the shortest text that still identifies them, and that such text
 * parses back to the same value. There are two sets of functions, the ones in engine and those in
 * engine::portable, and the tests hold both to the same tables or compare one with the other.
 * Known values come first, then a large run of random bit patterns, then text that the parser must
 * accept or refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "engine/core/NumberText.h"

namespace {

// Both versions, the library's where there is one and the portable one, must
// give these: the web build has only the portable one.
TEST(NumberText, ShortestFormsOfKnownValues) {
    // asFloat picks the type that is formatted, which matters because the shortest text depends on
    // precision: 123456789 as a float is really 123456792.
    struct Case {
        double value;
        bool asFloat;
        const char* text;
    };
    // Plain and exponent forms compete on length: 1e+05 is one character shorter than 100000 and
    // wins, while 123456 has no shorter exponent form and stays plain.
    const Case cases[] = {
        {0.0, true, "0"},
        {-0.0, true, "-0"},
        {9.0, true, "9"},
        {9.5, true, "9.5"},
        {0.1, true, "0.1"},
        {-2.25, true, "-2.25"},
        {100000.0, true, "1e+05"},
        {1e20, true, "1e+20"},
        {1e-5, true, "1e-05"},
        {0.0001, true, "1e-04"},
        {123456789.0, true, "123456792"},
        {3.4028234663852886e38, true, "3.4028235e+38"},
        {1.401298464324817e-45, true, "1e-45"},
        {0.1, false, "0.1"},
        {1e16, false, "1e+16"},
        {1e15, false, "1e+15"},
        {123456.0, false, "123456"},
        {123456789012345680.0, false, "123456789012345680"},
        {5e-324, false, "5e-324"},
        {0.3, false, "0.3"},
        {2.0 / 3.0, false, "0.6666666666666666"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.asFloat) {
            EXPECT_EQ(engine::ShortestText(static_cast<float>(c.value)), c.text);
            EXPECT_EQ(engine::portable::ShortestText(static_cast<float>(c.value)), c.text);
        } else {
            EXPECT_EQ(engine::ShortestText(c.value), c.text);
            EXPECT_EQ(engine::portable::ShortestText(c.value), c.text);
        }
    }
    EXPECT_EQ(engine::portable::ShortestText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(engine::portable::ShortestText(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(engine::portable::WholeText(-12.0), "-12");
    // WholeText writes out all the digits where ShortestText would give 1e+20.
    EXPECT_EQ(engine::portable::WholeText(1e20), "100000000000000000000");
    EXPECT_EQ(engine::WholeText(1e20), "100000000000000000000");
}

// Random bit patterns: the portable text is the library's, and reads back
// to the very same value.
TEST(NumberText, PortableFormsMatchTheLibraryAndReadBack) {
    // The fixed seed gives the same patterns on every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        float f;
        // The float takes the low 32 bits and the double all 64. Copying the bits, instead of
        // converting a value, also reaches subnormals, infinities and extreme exponents.
        const uint32_t low = static_cast<uint32_t>(bits);
        std::memcpy(&f, &low, sizeof f);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // A NaN's text does not carry its payload bits, so it could not pass the bitwise
        // comparison below. The pair is skipped if either value is one.
        if (std::isnan(f) || std::isnan(d)) continue;
        const std::string ft = engine::portable::ShortestText(f), dt = engine::portable::ShortestText(d);
        ASSERT_EQ(ft, engine::ShortestText(f));
        ASSERT_EQ(dt, engine::ShortestText(d));
        float fr = 0;
        double dr = 0;
        ASSERT_TRUE(engine::portable::ParseNumber(ft, fr)) << ft;
        ASSERT_TRUE(engine::portable::ParseNumber(dt, dr)) << dt;
        // Compares bits and not values, since == would accept 0 for -0.
        ASSERT_EQ(std::memcmp(&fr, &f, sizeof f), 0) << ft;
        ASSERT_EQ(std::memcmp(&dr, &d, sizeof d), 0) << dt;
    }
}

TEST(NumberText, ParsingTakesOnlyAWholeNumber) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The whole text must be a number: leading or trailing spaces, a plus sign in front and hex
    // are refused. "inf" is accepted by name, but 1e999 is refused for overflowing and does not
    // become infinity.
    const Case cases[] = {
        {"1.5", true, 1.5},   {"-2", true, -2},     {"1e3", true, 1000},     {".5", true, 0.5},
        {"5.", true, 5},      {"1E-2", true, 0.01}, {"inf", true, INFINITY}, {"-Infinity", true, -INFINITY},
        {"", false, 0},       {"+1", false, 0},     {" 1", false, 0},        {"1 ", false, 0},
        {"0x10", false, 0},   {"1e", false, 0},     {"e5", false, 0},        {".", false, 0},
        {"1.5abc", false, 0}, {"--1", false, 0},    {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (bool portable : {false, true}) {
            // No accepted text parses to 42, so finding it afterwards shows that the parser did
            // not write to the value.
            double d = 42;
            const bool ok = portable ? engine::portable::ParseNumber(c.text, d) : engine::ParseNumber(c.text, d);
            EXPECT_EQ(ok, c.ok);
            if (c.ok) EXPECT_EQ(d, c.value);
            else EXPECT_EQ(d, 42);  // a refused text leaves the value alone
        }
    }
    float f = 0;
    EXPECT_FALSE(engine::portable::ParseNumber("1e39", f));  // beyond float, though a double holds it
    EXPECT_TRUE(engine::portable::ParseNumber("nan", f));
    // A NaN is not equal even to itself, so isnan is needed here.
    EXPECT_TRUE(std::isnan(f));
}

}  // namespace
