#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "engine/core/Math.h"

namespace {

using engine::Acos;
using engine::Asin;
using engine::Atan;
using engine::Atan2;
using engine::Cos;
using engine::Exp;
using engine::Hypot;
using engine::Log;
using engine::Pow;
using engine::Sin;
using engine::Tan;

// Distance in floats between two finite floats of the same sign.
long UlpsApart(float a, float b) {
    if (a == b) return 0;
    int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    if ((ia < 0) != (ib < 0)) return std::numeric_limits<long>::max();
    return std::labs(static_cast<long>(ia) - static_cast<long>(ib));
}

// The double functions of the C library stay its own: the reference, rounded once.
TEST(PortableMath, MatchesTheCorrectlyRoundedResultWithinOneUlp) {
    const float angles[] = {1e-6f, 0.1f, 0.5f, 0.7853981f, 1.f, 1.5707963f, 2.f, 3.1415926f, 4.f, 6.2831853f,
                            -0.3f, -2.5f, 10.f, 100.f, 1234.5f, -98765.4f, 3e5f};
    for (float x : angles) {
        SCOPED_TRACE(x);
        EXPECT_LE(UlpsApart(Sin(x), static_cast<float>(std::sin(double(x)))), 1);
        EXPECT_LE(UlpsApart(Cos(x), static_cast<float>(std::cos(double(x)))), 1);
        if (std::fabs(std::cos(double(x))) > 1e-3) {
            EXPECT_LE(UlpsApart(Tan(x), static_cast<float>(std::tan(double(x)))), 1);
        }
        EXPECT_LE(UlpsApart(Atan(x), static_cast<float>(std::atan(double(x)))), 1);
        EXPECT_LE(UlpsApart(Exp(x / 16.f), static_cast<float>(std::exp(double(x / 16.f)))), 1);
        if (x > 0) {
            EXPECT_LE(UlpsApart(Log(x), static_cast<float>(std::log(double(x)))), 1);
        }
    }
    const float unit[] = {-1.f, -0.999f, -0.5f, -1e-4f, 0.25f, 0.70710678f, 0.9999f, 1.f};
    for (float x : unit) {
        SCOPED_TRACE(x);
        EXPECT_LE(UlpsApart(Asin(x), static_cast<float>(std::asin(double(x)))), 1);
        EXPECT_LE(UlpsApart(Acos(x), static_cast<float>(std::acos(double(x)))), 1);
    }
    // Every quadrant of atan2, and the axes.
    const float coords[] = {-3.f, -1.f, -0.2f, 0.2f, 1.f, 3.f};
    for (float y : coords)
        for (float x : coords) {
            SCOPED_TRACE(testing::Message() << y << ", " << x);
            EXPECT_LE(UlpsApart(Atan2(y, x), static_cast<float>(std::atan2(double(y), double(x)))), 1);
        }
    const float bases[] = {0.001f, 0.5f, 1.055f, 2.f, 10.f, 123.4f};
    const float powers[] = {-3.f, -0.5f, 0.41666f, 2.4f, 3.f, 7.5f};
    for (float x : bases)
        for (float y : powers) {
            SCOPED_TRACE(testing::Message() << x << " ^ " << y);
            EXPECT_LE(UlpsApart(Pow(x, y), static_cast<float>(std::pow(double(x), double(y)))), 1);
        }
}

// The hypotenuse rounds once from the exact sum of squares. These pairs are
// where rounding the sum to float before the root (as the web build's C
// library does) lands one ulp away; std::hypot must give the same.
TEST(PortableMath, HypotRoundsOnceInEveryBuild) {
    struct Case {
        float x, y, want;
    };
    const Case cases[] = {
        {0x1.99999ap-4f, 0x1.333334p-2f, 0x1.43d136p-2f},   // 0.1, 0.3
        {0x1.e66666p+0f, 0x1.19999ap+1f, 0x1.7414ecp+1f},   // 1.9, 2.2
        {0x1.d9999ap+1f, 0x1.333334p+0f, 0x1.f1e2aep+1f},   // 3.7, 1.2
        {0x1.6p+2f, 0x1.99999ap-3f, 0x1.603b8ep+2f},        // 5.5, 0.2
        {-0x1.233334p+3f, 0x1.99999ap+0f, 0x1.27aab6p+3f},  // -9.1, 1.6
        {-3.f, 4.f, 5.f},
        {0x1p-149f, 0.f, 0x1p-149f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        volatile float x = c.x, y = c.y;  // not folded at compile time
        EXPECT_EQ(Hypot(x, y), c.want);
        EXPECT_EQ(Hypot(y, x), c.want);
        EXPECT_EQ(std::hypot(x, y), c.want);
    }
}

TEST(PortableMath, EdgesFollowTheCLibrary) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float got, want;
    };
    const Case cases[] = {
        {"atan2(+0, -1)", Atan2(0.f, -1.f), 3.14159265f},
        {"atan2(-0, -1)", Atan2(-0.f, -1.f), -3.14159265f},
        {"atan2(1, 0)", Atan2(1.f, 0.f), 1.57079633f},
        {"atan2(-1, -inf)", Atan2(-1.f, -inf), -3.14159265f},
        {"atan2(inf, inf)", Atan2(inf, inf), 0.78539816f},
        {"atan(inf)", Atan(inf), 1.57079633f},
        {"exp(-inf)", Exp(-inf), 0.f},
        {"exp(100)", Exp(100.f), inf},
        {"exp(-200)", Exp(-200.f), 0.f},
        {"log(0)", Log(0.f), -inf},
        {"log(inf)", Log(inf), inf},
        {"pow(-2, 3)", Pow(-2.f, 3.f), -8.f},
        {"pow(-2, 2)", Pow(-2.f, 2.f), 4.f},
        {"pow(0, -1)", Pow(0.f, -1.f), inf},
        {"pow(-0, -3)", Pow(-0.f, -3.f), -inf},
        {"pow(nan, 0)", Pow(nan, 0.f), 1.f},
        {"pow(0.5, inf)", Pow(0.5f, inf), 0.f},
        {"pow(-inf, 3)", Pow(-inf, 3.f), -inf},
        {"acos(1)", Acos(1.f), 0.f},
        {"asin(-1)", Asin(-1.f), -1.57079633f},
        {"hypot(inf, nan)", Hypot(inf, nan), inf},
        {"hypot(nan, -inf)", Hypot(nan, -inf), inf},
        {"hypot(3e38, 3e38)", Hypot(3e38f, 3e38f), inf},
        {"hypot(1e38, 1e38)", Hypot(1e38f, 1e38f), 1.41421356e38f},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_TRUE(std::signbit(Sin(-0.f)));
    EXPECT_TRUE(std::signbit(Atan2(-0.f, 1.f)));
    for (float bad :
         {Sin(inf), Cos(nan), Tan(-inf), Asin(1.5f), Acos(-2.f), Log(-1.f), Pow(-2.f, 0.5f), Exp(nan), Hypot(nan, 1.f)})
        EXPECT_TRUE(std::isnan(bad));
}

// Arguments where glibc's float functions round one ulp away from the game's
// (and, for hypot, where the web build's C library does): a call that reaches
// a C library's own function fails here.
struct Probe {
    const char* name;
    bool binary;
    float x, y;
    float (*game)(float, float);
    float (*library)(float, float);  // through the std:: call the game's code makes
};
const Probe kProbes[] = {
    {"sinf", false, -0x1.57cap+1f, 0, [](float x, float) { return Sin(x); },
     [](float x, float) { return std::sin(x); }},
    {"cosf", false, 0x1.0a804cp+2f, 0, [](float x, float) { return Cos(x); },
     [](float x, float) { return std::cos(x); }},
    {"tanf", false, 0x1.0ff348p+0f, 0, [](float x, float) { return Tan(x); },
     [](float x, float) { return std::tan(x); }},
    {"atanf", false, -0x1.51d53cp+2f, 0, [](float x, float) { return Atan(x); },
     [](float x, float) { return std::atan(x); }},
    {"asinf", false, -0x1.4755p-1f, 0, [](float x, float) { return Asin(x); },
     [](float x, float) { return std::asin(x); }},
    {"acosf", false, -0x1.8065cp-1f, 0, [](float x, float) { return Acos(x); },
     [](float x, float) { return std::acos(x); }},
    {"expf", false, 0x1.16cp+3f, 0, [](float x, float) { return Exp(x); }, [](float x, float) { return std::exp(x); }},
    {"logf", false, 0x1.cbc314p-1f, 0, [](float x, float) { return Log(x); },
     [](float x, float) { return std::log(x); }},
    {"atan2f", true, 0x1.6a6338p+2f, 0x1.877ep+0f, Atan2, [](float y, float x) { return std::atan2(y, x); }},
    {"powf", true, 0x1.92ccccp-3f, -0x1.428p-2f, Pow, [](float x, float y) { return std::pow(x, y); }},
    {"hypotf", true, 0x1.e66666p+0f, 0x1.19999ap+1f, Hypot, [](float x, float y) { return std::hypot(x, y); }},
};

// The C library's float functions answer with the game's own, bit for bit,
// so code that calls std::sin (GLM, the physics library) computes alike too.
TEST(PortableMath, TheCLibraryFloatFunctionsAreTheGames) {
    volatile float x = 0.5403f, y = -2.25f;  // not folded at compile time
    EXPECT_EQ(std::sin(x), Sin(x));
    EXPECT_EQ(std::cos(y), Cos(y));
    EXPECT_EQ(std::tan(x), Tan(x));
    EXPECT_EQ(std::atan2(y, x), Atan2(y, x));
    EXPECT_EQ(std::acos(x), Acos(x));
    EXPECT_EQ(std::asin(x), Asin(x));
    EXPECT_EQ(std::exp(y), Exp(y));
    EXPECT_EQ(std::log(x), Log(x));
    EXPECT_EQ(std::pow(x, y), Pow(x, y));
    EXPECT_EQ(std::hypot(x, y), Hypot(x, y));
    for (const Probe& p : kProbes) {
        volatile float px = p.x, py = p.y;
        EXPECT_EQ(p.library(px, py), p.game(px, py)) << p.name;
    }
}

#ifndef __EMSCRIPTEN__
// Natively the physics and navigation libraries are shared objects that call
// the C library's float functions by name: the dynamic linker must hand them
// the program's definitions, or they compute with glibc's and the native
// match parts from the web build's.
TEST(PortableMath, SharedLibrariesAreHandedTheGamesFloatFunctions) {
    for (const Probe& p : kProbes) {
        void* found = dlsym(RTLD_DEFAULT, p.name);
        ASSERT_NE(found, nullptr) << p.name;
        volatile float x = p.x, y = p.y;
        const float got = p.binary ? reinterpret_cast<float (*)(float, float)>(found)(x, y)
                                   : reinterpret_cast<float (*)(float)>(found)(x);
        EXPECT_EQ(got, p.game(x, y)) << p.name;
    }
    auto* sincos = reinterpret_cast<void (*)(float, float*, float*)>(dlsym(RTLD_DEFAULT, "sincosf"));
    ASSERT_NE(sincos, nullptr);
    volatile float x = kProbes[0].x;
    float s = 0, c = 0;
    sincos(x, &s, &c);
    EXPECT_EQ(s, Sin(x));
    EXPECT_EQ(c, Cos(x));
}
#endif

}  // namespace
