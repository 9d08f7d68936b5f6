#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;

// One point of a solid contact, seen from the object being told about it:
// `normal` points from the other collider towards this one.
struct ContactPoint {
    Vector3 point{0};
    Vector3 normal{0};
    float separation = 0;  // negative while penetrating
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

}  // namespace engine
