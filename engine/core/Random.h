#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/RandomStream.h"

namespace engine {

// The game's two seeded random streams. The static calls draw from the
// simulation's stream, which only rules read (bots, spawns, skins, battle
// timings): a match with a given seed and input script is reproducible.
// What only dresses the picture (shakes, flashes, debris, pop-up placement)
// draws from `Cosmetic()`, so a window that shows more, or a frame rate that
// draws more often, never moves the match off its course. InitState seeds
// both, so a windowed match also looks the same each time.
class Random {
public:
    static void InitState(uint32_t seed);
    static float Range(float minInclusive, float maxInclusive) {
        return Simulation().Range(minInclusive, maxInclusive);
    }
    static int Range(int minInclusive, int maxExclusive) { return Simulation().Range(minInclusive, maxExclusive); }
    static float value() { return Simulation().value(); }  // [0, 1]
    static Vector3 insideUnitSphere() { return Simulation().insideUnitSphere(); }
    static Vector2 insideUnitCircle() { return Simulation().insideUnitCircle(); }
    static Vector3 onUnitSphere() { return Simulation().onUnitSphere(); }
    static Quaternion rotation() { return Simulation().rotation(); }
    static uint32_t seed() { return Simulation().seed(); }
    // Of the simulation's stream (for comparing two runs step by step).
    static uint64_t draws() { return Simulation().draws(); }
    static uint64_t StateHash() { return Simulation().StateHash(); }

    static RandomStream& Simulation();
    static RandomStream& Cosmetic();
    // The cosmetic stream's seed for a match seed.
    static uint32_t CosmeticSeed(uint32_t seed) { return seed ^ 0x5f3759dfu; }
};

}  // namespace engine
