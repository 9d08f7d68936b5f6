#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A run of a triangle list that lies in one cell of a ground grid, with the
// bounds of its vertices (in the mesh's space).
struct MeshChunk {
    uint32_t first = 0;  // first index
    uint32_t count = 0;  // indices
    Bounds bounds;
};

// The merged static arena is one mesh per material, far larger than the
// view: split into a grid of chunks (by each triangle's centre over the
// ground, X and Z), most of it is culled by the camera's view and the sun's.
class MeshChunks {
public:
    // Meshes smaller than this many cells across, or with fewer triangles,
    // are drawn whole: splitting them would only add draws.
    static constexpr float kCellSize = 16.f;
    static constexpr size_t kMinTriangles = 256;

    // Reorders the triangles of indices[first, first + count) so each cell's
    // are together, and returns the cells' runs (covering the range, in
    // order). A range not worth splitting comes back as one chunk.
    static std::vector<MeshChunk> Split(const std::vector<Vector3>& vertices, std::vector<uint32_t>& indices,
                                        size_t first, size_t count, float cellSize = kCellSize,
                                        size_t minTriangles = kMinTriangles);
};

}  // namespace engine
