#include "content/combat/FloorMark.h"

#include "content/arena/Ground.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace content {

using namespace engine;

void FloorMark::LateUpdate() {
    Transform* owner = transform()->parent();
    if (!owner) return;
    const Vector3 feet = owner->position();
    RaycastHit hit;
    // The floor and the default layer (buildings, platforms); characters and shots are not floors.
    const uint32_t floors = GroundLayerMask() | 1u;
    if (Physics::Raycast(Ray(feet + Vector3(0, 0.3f, 0), Vector3(0, -1, 0)), 60.f, floors, &hit))
        transform()->SetPosition({feet.x, hit.point.y + lift, feet.z});
    else transform()->SetLocalPosition({0, lift, 0});
}

}  // namespace content
