/*
 * Forwards the static navigation calls to the one NavMeshWorld, which holds the mesh and does the
 * work. Get creates that world on first use, so a call made before Build is still valid: it meets
 * a world without a mesh.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshWorld.h"

namespace engine {

bool NavMesh::Build(const NavMeshBuildSettings& settings) { return NavMeshWorld::Get().Build(settings); }
void NavMesh::Clear() { NavMeshWorld::Get().Clear(); }
bool NavMesh::IsBuilt() { return NavMeshWorld::Get().built(); }
const NavMeshBuildSettings& NavMesh::settings() { return NavMeshWorld::Get().settings(); }

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, uint32_t areaMask, NavMeshHit* hit) {
    return NavMeshWorld::Get().SamplePosition(point, maxDistance, areaMask, hit);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, uint32_t areaMask, NavMeshPath& path) {
    return NavMeshWorld::Get().CalculatePath(source, target, areaMask, path);
}

// The world's Raycast takes the area mask before the hit, so the two swap places here.
bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit* hit, uint32_t areaMask) {
    return NavMeshWorld::Get().Raycast(source, target, areaMask, hit);
}

}  // namespace engine
