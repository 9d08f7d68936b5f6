#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Triangles in the object's local space, for level geometry. A triangle's
// front face is the side its normal (b - a) x (c - a) points to. On a
// dynamic body the collider uses the convex hull of its vertices.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles);
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<uint32_t>& triangles() const { return m_triangles; }
    bool convex() const { return m_convex; }
    void SetConvex(bool convex);
    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;
    Bounds LocalBounds() const override;

private:
    std::vector<Vector3> m_vertices;
    std::vector<uint32_t> m_triangles;
    bool m_convex = false;
    std::unique_ptr<btStridingMeshInterface> m_meshData;  // kept alive for the triangle shape
};

}  // namespace engine
