#pragma once
// The Recast/Detour state behind engine/nav (internal: game code uses NavMesh,
// NavMeshAgent and NavMeshObstacle).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtTileCache;
class dtQueryFilter;
struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class Runtime;
namespace navbake {
struct Geometry;
struct BakeGrid;
}  // namespace navbake

// One per runtime, made on first use and replaced when the runtime is reset.
// Holds the tiled mesh with its tile cache (for carving), a query object and
// the crowd; updates obstacles and agents from the PreLateUpdate loop phase.
class NavMeshWorld {
public:
    static NavMeshWorld& Get();
    ~NavMeshWorld();
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    bool Build(const NavMeshBuildSettings& settings);
    void Clear();
    bool built() const { return m_navMesh != nullptr; }
    const NavMeshBuildSettings& settings() const { return m_settings; }

    bool SamplePosition(const Vector3& point, float maxDistance, uint32_t areaMask, NavMeshHit* hit);
    bool CalculatePath(const Vector3& source, const Vector3& target, uint32_t areaMask, NavMeshPath& path);
    bool Raycast(const Vector3& source, const Vector3& target, uint32_t areaMask, NavMeshHit* hit);

    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    void Register(NavMeshObstacle* obstacle);
    void Unregister(NavMeshObstacle* obstacle);

    dtCrowd* crowd() const { return m_crowd; }
    dtNavMesh* navMesh() const { return m_navMesh; }
    // Puts an agent into the crowd at a position (or takes it out when it is off the mesh).
    bool Place(NavMeshAgent* agent, const Vector3& position);
    bool RequestTarget(NavMeshAgent* agent);
    void Update(float dt);

private:
    explicit NavMeshWorld(Runtime& runtime);
    // The steps of Build, in order after collecting the geometry and laying the grid.
    bool CreateTileCacheAndMesh(const NavMeshBuildSettings& s, const navbake::BakeGrid& grid);
    void BakeTiles(const NavMeshBuildSettings& s, const navbake::BakeGrid& grid, const navbake::Geometry& g);
    void CreateQueryAndCrowd();
    // The steps of Update, in order around the crowd's own step.
    void CarveMovedObstacles();
    void WarpAgentsMovedByCode();
    void CapSpeedsForBraking();
    void FollowCrowd(NavMeshAgent* agent, float dt);
    void Release();
    void Carve(NavMeshObstacle* obstacle);
    void Uncarve(NavMeshObstacle* obstacle);
    void FlushTileCache();
    bool NearestPoly(const Vector3& point, const Vector3& halfExtents, uint32_t areaMask, unsigned int* ref,
                     Vector3* nearest) const;
    Vector3 QueryExtents() const;
    // The agent's destination on the mesh (remembered while the mesh and the destination stay).
    bool SnapDestination(NavMeshAgent* agent, unsigned int* ref, Vector3* nearest) const;
    bool SlideTarget(dtCrowdAgent& agent, unsigned int ref, const Vector3& spot);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    uint64_t m_runtimeSerial = 0;
    NavMeshBuildSettings m_settings;
    dtNavMesh* m_navMesh = nullptr;
    dtTileCache* m_tileCache = nullptr;
    dtNavMeshQuery* m_query = nullptr;
    dtCrowd* m_crowd = nullptr;
    std::vector<NavMeshAgent*> m_agents;
    std::vector<NavMeshObstacle*> m_obstacles;
    bool m_carvePending = false;  // obstacle requests not yet applied to the mesh
    uint64_t m_meshVersion = 1;   // counts the mesh's changes (bakes, carving) so that cached polygons expire
};

}  // namespace engine
