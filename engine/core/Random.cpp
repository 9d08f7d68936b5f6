/*
 * Draws all its values from one process-wide Mersenne Twister, so each result depends on the seed
 * and on how many draws came before it. The shape helpers retry until a sample fits and therefore
 * use a varying number of draws.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
struct State {
    uint32_t seed = 5489u;
    std::mt19937 gen{5489u};
};
State& S() {
    static State s;
    return s;
}
float Unit() {
    // 24 random bits give every float in [0, 1] with 1 included.
    return static_cast<float>(S().gen() >> 8) / static_cast<float>((1u << 24) - 1);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    S().seed = seed;
    S().gen.seed(seed);
}
uint32_t Random::seed() { return S().seed; }

float Random::value() { return Unit(); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Unit();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening first keeps the subtraction from overflowing. Range(-2, 3) has a span of 5, and
    // remainders 0 to 4 map to -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(S().gen() % span);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        // Rejecting the corners of the cube keeps the points evenly spread.
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float m = glm::length(p);
        // Very short vectors are redrawn, because dividing by them would magnify rounding.
        if (m > 1e-3f) return p / m;
    }
}

Quaternion Random::rotation() { return Euler(Range(0.f, 360.f), Range(0.f, 360.f), Range(0.f, 360.f)); }

}  // namespace engine
