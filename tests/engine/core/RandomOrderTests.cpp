#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

namespace {

using engine::Random;

// The numbers of one seed, drawn one at a time.
std::vector<float> Draws(uint32_t seed, int count, float lo, float hi) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Range(lo, hi));
    return out;
}

// A vector's components take the draws in their order, x first, whatever
// order the compiler would give a call's arguments: otherwise the native and
// the web build place the same thing differently.
TEST(RandomOrder, ComponentsTakeTheDrawsInOrder) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<float> d = Draws(seed, 3, -1.f, 1.f);
        Random::InitState(seed);
        const engine::Vector3 p = Random::insideUnitSphere();
        if (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] <= 1.f) {
            EXPECT_EQ(p, engine::Vector3(d[0], d[1], d[2]));
        }
        Random::InitState(seed);
        const engine::Vector2 c = Random::insideUnitCircle();
        if (d[0] * d[0] + d[1] * d[1] <= 1.f) {
            EXPECT_EQ(c, engine::Vector2(d[0], d[1]));
        }
        const std::vector<float> a = Draws(seed, 3, 0.f, 360.f);
        Random::InitState(seed);
        EXPECT_EQ(Random::rotation(), engine::Euler(a[0], a[1], a[2]));
    }
}

// The state fingerprint follows the draws and leaves the sequence alone.
TEST(RandomOrder, StateHashFollowsTheGeneratorWithoutDrawing) {
    Random::InitState(5);
    const uint64_t start = Random::StateHash();
    EXPECT_EQ(Random::StateHash(), start);
    const float first = Random::value();
    EXPECT_EQ(Random::draws(), 1u);
    EXPECT_NE(Random::StateHash(), start);
    Random::InitState(5);
    EXPECT_EQ(Random::StateHash(), start);
    EXPECT_EQ(Random::value(), first);
    Random::InitState(6);
    EXPECT_NE(Random::StateHash(), start);
    EXPECT_EQ(Random::draws(), 0u);
}

}  // namespace
