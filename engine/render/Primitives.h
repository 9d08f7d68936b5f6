#pragma once
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// The primitive meshes the art is built from, in the usual sizes: a unit
// cube and a sphere of diameter 1 centred on the origin; a capsule and a
// cylinder 2 high with radius 0.5 along Y; a 10x10 plane on XZ facing up; a
// unit quad on XY facing -Z.
class Primitives {
public:
    // One shared mesh per type (do not modify it; MeshFilter::mesh() copies).
    static std::shared_ptr<Mesh> Shared(PrimitiveType type);
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
    // A new object with a MeshFilter and a MeshRenderer using the default material.
    static GameObject* CreateObject(PrimitiveType type, const std::string& name = {});
};

}  // namespace engine
