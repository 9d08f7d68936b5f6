#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

// The navigation mesh of the running game. Build it once the level's static
// geometry exists (the game scene's loading does): it is baked with Recast
// from the enabled, solid colliders without a Rigidbody on the chosen layers,
// in active objects of the loaded scenes and of the scene being built.
// Objects that carry a NavMeshObstacle are left out of the bake and carve the
// mesh instead. Area masks: bit 0 is the walkable area; AllAreas takes any.
class NavMesh {
public:
    static constexpr uint32_t AllAreas = 0xFFFFFFFFu;

    // False when there was no geometry (the old mesh is dropped either way).
    static bool Build(const NavMeshBuildSettings& settings = {});
    static void Clear();
    static bool IsBuilt();
    static const NavMeshBuildSettings& settings();

    // The nearest point on the mesh within maxDistance of `point`.
    static bool SamplePosition(const Vector3& point, float maxDistance, uint32_t areaMask, NavMeshHit* hit);
    static bool SamplePosition(const Vector3& point, NavMeshHit* hit, float maxDistance, uint32_t areaMask) {
        return SamplePosition(point, maxDistance, areaMask, hit);
    }
    // True only when the path reaches the target; `path` gets the corners either way.
    static bool CalculatePath(const Vector3& source, const Vector3& target, uint32_t areaMask, NavMeshPath& path);
    // Walks the mesh from source towards target; true when an edge of the mesh stops the way.
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit* hit, uint32_t areaMask = AllAreas);
};

}  // namespace engine
