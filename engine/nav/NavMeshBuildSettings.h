#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Recast's and Detour's finer tuning, as the arena was tuned: how the voxel
// outlines become polygons, and how the crowd's walkers look around them.
struct NavMeshTuning {
    // Longest edge of a polygon along the mesh's outline, in metres: a long wall
    // becomes several edges, so the crowd's corners stay close to the walls.
    float maxEdgeLength = 12.f;
    // How far a simplified outline may stray from the voxels' outline, in voxels:
    // corners of crates and kerbs keep their shape to within a few centimetres.
    float maxSimplificationError = 1.3f;
    // Walkable patches narrower than this many voxels a side (a crate's top, a
    // sill) are dropped: nobody can stand there, and bots must not aim for them.
    int minRegionSide = 8;
    // Patches smaller than this many voxels a side join a neighbour: fewer,
    // larger polygons for the path searches.
    int mergeRegionSide = 20;
    // Voxels a tile rasterises beyond the agent's radius around its own square,
    // so that the edges of neighbouring tiles meet.
    int extraBorderVoxels = 3;
    // Floors one above the other that a tile keeps (the car park's decks, the
    // platforms over the streets); higher ones are dropped.
    int maxLayersPerTile = 32;
    // Floors a tile holds on average: sizes the tile cache and the tile numbering.
    int expectedLayersPerTile = 4;
    // Polygons a path search may open at once.
    int pathSearchNodes = 4096;

    // The crowd. Other walkers and walls closer than this many agent radii are
    // avoided (a bot of radius 0.45 looks 5.4 m around it).
    float collisionQueryRadii = 12.f;
    // How far along its path, in agent radii, a walker looks for shortcuts.
    float pathOptimizationRadii = 30.f;
    // Which of the crowd's obstacle-avoidance parameter sets the walkers use.
    int obstacleAvoidanceSet = 3;
    // How that set looks for a way past the others each frame: velocities in this
    // many directions on this many rings round the desired one, searched again
    // finer round the best this many times (Detour's adaptive sampling).
    int avoidanceDirections = 7;
    int avoidanceRings = 2;
    int avoidanceRefinements = 5;
    // How strongly walkers keep apart from each other.
    float separationWeight = 2.f;
};

// How the navigation mesh is baked from the scene's static colliders.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentClimb = 0.4f;  // highest step an agent walks up
    float agentSlope = 45.f;  // steepest walkable slope, degrees
    float voxelSize = 0.f;    // 0: a third of the agent radius
    float voxelHeight = 0.1f;
    int tileSize = 48;                 // voxels along a tile's side (at most 255)
    uint32_t layerMask = 0xFFFFFFFFu;  // layers whose static colliders are walkable geometry
    int maxObstacles = 256;            // carving obstacles alive at once
    int maxAgents = 512;
    // Baked region; an empty box (size 0) means the geometry's own bounds.
    Bounds bounds{};
    NavMeshTuning tuning{};
};

}  // namespace engine
