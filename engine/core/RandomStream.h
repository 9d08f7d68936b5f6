#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

// One seeded sequence of random numbers. The game keeps two (see Random):
// what a draw decides depends only on its own stream's seed and the draws
// made from that stream before it.
class RandomStream {
public:
    explicit RandomStream(uint32_t seed = 5489u) { InitState(seed); }

    void InitState(uint32_t seed);
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    float value();                                  // [0, 1]
    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();
    Vector3 onUnitSphere();
    Quaternion rotation();
    uint32_t seed() const { return m_seed; }
    // Numbers drawn since the last InitState, and a fingerprint of the
    // generator's whole state (for comparing two runs step by step).
    uint64_t draws() const { return m_draws; }
    uint64_t StateHash() const;

private:
    uint32_t Draw();
    float Unit();

    uint32_t m_seed = 5489u;
    std::mt19937 m_gen{5489u};
    uint64_t m_draws = 0;
};

}  // namespace engine
