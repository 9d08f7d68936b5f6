#include "engine/core/RandomStream.h"

namespace engine {

void RandomStream::InitState(uint32_t seed) {
    m_seed = seed;
    m_gen.seed(seed);
    m_draws = 0;
}

uint32_t RandomStream::Draw() {
    ++m_draws;
    return m_gen();
}

float RandomStream::Unit() {
    // 24 random bits give every float in [0, 1] with 1 included.
    return static_cast<float>(Draw() >> 8) / static_cast<float>((1u << 24) - 1);
}

uint64_t RandomStream::StateHash() const {
    // The generator's next full cycle of outputs stands for its state: a copy
    // is drawn from, so the sequence itself is untouched.
    std::mt19937 copy = m_gen;
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < std::mt19937::state_size; ++i) h = (h ^ copy()) * 1099511628211ull;
    return h;
}

float RandomStream::value() { return Unit(); }

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Unit();
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(Draw() % span);
}

Vector3 RandomStream::insideUnitSphere() {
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

Vector2 RandomStream::insideUnitCircle() {
    for (;;) {
        const float x = Range(-1.f, 1.f);
        const float y = Range(-1.f, 1.f);
        Vector2 p(x, y);
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector3 RandomStream::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float m = glm::length(p);
        if (m > 1e-3f) return p / m;
    }
}

Quaternion RandomStream::rotation() {
    const float x = Range(0.f, 360.f);
    const float y = Range(0.f, 360.f);
    const float z = Range(0.f, 360.f);
    return Euler(x, y, z);
}

}  // namespace engine
