#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The one seeded random generator of the game. Nothing else may draw random
// numbers, so a match with a given seed and input script is reproducible.
class Random {
public:
    static void InitState(uint32_t seed);
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static float value();                                  // [0, 1]
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static uint32_t seed();
    // Numbers drawn since the last InitState, and a fingerprint of the
    // generator's whole state (for comparing two runs step by step).
    static uint64_t draws();
    static uint64_t StateHash();
};

}  // namespace engine
