#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Mesh;
}

namespace game {

// Builds one mesh out of many placed meshes, so static level geometry that
// shares a material costs one draw call instead of one per piece.
class MeshCombineUtility {
public:
    struct MeshInstance {
        std::shared_ptr<engine::Mesh> mesh;
        int subMeshIndex = 0;
        engine::Matrix4x4 transform{1};
    };

    // Vertices placed by each instance's matrix, normals and tangents turned
    // with it, UVs and colours copied; the chosen submesh's triangles of each
    // instance appended after those before it. Our renderer draws triangle
    // lists only, so `generateStrips` keeps the list as it is.
    static std::shared_ptr<engine::Mesh> Combine(const std::vector<MeshInstance>& instances, bool generateStrips);
};

}  // namespace game
