/*
 * Bakes static colliders into a tiled Detour mesh, cuts holes in it for obstacles, answers point,
 * path and ray queries, and drives walkers with a Detour crowd. Build collects geometry, bakes
 * tiles, makes query and crowd, then brings registered obstacles and agents back. Obstacle changes
 * are only queued in the tile cache; m_carvePending remembers them, and FlushTileCache applies
 * them before a query or crowd step. m_meshVersion grows when polygon references may have died,
 * which voids cached destinations. Update re-carves, flushes, warps, caps speeds, steps the crowd
 * and moves the transforms, in that order.
 */
#include "engine/nav/NavMeshWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Size of the stack arrays for polygons and corners in CalculatePath and Raycast. A path that
// needs more polygons is cut off there and comes back as partial.
constexpr int kMaxPathPolys = 512;
// Closer than this to its destination an agent has arrived.
constexpr float kArrivalDistance = 0.05f;
// A transform this close to where the crowd put it has not been moved by code
// (a child's world position comes back through its parent's matrix, with rounding).
constexpr float kWarpTolerance = 1e-4f;
// Recast marks walkable voxels with 63; Detour polygons use area 0 for "Walkable".
constexpr unsigned char kWalkableArea = 0;

// The static lives inside the function so that it is constructed on first use, whatever the order
// in which other globals start.
std::unique_ptr<NavMeshWorld>& Slot() {
    static std::unique_ptr<NavMeshWorld> world;
    return world;
}

// Tiles are kept as they are: the mesh is small and rebuilt tiles are decompressed often.
struct PassThroughCompressor : dtTileCacheCompressor {
    // A plain copy never grows, so the output needs exactly the input's size.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, bufferSize);
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, compressedSize);
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Polygon areas and flags: flag bit n = area n, so an area mask is a Detour include filter.
struct AreaFlags : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        // A tile's polygons pass through here whenever it is built, also after carving, so their
        // flags survive a rebuild. Area 63 becomes 0 and gets flag 1; area 3 would get flag 8. The
        // & 15 keeps the shift within the 16 bits of a polygon's flags.
        for (int i = 0; i < params->polyCount; ++i) {
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = kWalkableArea;
            polyFlags[i] = static_cast<unsigned short>(1u << (polyAreas[i] & 15));
        }
    }
};

}  // namespace

namespace navbake {

// Triangle soup in world space. Add appends three new vertices per triangle and shares none, and
// keeps the arrays in step: triangle t has its indices from tris[3t] and its footprint from
// triBounds[4t], which TrianglesInTile relies on.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<float> triBounds;  // per triangle: minx, minz, maxx, maxz
    void Add(const Vector3& a, const Vector3& b, const Vector3& c) {
        int base = static_cast<int>(verts.size() / 3);
        for (const Vector3* v : {&a, &b, &c}) verts.insert(verts.end(), {v->x, v->y, v->z});
        tris.insert(tris.end(), {base, base + 1, base + 2});
        triBounds.insert(triBounds.end(), {std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}),
                                           std::max({a.x, b.x, c.x}), std::max({a.z, b.z, c.z})});
    }
    // A box through a matrix, each face wound so its normal points outwards.
    void AddBox(const Matrix4x4& m, const Vector3& center, const Vector3& half) {
        // The bits of the index choose the side: bit 0 is +x, bit 1 is +y, bit 2 is +z. Corner 5
        // (binary 101) is therefore at +x, -y, +z.
        Vector3 corner[8];
        for (int i = 0; i < 8; ++i)
            corner[i] =
                Vector3(m * Vector4(center + half * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1), 1.f));
        Vector3 mid = Vector3(m * Vector4(center, 1.f));
        static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        for (auto& f : faces) {
            const Vector3 &a = corner[f[0]], &b = corner[f[1]], &c = corner[f[2]], &d = corner[f[3]];
            // The winding is tested after the transform because a negative scale mirrors the box
            // and flips it. Recast reads slope from the triangle's normal, so a top face wound the
            // wrong way would count as a ceiling and not be walkable. The midpoint of a and c is
            // the face's centre, and the vector to it from the box's centre points outwards.
            Vector3 n = glm::cross(b - a, c - a);
            bool outward = glm::dot(n, (a + c) * 0.5f - mid) >= 0.f;
            if (outward) {
                Add(a, b, c);
                Add(a, c, d);
            } else {
                Add(a, c, b);
                Add(a, d, c);
            }
        }
    }
};

// Recast's configuration of one tile (its bounds are the whole baked region
// until TileConfig places it) and the number of tiles along x and z.
struct BakeGrid {
    rcConfig cfg{};
    int tilesX = 0, tilesZ = 0;
};

}  // namespace navbake

namespace {

using navbake::BakeGrid;
using navbake::Geometry;

void CollectScene(Scene* scene, const NavMeshBuildSettings& s, Geometry& g) {
    if (!scene) return;
    for (GameObject* go : scene->objects()) {
        if (!go->activeInHierarchy() || go->destroyRequested()) continue;
        // The & 31 keeps the shift within the mask's 32 bits.
        if (!((s.layerMask >> (go->layer() & 31)) & 1u)) continue;
        // Things that move stay out of the bake: an obstacle cuts its hole through the tile cache,
        // and a body under a Rigidbody would leave its shape behind in the mesh.
        if (go->GetComponent<NavMeshObstacle>() || go->GetComponentInParent<Rigidbody>()) continue;
        for (Collider* c : go->GetComponents<Collider>()) {
            if (!c->enabled() || c->isTrigger() || dynamic_cast<CharacterController*>(c)) continue;
            const Matrix4x4& m = go->transform()->localToWorldMatrix();
            if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
                const auto& v = mesh->vertices();
                const auto& t = mesh->triangles();
                // Indices left over at the end are dropped: 7 indices give two triangles.
                for (size_t i = 0; i + 2 < t.size(); i += 3) {
                    auto w = [&](uint32_t k) { return Vector3(m * Vector4(v[k] + mesh->center(), 1.f)); };
                    g.Add(w(t[i]), w(t[i + 1]), w(t[i + 2]));
                }
            } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                g.AddBox(m, box->center(), box->size() * 0.5f);
            } else {
                // Round shapes are baked as the box around them.
                Bounds b = c->bounds();
                // These bounds are already in world space, so the identity matrix is used; the
                // object's own matrix would move them twice.
                g.AddBox(Matrix4x4(1.f), b.center, b.extents);
            }
        }
    }
}

Vector3 V(const float* p) { return Vector3(p[0], p[1], p[2]); }

// ---------------------------------------------------------------- baking steps

// Detour's 32-bit polygon references give this many bits to the tile and the
// polygon numbers together (the rest is the salt), at most 14 to the tile.
constexpr int kTileAndPolyBits = 22;
constexpr int kMaxTileBits = 14;
// The tile cache rebuilds at most this many tiles before a query gives up waiting.
constexpr int kMaxTileCacheUpdates = 4096;

// The settings as the bake uses them: a radius above zero, a tile Recast can number.
NavMeshBuildSettings Sanitized(const NavMeshBuildSettings& in) {
    // Later steps divide by the voxel size, which by default comes from the radius, so a zero
    // radius must not get through. The upper limit of 255 lets a layer's width and height fit the
    // single bytes of LayerHeader.
    NavMeshBuildSettings s = in;
    s.agentRadius = std::max(s.agentRadius, 0.01f);
    s.tileSize = Clamp(s.tileSize, 8, 255);
    return s;
}

// The static colliders of the loaded scenes and of the scene being built.
Geometry CollectGeometry(const NavMeshBuildSettings& s) {
    Geometry g;
    Runtime& rt = Runtime::Get();
    // A scene being built may or may not be in the loaded list already; the search keeps its
    // colliders from being added twice. A null one is pushed as well, and CollectScene skips it.
    std::vector<Scene*> scenes = rt.loadedScenes();
    if (Scene* building = rt.creationScene(); std::find(scenes.begin(), scenes.end(), building) == scenes.end())
        scenes.push_back(building);
    for (Scene* scene : scenes) CollectScene(scene, s, g);
    return g;
}

// Turns metres into voxels. With the defaults the voxel is 0.5 / 3 = 0.167 m wide and 0.1 m high,
// which makes the agent 20 voxels high and 3 in radius, its climb 4 and the longest edge 72.
// Height and radius round up and climb rounds down, so that rounding never lets an agent through a
// tighter gap or up a higher step than was set.
BakeGrid MakeGrid(const NavMeshBuildSettings& s, const Geometry& g) {
    const NavMeshTuning& tune = s.tuning;
    const float cs = s.voxelSize > 0.f ? s.voxelSize : s.agentRadius / 3.f;
    const float ch = std::max(s.voxelHeight, 0.01f);
    BakeGrid grid;
    rcConfig& cfg = grid.cfg;
    rcCalcBounds(g.verts.data(), static_cast<int>(g.verts.size() / 3), cfg.bmin, cfg.bmax);
    // A region given in the settings replaces the geometry's bounds on all three axes.
    if (glm::length(s.bounds.size()) > 0.f) {
        Vector3 mn = s.bounds.min(), mx = s.bounds.max();
        cfg.bmin[0] = mn.x, cfg.bmin[1] = mn.y, cfg.bmin[2] = mn.z;
        cfg.bmax[0] = mx.x, cfg.bmax[1] = mx.y, cfg.bmax[2] = mx.z;
    }
    cfg.bmax[1] += s.agentHeight;  // room above the highest surface
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(tune.maxEdgeLength / cs);
    cfg.maxSimplificationError = tune.maxSimplificationError;
    cfg.minRegionArea = tune.minRegionSide * tune.minRegionSide;
    cfg.mergeRegionArea = tune.mergeRegionSide * tune.mergeRegionSide;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // The border takes in geometry just outside the tile, so that erosion near the edge sees the
    // walls next door. By default it is 3 + 3 = 6 voxels, and the tile rasterises 48 + 12 = 60 a
    // side.
    cfg.borderSize = cfg.walkableRadius + tune.extraBorderVoxels;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    int gw = 0, gh = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cs, &gw, &gh);
    // Rounded up so that a started tile counts whole: 100 voxels at 48 a tile give (100 + 47) / 48
    // = 3 tiles.
    grid.tilesX = (gw + s.tileSize - 1) / s.tileSize;
    grid.tilesZ = (gh + s.tileSize - 1) / s.tileSize;
    return grid;
}

// An average per square of the grid, used for the tile cache's capacity and for the bits of a tile
// number, so that the two agree.
int ExpectedTiles(const NavMeshBuildSettings& s, const BakeGrid& grid) {
    return grid.tilesX * grid.tilesZ * s.tuning.expectedLayersPerTile;
}

// The tile cache takes the agent's height, radius and climb in metres, where rcConfig has them in
// voxels. Origin, cell sizes and tile size must match the bake, or rebuilt tiles would not line up
// with their squares.
dtTileCacheParams TileCacheParams(const NavMeshBuildSettings& s, const BakeGrid& grid) {
    dtTileCacheParams tcp{};
    rcVcopy(tcp.orig, grid.cfg.bmin);
    tcp.cs = grid.cfg.cs;
    tcp.ch = grid.cfg.ch;
    tcp.width = s.tileSize;
    tcp.height = s.tileSize;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentClimb;
    tcp.maxSimplificationError = grid.cfg.maxSimplificationError;
    tcp.maxTiles = ExpectedTiles(s, grid);
    tcp.maxObstacles = std::max(s.maxObstacles, 1);
    return tcp;
}

dtNavMeshParams NavMeshParams(const NavMeshBuildSettings& s, const BakeGrid& grid) {
    // Shares the 22 bits out between tiles and polygons. A grid of 10 by 10 squares with 4 floors
    // expects 400 tiles, rounded up to 512, so 9 bits; the other 13 allow 8192 polygons in a tile.
    // At the cap of 14 tile bits, 8 remain, which is 256 polygons.
    const int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(ExpectedTiles(s, grid)))), kMaxTileBits);
    const int polyBits = kTileAndPolyBits - tileBits;
    dtNavMeshParams nmp{};
    rcVcopy(nmp.orig, grid.cfg.bmin);
    nmp.tileWidth = s.tileSize * grid.cfg.cs;
    nmp.tileHeight = s.tileSize * grid.cfg.cs;
    nmp.maxTiles = 1 << tileBits;
    nmp.maxPolys = 1 << polyBits;
    return nmp;
}

// One tile's configuration: its square of the grid with the border around it.
rcConfig TileConfig(const BakeGrid& grid, int tx, int tz) {
    // Only x and z are narrowed; the height range stays that of the whole region. With the default
    // tile of 8 m and border of 1 m, and the region starting at 0, tile 1 covers 8 to 16 and
    // rasterises 7 to 17.
    const rcConfig& cfg = grid.cfg;
    rcConfig tc = cfg;
    const float tileWidth = cfg.tileSize * cfg.cs;
    const float border = cfg.borderSize * cfg.cs;
    tc.bmin[0] = cfg.bmin[0] + tx * tileWidth - border;
    tc.bmin[2] = cfg.bmin[2] + tz * tileWidth - border;
    tc.bmax[0] = cfg.bmin[0] + (tx + 1) * tileWidth + border;
    tc.bmax[2] = cfg.bmin[2] + (tz + 1) * tileWidth + border;
    return tc;
}

// The triangles whose footprint touches the tile's box, as vertex indices.
void TrianglesInTile(const Geometry& g, const rcConfig& tc, std::vector<int>& out) {
    // Emptied but not freed, so BakeTiles reuses the same memory from tile to tile.
    out.clear();
    for (size_t t = 0; t < g.tris.size() / 3; ++t) {
        const float* b = &g.triBounds[t * 4];
        // A box test on x and z only, so a triangle merely near a corner may be kept; rasterising
        // clips it. Contact at the edge counts as inside, which leaves no seam between tiles.
        if (b[2] < tc.bmin[0] || b[0] > tc.bmax[0] || b[3] < tc.bmin[2] || b[1] > tc.bmax[2]) continue;
        out.insert(out.end(), {g.tris[t * 3], g.tris[t * 3 + 1], g.tris[t * 3 + 2]});
    }
}

// Voxelises the tile's triangles and cuts the walkable voxels into floors, one
// above the other. Null when Recast failed (out of memory).
rcHeightfieldLayerSet* BuildTileLayers(rcContext& ctx, const Geometry& g, const std::vector<int>& tileTris,
                                       const rcConfig& tc) {
    const int nverts = static_cast<int>(g.verts.size() / 3);
    const int ntris = static_cast<int>(tileTris.size() / 3);
    // The pointers start as null and ok carries the first failure past the later steps, so the
    // frees below run on one path however far the work got.
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = nullptr;
    rcHeightfieldLayerSet* lset = nullptr;
    bool ok = hf && rcCreateHeightfield(&ctx, *hf, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch);
    if (ok) {
        // Starts at 0, Recast's unwalkable area, because the marking below only sets the triangles
        // that are flat enough. Steep ones are still rasterised, as they block the way.
        std::vector<unsigned char> areas(ntris, 0);
        rcMarkWalkableTriangles(&ctx, tc.walkableSlopeAngle, g.verts.data(), nverts, tileTris.data(), ntris,
                                areas.data());
        ok = rcRasterizeTriangles(&ctx, g.verts.data(), nverts, tileTris.data(), areas.data(), ntris, *hf,
                                  tc.walkableClimb);
    }
    if (ok) {
        // These filters need the solid spans and must run before the compact field is made from
        // them. The first makes low kerbs walkable again, the second removes spans beside a drop,
        // the third those without headroom.
        rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *hf);
        rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *hf);
        chf = rcAllocCompactHeightfield();
        // Erosion pulls the walkable area back from walls and edges by the agent's radius. The
        // mesh then describes where an agent's centre may be, and path searches need not know its
        // width.
        ok = chf && rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *hf, *chf) &&
             rcErodeWalkableArea(&ctx, tc.walkableRadius, *chf);
    }
    if (ok) {
        lset = rcAllocHeightfieldLayerSet();
        ok = lset && rcBuildHeightfieldLayers(&ctx, *chf, tc.borderSize, tc.walkableHeight, *lset);
    }
    // The layers are copies, so both fields can go now. The free functions accept null, which is
    // what they get after an early failure.
    rcFreeCompactHeightfield(chf);
    rcFreeHeightField(hf);
    if (!ok) {
        rcFreeHeightfieldLayerSet(lset);
        return nullptr;
    }
    return lset;
}

// Detour's tile y is the world's z, here and in minx to maxy, which bound the used part of the
// layer in cells. The magic number and version are checked when the cache takes the tile.
dtTileCacheLayerHeader LayerHeader(const rcHeightfieldLayer& layer, int tx, int tz, int index) {
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = tz;
    header.tlayer = index;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    return header;
}

// Hands the tile's floors to the tile cache, which owns them from then on.
void AddTileLayers(dtTileCache& cache, dtTileCacheCompressor& compressor, const rcHeightfieldLayerSet& lset, int tx,
                   int tz, int maxLayers) {
    for (int i = 0; i < std::min(lset.nlayers, maxLayers); ++i) {
        const rcHeightfieldLayer& layer = lset.layers[i];
        dtTileCacheLayerHeader header = LayerHeader(layer, tx, tz, i);
        unsigned char* data = nullptr;
        int size = 0;
        // A floor that cannot be packed is left out and the remaining ones still go in.
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            continue;
        // The flag makes the cache free the data later, but only once it has accepted it; after a
        // refusal the buffer is still ours to free.
        if (dtStatusFailed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) dtFree(data);
    }
}

// Used both when the set is tuned and when an agent is given its number, so the clamped index is
// the same in both places.
int AvoidanceSet(const NavMeshTuning& tune) {
    return Clamp(tune.obstacleAvoidanceSet, 0, DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS - 1);
}

// Crowd parameters of an agent, with its own size, speed and acceleration.
dtCrowdAgentParams CrowdParams(const NavMeshTuning& tune, const NavMeshAgent& a, float radius, float height,
                               float acceleration, float maxSpeed) {
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = radius * tune.collisionQueryRadii;
    p.pathOptimizationRange = radius * tune.pathOptimizationRadii;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = static_cast<unsigned char>(AvoidanceSet(tune));
    p.separationWeight = tune.separationWeight;
    // Filter 0 is the one CreateQueryAndCrowd opens to all the flags.
    p.queryFilterType = 0;
    p.userData = const_cast<NavMeshAgent*>(&a);
    return p;
}

}  // namespace

// What the tile cache and SlideTarget borrow by pointer. The tile cache keeps the addresses of
// alloc, compressor and meshProcess, so this must outlive it: the world's destructor calls Release
// in its body, before the members go.
struct NavMeshWorld::Impl {
    PassThroughCompressor compressor;
    AreaFlags meshProcess;
    dtTileCacheAlloc alloc;
    dtQueryFilter filter;
};

// ---------------------------------------------------------------- lifetime

NavMeshWorld& NavMeshWorld::Get() {
    Runtime& rt = Runtime::Get();
    auto& slot = Slot();
    if (!slot || slot->m_runtimeSerial != rt.serial()) {
        // Emptied first so that the old world lets go of its agents and obstacles before the new
        // one is constructed.
        slot.reset();
        slot.reset(new NavMeshWorld(rt));
    }
    return *slot;
}

NavMeshWorld::NavMeshWorld(Runtime& runtime) : m_impl(std::make_unique<Impl>()), m_runtimeSerial(runtime.serial()) {
    runtime.AddHook(LoopPhase::PreLateUpdate, [this](float dt) { Update(dt); });
}

NavMeshWorld::~NavMeshWorld() {
    // Agents and obstacles can outlive the world. With m_world at null, their own destructors and
    // OnDisable do not call back into it.
    for (NavMeshAgent* a : m_agents) {
        a->m_world = nullptr;
        a->m_crowdIndex = -1;
    }
    for (NavMeshObstacle* o : m_obstacles) {
        o->m_world = nullptr;
        o->m_ref = 0;
    }
    Release();
}

// Frees the mesh and what is built on it; registered agents and obstacles stay in their lists,
// ready for the next Build. Crowd and query point into the mesh, so they go before it. Crowd
// indices and obstacle references named slots in the freed objects and are reset, and the new
// version voids the polygon references that SnapDestination cached.
void NavMeshWorld::Release() {
    ++m_meshVersion;
    if (m_crowd) dtFreeCrowd(m_crowd);
    if (m_query) dtFreeNavMeshQuery(m_query);
    if (m_tileCache) dtFreeTileCache(m_tileCache);
    if (m_navMesh) dtFreeNavMesh(m_navMesh);
    m_crowd = nullptr;
    m_query = nullptr;
    m_tileCache = nullptr;
    m_navMesh = nullptr;
    for (NavMeshAgent* a : m_agents) a->m_crowdIndex = -1;
    for (NavMeshObstacle* o : m_obstacles) o->m_ref = 0;
}

void NavMeshWorld::Clear() { Release(); }

// ---------------------------------------------------------------- baking

bool NavMeshWorld::Build(const NavMeshBuildSettings& in) {
    // Comes first, so a failed build leaves no mesh at all rather than the previous level's.
    Release();
    m_settings = Sanitized(in);
    const NavMeshBuildSettings& s = m_settings;
    const Geometry g = CollectGeometry(s);
    if (g.tris.empty()) {
        Log::Warning("navigation mesh: no static geometry to build from");
        return false;
    }
    const BakeGrid grid = MakeGrid(s, g);
    if (!CreateTileCacheAndMesh(s, grid)) {
        Release();
        return false;
    }
    BakeTiles(s, grid, g);
    CreateQueryAndCrowd();
    // What lived on the old mesh comes back onto the new one.
    for (NavMeshObstacle* o : m_obstacles) Carve(o);
    // The holes must be cut before agents are placed, or one could be put down where an obstacle
    // stands and lose its polygon at the next flush.
    FlushTileCache();
    for (NavMeshAgent* a : m_agents) {
        // The crowd is new and knows no targets, so a wish kept from before is requested again
        // after placing.
        Place(a, a->transform()->position());
        if (a->m_hasDestination) RequestTarget(a);
    }
    return true;
}

// Returns false half done if a step fails; Build then calls Release, which copes with either
// pointer being null.
bool NavMeshWorld::CreateTileCacheAndMesh(const NavMeshBuildSettings& s, const BakeGrid& grid) {
    const dtTileCacheParams tcp = TileCacheParams(s, grid);
    m_tileCache = dtAllocTileCache();
    if (!m_tileCache ||
        dtStatusFailed(m_tileCache->init(&tcp, &m_impl->alloc, &m_impl->compressor, &m_impl->meshProcess))) {
        Log::Error("navigation mesh: tile cache init failed");
        return false;
    }
    const dtNavMeshParams nmp = NavMeshParams(s, grid);
    m_navMesh = dtAllocNavMesh();
    if (!m_navMesh || dtStatusFailed(m_navMesh->init(&nmp))) {
        Log::Error("navigation mesh: init failed");
        return false;
    }
    return true;
}

void NavMeshWorld::BakeTiles(const NavMeshBuildSettings& s, const BakeGrid& grid, const Geometry& g) {
    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    std::vector<int> tileTris;
    for (int tz = 0; tz < grid.tilesZ; ++tz)
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            const rcConfig tc = TileConfig(grid, tx, tz);
            TrianglesInTile(g, tc, tileTris);
            // Empty squares get no tile and cost nothing further.
            if (tileTris.empty()) continue;
            if (rcHeightfieldLayerSet* lset = BuildTileLayers(ctx, g, tileTris, tc)) {
                AddTileLayers(*m_tileCache, m_impl->compressor, *lset, tx, tz, s.tuning.maxLayersPerTile);
                rcFreeHeightfieldLayerSet(lset);
            }
            // Makes polygons from all the floors just stored for this square. Obstacles come
            // later: Build carves them once the whole mesh stands.
            m_tileCache->buildNavMeshTilesAt(tx, tz, m_navMesh);
        }
}

void NavMeshWorld::CreateQueryAndCrowd() {
    const NavMeshBuildSettings& s = m_settings;
    m_query = dtAllocNavMeshQuery();
    m_query->init(m_navMesh, s.tuning.pathSearchNodes);
    m_crowd = dtAllocCrowd();
    // The crowd's grid is sized for its widest walker.
    float maxRadius = s.agentRadius * 2.f;
    // With the default radius the grid allows for 1 m; a registered agent of radius 1.5 raises
    // that to 1.5.
    for (NavMeshAgent* a : m_agents) maxRadius = std::max(maxRadius, a->m_radius);
    m_crowd->init(std::max(s.maxAgents, 1), maxRadius, m_navMesh);
    // The crowd's filter and the one SlideTarget uses admit the same polygons, so a slid target
    // obeys the rule its path was found by.
    m_crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
    m_impl->filter.setIncludeFlags(0xffff);
    const NavMeshTuning& tune = s.tuning;
    const int set = AvoidanceSet(tune);
    // Copied, changed and put back, so the weights of Detour's preset stay. The clamps keep the
    // sampling pattern within Detour's fixed tables and the values within a byte.
    dtObstacleAvoidanceParams avoidance = *m_crowd->getObstacleAvoidanceParams(set);
    avoidance.adaptiveDivs = static_cast<unsigned char>(Clamp(tune.avoidanceDirections, 1, DT_MAX_PATTERN_DIVS));
    avoidance.adaptiveRings = static_cast<unsigned char>(Clamp(tune.avoidanceRings, 1, DT_MAX_PATTERN_RINGS));
    avoidance.adaptiveDepth = static_cast<unsigned char>(Clamp(tune.avoidanceRefinements, 1, 10));
    m_crowd->setObstacleAvoidanceParams(set, &avoidance);
}

// ---------------------------------------------------------------- queries

Vector3 NavMeshWorld::QueryExtents() const {
    // Half sizes of the search box round a point. The defaults give (1, 2, 1), a box 2 m wide and
    // 4 m high: a point at an agent's waist or a little beside the mesh still finds its floor.
    float r = std::max(m_settings.agentRadius * 2.f, 1.f);
    return Vector3(r, std::max(m_settings.agentHeight, 2.f), r);
}

// The query behind placing agents, snapping destinations and the public queries. Without a mesh it
// returns false, which also guards the later uses of m_query in CalculatePath and Raycast. The
// outputs are written only on success.
bool NavMeshWorld::NearestPoly(const Vector3& point, const Vector3& halfExtents, uint32_t areaMask, unsigned int* ref,
                               Vector3* nearest) const {
    if (!m_query) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    float nearestPt[3];
    dtPolyRef found = 0;
    // Detour reports success with reference 0 when the box holds no polygon, so the status alone
    // is not enough. The addresses of x stand for three floats in a row.
    if (dtStatusFailed(m_query->findNearestPoly(&point.x, &halfExtents.x, &filter, &found, nearestPt)) || !found)
        return false;
    *ref = found;
    if (nearest) *nearest = V(nearestPt);
    return true;
}

bool NavMeshWorld::SamplePosition(const Vector3& point, float maxDistance, uint32_t areaMask, NavMeshHit* hit) {
    FlushTileCache();
    if (hit) *hit = NavMeshHit{};
    // Written as a negated test so that NaN fails too. An endless distance passes and is cut to
    // 10000 for the box below.
    if (!m_query || !(maxDistance >= 0.f)) return false;
    unsigned int ref = 0;
    Vector3 nearest;
    float d = std::min(maxDistance, 1e4f);
    if (!NearestPoly(point, Vector3(d), areaMask, &ref, &nearest)) return false;
    float distance = Distance(point, nearest);
    // With maxDistance 1, a point 0.9 away along both x and z lies in the box but is 1.27 away, so
    // it is refused.
    if (distance > maxDistance + 1e-4f) return false;  // the box is wider than the sphere
    if (hit) {
        hit->position = nearest;
        hit->distance = distance;
        unsigned short flags = 0;
        m_navMesh->getPolyFlags(ref, &flags);
        // One flag bit is set per polygon, so the mask names exactly one area: 1 for the walkable
        // one.
        hit->mask = flags;
        hit->hit = true;
    }
    return true;
}

bool NavMeshWorld::CalculatePath(const Vector3& source, const Vector3& target, uint32_t areaMask, NavMeshPath& path) {
    FlushTileCache();
    // Cleared before the first possible return, so a failure leaves no corners and the status
    // PathInvalid, not the last result.
    path.ClearCorners();
    unsigned int startRef = 0, endRef = 0;
    Vector3 start, end;
    Vector3 ext = QueryExtents();
    if (!NearestPoly(source, ext, areaMask, &startRef, &start) || !NearestPoly(target, ext, areaMask, &endRef, &end))
        return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    dtStatus status = m_query->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(status) || npolys == 0) return false;
    // When the target cannot be reached, Detour still succeeds and returns the way to the polygon
    // nearest to it. Comparing the last polygon as well catches a path cut off by the array's
    // size.
    bool complete = polys[npolys - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (!complete) {
        // The corners may not run past the polygons found, so the end is moved to the point of the
        // last polygon closest to the target.
        float clamped[3];
        m_query->closestPointOnPoly(polys[npolys - 1], &end.x, clamped, nullptr);
        end = V(clamped);
    }
    float straight[kMaxPathPolys * 3];
    unsigned char flags[kMaxPathPolys];
    dtPolyRef refs[kMaxPathPolys];
    int nstraight = 0;
    // Pulls the strip of polygons tight into corner points, with start and end among them.
    m_query->findStraightPath(&start.x, &end.x, polys, npolys, straight, flags, refs, &nstraight, kMaxPathPolys);
    for (int i = 0; i < nstraight; ++i) path.m_corners.push_back(V(&straight[i * 3]));
    path.m_status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return complete;
}

// Follows the surface, so height differences between source and target do not block it. False
// means that no edge was met, or that no mesh lies near the source; in the second case hit keeps
// its defaults.
bool NavMeshWorld::Raycast(const Vector3& source, const Vector3& target, uint32_t areaMask, NavMeshHit* hit) {
    FlushTileCache();
    if (hit) *hit = NavMeshHit{};
    unsigned int startRef = 0;
    Vector3 start;
    if (!NearestPoly(source, QueryExtents(), areaMask, &startRef, &start)) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    m_query->raycast(startRef, &start.x, &target.x, &filter, &t, normal, polys, &npolys, kMaxPathPolys);
    bool blocked = t < 1.f;  // FLT_MAX: the target was reached
    if (hit) {
        // t is the fraction of the way that was covered. From (0,0,0) towards (10,0,0) with t =
        // 0.4, the hit is at (4,0,0) and its distance 4, measured from the snapped start.
        hit->position = blocked ? start + (target - start) * t : target;
        hit->normal = V(normal);
        hit->distance = Distance(start, hit->position);
        hit->hit = blocked;
    }
    return blocked;
}

// ---------------------------------------------------------------- agents

void NavMeshWorld::Register(NavMeshAgent* a) {
    // A second call changes nothing, which keeps the list free of duplicates. Before the first
    // Build there is no crowd; the agent then waits in the list and Build places it.
    if (a->m_world == this) return;
    a->m_world = this;
    m_agents.push_back(a);
    if (m_crowd) Place(a, a->transform()->position());
}

void NavMeshWorld::Unregister(NavMeshAgent* a) {
    if (a->m_world != this) return;
    if (m_crowd && a->m_crowdIndex >= 0) m_crowd->removeAgent(a->m_crowdIndex);
    a->m_crowdIndex = -1;
    a->m_world = nullptr;
    m_agents.erase(std::remove(m_agents.begin(), m_agents.end(), a), m_agents.end());
}

// Takes the agent out of the crowd and adds it afresh at the nearest mesh point. The new entry has
// no target and no speed, so Warp, Build and WarpAgentsMovedByCode call RequestTarget afterwards.
// On failure the index stays -1 and the agent is outside the crowd.
bool NavMeshWorld::Place(NavMeshAgent* a, const Vector3& position) {
    if (!m_crowd) return false;
    if (a->m_crowdIndex >= 0) m_crowd->removeAgent(a->m_crowdIndex);
    a->m_crowdIndex = -1;
    unsigned int ref = 0;
    Vector3 nearest;
    if (!NearestPoly(position, QueryExtents(), a->m_areaMask, &ref, &nearest)) return false;
    const dtCrowdAgentParams p =
        CrowdParams(m_settings.tuning, *a, a->m_radius, a->m_height, a->m_acceleration, a->m_speed);
    a->m_crowdIndex = m_crowd->addAgent(&nearest.x, &p);
    if (a->m_crowdIndex < 0) {
        Log::Warning("navigation: the crowd is full ({} agents)", m_settings.maxAgents);
        return false;
    }
    // The transform goes to the snapped point. Stamp and position are noted after that write, or
    // the next frame would see it as a move by code and place the agent again.
    if (a->updatePosition) {
        a->transform()->SetPosition(nearest);
        a->m_stamp = a->transform()->changeStamp();
        a->m_placedAt = a->transform()->position();
    }
    return true;
}

bool NavMeshWorld::SnapDestination(NavMeshAgent* a, unsigned int* ref, Vector3* nearest) const {
    // The cached point holds only for the same mesh, mask and wish. RequestTarget overwrites
    // m_destination with the snapped point, so a repeat from inside the world searches once for
    // that point, while a bot that passes its original spot again hits the cache. Failures are not
    // cached.
    if (a->m_snappedMesh == m_meshVersion && a->m_snappedMask == a->m_areaMask &&
        a->m_snappedFrom == a->m_destination) {
        *ref = a->m_snappedRef;
        *nearest = a->m_snappedTo;
        return true;
    }
    if (!NearestPoly(a->m_destination, QueryExtents(), a->m_areaMask, ref, nearest)) return false;
    a->m_snappedFrom = a->m_destination;
    a->m_snappedTo = *nearest;
    a->m_snappedRef = *ref;
    a->m_snappedMesh = m_meshVersion;
    a->m_snappedMask = a->m_areaMask;
    return true;
}

// A bot in a fight asks every frame for a spot a little beside the last one. While
// the new spot lies in the polygon its path already ends in, the path's end slides
// there; a new search would find the same polygons and make the crowd look for the
// walls around the agent again.
bool NavMeshWorld::SlideTarget(dtCrowdAgent& ag, unsigned int ref, const Vector3& spot) {
    // A partial path ends in another polygon than the target's, so the corridor's last polygon is
    // checked as well as the reference. A stopped or reset agent has no valid target and needs the
    // full request.
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.targetRef != ref || ag.corridor.getLastPoly() != ref)
        return false;
    if (!ag.corridor.moveTargetPosition(&spot.x, m_query, &m_impl->filter)) return false;
    // The crowd keeps the target a second time beside the corridor's; the two must agree, as it
    // replans from this copy.
    dtVcopy(ag.targetPos, ag.corridor.getTarget());
    return true;
}

bool NavMeshWorld::RequestTarget(NavMeshAgent* a) {
    if (!m_crowd || a->m_crowdIndex < 0) return false;
    unsigned int ref = 0;
    Vector3 nearest;
    if (!SnapDestination(a, &ref, &nearest)) return false;
    // Arrival is measured against this point. With the raw wish, a spot 1.5 m above the floor
    // would never come within the arrival distance.
    a->m_destination = nearest;
    a->m_heldByStoppingDistance = false;
    // A stopped agent accepts the destination but stands still; SetIsStopped(false) comes back
    // here to start the walk.
    if (a->m_isStopped) {
        float zero[3] = {0, 0, 0};
        m_crowd->requestMoveVelocity(a->m_crowdIndex, zero);
    } else if (!SlideTarget(*m_crowd->getEditableAgent(a->m_crowdIndex), ref, nearest)) {
        m_crowd->requestMoveTarget(a->m_crowdIndex, ref, &nearest.x);
    }
    a->m_hasPath = true;
    return true;
}

// ---------------------------------------------------------------- obstacles

void NavMeshWorld::Register(NavMeshObstacle* o) {
    if (o->m_world == this) return;
    o->m_world = this;
    m_obstacles.push_back(o);
    Carve(o);
}

void NavMeshWorld::Unregister(NavMeshObstacle* o) {
    if (o->m_world != this) return;
    Uncarve(o);
    o->m_world = nullptr;
    m_obstacles.erase(std::remove(m_obstacles.begin(), m_obstacles.end(), o), m_obstacles.end());
}

void NavMeshWorld::Carve(NavMeshObstacle* o) {
    Uncarve(o);
    Transform* t = o->transform();
    // The pose is noted and the dirty mark cleared before anything can return, so an obstacle that
    // is not carving, or could not be carved, is not tried again each frame, only after it moves
    // or changes.
    o->m_carvedAt = t->position();
    o->m_carvedRotation = t->rotation();
    o->m_dirty = false;
    if (!m_tileCache || !o->m_carving) return;
    Vector3 c = t->TransformPoint(o->m_center);
    // A size of 1 at scale 2 gives half 1; with agent radius 0.5 the hole reaches 1.5 from the
    // centre. The absolute value keeps a mirrored scale from turning the box inside out.
    Vector3 half = glm::abs(o->m_size * t->lossyScale()) * 0.5f;
    // Grow by the agent radius: the baked mesh keeps agents that far from walls, holes must too.
    half.x += m_settings.agentRadius;
    half.z += m_settings.agentRadius;
    half.y += m_settings.agentClimb;
    // Detour's box turns only about the vertical axis, so tilt is dropped and the heading alone is
    // kept: a direction of (1,0,0) gives atan2(1, 0), a quarter turn.
    Vector3 fwd = t->rotation() * Vec3::forward;
    float yaw = std::atan2(fwd.x, fwd.z);
    dtObstacleRef ref = 0;
    dtStatus st = m_tileCache->addBoxObstacle(&c.x, &half.x, yaw, &ref);
    // Only a full request queue gives this status. Flushing empties it, and the pending mark has
    // to be set first because FlushTileCache returns at once without it. Running out of obstacles
    // is another failure and goes straight to the warning.
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
        m_carvePending = true;
        FlushTileCache();  // too many requests waiting
        st = m_tileCache->addBoxObstacle(&c.x, &half.x, yaw, &ref);
    }
    if (dtStatusFailed(st)) {
        Log::Warning("navigation: obstacle '{}' not carved (obstacle limit {})", o->name(), m_settings.maxObstacles);
        return;
    }
    o->m_ref = ref;
    m_carvePending = true;
}

// Queues the removal; the hole closes at the next flush. Without a cache or a reference it only
// clears the reference, so calling it twice does no harm.
void NavMeshWorld::Uncarve(NavMeshObstacle* o) {
    if (m_tileCache && o->m_ref) {
        if (dtStatusDetail(m_tileCache->removeObstacle(o->m_ref), DT_BUFFER_TOO_SMALL)) {
            m_carvePending = true;
            FlushTileCache();
            m_tileCache->removeObstacle(o->m_ref);
        }
        m_carvePending = true;
    }
    o->m_ref = 0;
}

void NavMeshWorld::FlushTileCache() {
    if (!m_tileCache || !m_carvePending) return;
    // Cheap when nothing waits, which is why the queries can call it each time. Rebuilt tiles give
    // their polygons new references, so the version goes up and SnapDestination searches again.
    m_carvePending = false;
    ++m_meshVersion;
    bool upToDate = false;
    // One call rebuilds a single tile, and an obstacle may touch several, so it repeats until the
    // cache reports that it is up to date.
    for (int i = 0; i < kMaxTileCacheUpdates && !upToDate; ++i)
        if (dtStatusFailed(m_tileCache->update(0.f, m_navMesh, &upToDate))) break;
}

// ---------------------------------------------------------------- the frame

void NavMeshWorld::Update(float dt) {
    CarveMovedObstacles();
    // Before anything that reads polygons: the warps below and the crowd should meet the holes
    // where the obstacles now stand.
    FlushTileCache();
    if (!m_crowd) return;
    WarpAgentsMovedByCode();
    CapSpeedsForBraking();
    // A paused frame has dt 0 and no step, but the transforms are still brought in line below.
    if (dt > 0.f) m_crowd->update(dt, nullptr);
    for (NavMeshAgent* a : m_agents) FollowCrowd(a, dt);
}

// Obstacles that moved or changed carve again.
void NavMeshWorld::CarveMovedObstacles() {
    for (NavMeshObstacle* o : m_obstacles) {
        Transform* t = o->transform();
        // Measured from the pose last carved, not from the last frame, so slow creeping adds up:
        // at 0.03 a frame with threshold 0.1, the fourth frame (0.12) carves again.
        bool moved = Distance(t->position(), o->m_carvedAt) > o->moveThreshold ||
                     Angle(t->rotation(), o->m_carvedRotation) > 1.f;
        if (o->m_dirty || moved) Carve(o);
    }
}

// Agents whose transform code has moved are warped there; one only turned walks on.
void NavMeshWorld::WarpAgentsMovedByCode() {
    for (NavMeshAgent* a : m_agents) {
        if (a->m_crowdIndex < 0 || !a->updatePosition) continue;
        Transform* t = a->transform();
        const uint64_t stamp = t->changeStamp();
        // The stamp is the quick test and spares most frames the position, which for a child goes
        // through its parent's matrix. A new stamp alone may be just a turn, so the position
        // decides.
        if (stamp == a->m_stamp) continue;
        a->m_stamp = stamp;
        const Vector3 at = t->position();
        if (SqrMagnitude(at - a->m_placedAt) <= kWarpTolerance * kWarpTolerance) continue;
        Place(a, at);
        if (a->m_hasDestination) RequestTarget(a);
    }
}

// Braking: no faster than lets the agent stop where it should.
void NavMeshWorld::CapSpeedsForBraking() {
    for (NavMeshAgent* a : m_agents) {
        if (a->m_crowdIndex < 0) continue;
        const dtCrowdAgent* ag = m_crowd->getAgent(a->m_crowdIndex);
        if (!ag || !ag->active) continue;
        float cap = a->m_speed;
        if (a->autoBraking && a->m_hasDestination && !a->m_heldByStoppingDistance) {
            // The speed from which an agent can stop within a distance is sqrt(2 * acceleration *
            // distance). With acceleration 8 and 0.25 m left that is 2 m/s; at speed 3.5 braking
            // starts about 0.77 m out. The floor of 0.1 keeps the agent creeping over the last
            // bit, where the root nears zero.
            float left = std::max(0.f, a->remainingDistance() - a->m_stoppingDistance);
            cap = std::min(cap, std::max(std::sqrt(2.f * a->m_acceleration * left), 0.1f));
        }
        // Compared with what the crowd has now, so unchanged caps cost no update. It also lifts
        // the cap again once braking no longer applies.
        if (std::fabs(ag->params.maxSpeed - cap) > 1e-3f) a->PushParams(cap);
    }
}

// After the crowd's step: the agent stops at its destination (or short of it by the
// stopping distance) and goes on when pushed away; its transform takes the crowd's
// position and turns towards the way it walks.
void NavMeshWorld::FollowCrowd(NavMeshAgent* a, float dt) {
    if (a->m_crowdIndex < 0) return;
    const dtCrowdAgent* ag = m_crowd->getAgent(a->m_crowdIndex);
    if (!ag || !ag->active) return;
    Vector3 pos = V(ag->npos);
    Vector3 vel = V(ag->vel);
    if (a->m_hasDestination && !a->m_isStopped) {
        float remaining = a->remainingDistance();
        // The arrival distance stands in for a stopping distance of 0, which would hardly ever be
        // met exactly.
        if (!a->m_heldByStoppingDistance && remaining <= std::max(a->m_stoppingDistance, kArrivalDistance)) {
            m_crowd->resetMoveTarget(a->m_crowdIndex);
            // Without braking the agent keeps the speed it has and coasts to rest.
            if (a->autoBraking) a->SetVelocity(Vector3(0));
            vel = Vector3(0);
            // Going on takes the agent's radius more than stopping did: with stopping distance 2
            // and radius 0.5 it halts at 2 and sets off beyond 2.5. Without that gap, a small push
            // would make it start and stop in turn.
            a->m_heldByStoppingDistance = true;
        } else if (a->m_heldByStoppingDistance &&
                   Distance(pos, a->m_destination) > a->m_stoppingDistance + a->m_radius) {
            RequestTarget(a);
        }
    }
    Transform* t = a->transform();
    if (a->updatePosition) t->SetPosition(pos);
    // Height is left out so that an agent on a slope stays upright. Below 0.05 m/s the direction
    // is mostly noise and the facing is kept. At 120 degrees per second a frame of 1/60 s turns it
    // by at most 2 degrees.
    Vector3 flat(vel.x, 0.f, vel.z);
    if (a->updateRotation && glm::length(flat) > 0.05f && dt > 0.f)
        t->SetRotation(RotateTowards(t->rotation(), LookRotation(flat), a->m_angularSpeed * dt));
    // Noted after both writes, so that WarpAgentsMovedByCode sees only what others change. The
    // position is read back from the transform so that it carries the same rounding as next
    // frame's reading.
    a->m_stamp = t->changeStamp();
    a->m_placedAt = t->position();
}

}  // namespace engine
