#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh a MeshRenderer draws. mesh() hands out this object's own copy
// (made on first use) so edits such as vertex colours stay on this object.
class MeshFilter : public Component {
public:
    bool IsBehaviour() const override { return false; }

    std::shared_ptr<Mesh> sharedMesh;
    Mesh* mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    bool m_instanced = false;
};

}  // namespace engine
