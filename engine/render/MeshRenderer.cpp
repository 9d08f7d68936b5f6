/*
 * Fits a world-space axis-aligned box around the mesh's transformed local box, or uses the base
 * class's bounds without a mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

MeshFilter* MeshRenderer::meshFilter() const { return gameObject()->GetComponent<MeshFilter>(); }

Bounds MeshRenderer::bounds() const {
    MeshFilter* mf = meshFilter();
    if (!mf || !mf->sharedMesh) return Renderer::bounds();
    const Bounds& local = mf->sharedMesh->bounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector3 c = Vector3(m * Vector4(local.center, 1.f));
    // Extents of a transformed box: sum of the absolute axis contributions.
    Vector3 e(0);
    // Extents (1, 1, 1) turned 45 degrees about Y give about (1.414, 1, 1.414).
    for (int i = 0; i < 3; ++i) e += glm::abs(Vector3(m[i]) * local.extents[i]);
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace engine
