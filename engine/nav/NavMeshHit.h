#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Result of a navigation-mesh point query.
struct NavMeshHit {
    Vector3 position{0};
    Vector3 normal{0, 1, 0};
    float distance = 0;
    uint32_t mask = 0;  // area bit of the polygon found
    bool hit = false;
};

}  // namespace engine
