/*
 * Clones a shared mesh the first time an editable one is asked for; a mesh given to SetMesh is
 * handed out uncloned.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshFilter::mesh() {
    if (!sharedMesh) {
        sharedMesh = std::make_shared<Mesh>();
        m_instanced = true;
    } else if (!m_instanced) {
        sharedMesh = sharedMesh->Clone();
        m_instanced = true;
    }
    return sharedMesh.get();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh = std::move(mesh);
    m_instanced = true;
}

}  // namespace engine
