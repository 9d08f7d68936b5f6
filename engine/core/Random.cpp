/*
 * Makes both streams on first use and seeds them from one number, through CosmeticSeed for the
 * second so their seeds differ.
 */
#include "engine/core/Random.h"

namespace engine {

RandomStream& Random::Simulation() {
    static RandomStream stream;
    return stream;
}

RandomStream& Random::Cosmetic() {
    static RandomStream stream{CosmeticSeed(5489u)};
    return stream;
}

void Random::InitState(uint32_t seed) {
    Simulation().InitState(seed);
    Cosmetic().InitState(CosmeticSeed(seed));
}

}  // namespace engine
