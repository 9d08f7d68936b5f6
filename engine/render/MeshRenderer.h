#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object; submesh i uses
// material i (the last material repeats when there are fewer).
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    MeshFilter* meshFilter() const;
};

}  // namespace engine
