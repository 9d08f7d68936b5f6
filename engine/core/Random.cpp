#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
struct State {
    uint32_t seed = 5489u;
    std::mt19937 gen{5489u};
    uint64_t draws = 0;
};
State& S() {
    static State s;
    return s;
}
uint32_t Draw() {
    ++S().draws;
    return S().gen();
}
float Unit() {
    // 24 random bits give every float in [0, 1] with 1 included.
    return static_cast<float>(Draw() >> 8) / static_cast<float>((1u << 24) - 1);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    S().seed = seed;
    S().gen.seed(seed);
    S().draws = 0;
}
uint32_t Random::seed() { return S().seed; }
uint64_t Random::draws() { return S().draws; }

uint64_t Random::StateHash() {
    // The generator's next full cycle of outputs stands for its state: a copy
    // is drawn from, so the game's own sequence is untouched.
    std::mt19937 copy = S().gen;
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < std::mt19937::state_size; ++i) h = (h ^ copy()) * 1099511628211ull;
    return h;
}

float Random::value() { return Unit(); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Unit();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(Draw() % span);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // One draw per statement: the order of a call's arguments is the
        // compiler's (GCC and Clang take them in opposite orders).
        const float x = Range(-1.f, 1.f);
        const float y = Range(-1.f, 1.f);
        const float z = Range(-1.f, 1.f);
        Vector3 p(x, y, z);
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const float x = Range(-1.f, 1.f);
        const float y = Range(-1.f, 1.f);
        Vector2 p(x, y);
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float m = glm::length(p);
        if (m > 1e-3f) return p / m;
    }
}

Quaternion Random::rotation() {
    const float x = Range(0.f, 360.f);
    const float y = Range(0.f, 360.f);
    const float z = Range(0.f, 360.f);
    return Euler(x, y, z);
}

}  // namespace engine
