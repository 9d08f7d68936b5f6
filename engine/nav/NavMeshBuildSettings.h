#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// How the navigation mesh is baked from the scene's static colliders.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentClimb = 0.4f;     // highest step an agent walks up
    float agentSlope = 45.f;     // steepest walkable slope, degrees
    float voxelSize = 0.f;       // 0: a third of the agent radius
    float voxelHeight = 0.1f;
    int tileSize = 48;           // voxels along a tile's side (at most 255)
    uint32_t layerMask = 0xFFFFFFFFu;  // layers whose static colliders are walkable geometry
    int maxObstacles = 256;      // carving obstacles alive at once
    int maxAgents = 512;
    // Baked region; an empty box (size 0) means the geometry's own bounds.
    Bounds bounds{};
};

}  // namespace engine
