/*
 * Keeps a triangle mesh in local space and turns it into a Bullet shape on request: a convex hull,
 * or a triangle tree for concave geometry. SetMesh and SetConvex report a changed shape, and
 * CreateShape later builds from the stored vertices with the scale multiplied in.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
    m_vertices = std::move(vertices);
    m_triangles = std::move(triangles);
    // Cuts an incomplete last triangle: 7 indices become 6, so the loop below can read i + 2.
    m_triangles.resize(m_triangles.size() / 3 * 3);
    // Drop triangles that name vertices that are not there.
    std::vector<uint32_t> valid;
    valid.reserve(m_triangles.size());
    for (size_t i = 0; i < m_triangles.size(); i += 3)
        if (m_triangles[i] < m_vertices.size() && m_triangles[i + 1] < m_vertices.size() &&
            m_triangles[i + 2] < m_vertices.size())
            valid.insert(valid.end(), {m_triangles[i], m_triangles[i + 1], m_triangles[i + 2]});
    m_triangles.swap(valid);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    m_convex = convex;
    ShapeChanged();
}

Bounds MeshCollider::LocalBounds() const {
    if (m_vertices.empty()) return Bounds(center(), Vector3(0));
    Vector3 mn(1e30f), mx(-1e30f);
    for (auto& v : m_vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    return Bounds::FromMinMax(mn + center(), mx + center());
}

Bounds MeshCollider::bounds() const {
    if (m_vertices.empty()) return Bounds(transform()->position(), Vector3(0));
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector3 mn(1e30f), mx(-1e30f);
    for (auto& v : m_vertices) {
        // Transforming every vertex keeps the box tight under rotation, where turning the local
        // box's corners could make it larger.
        Vector3 w = Vector3(m * Vector4(v + center(), 1.f));
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
    }
    return Bounds::FromMinMax(mn, mx);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) {
    m_meshData.reset();
    if (m_convex || carriedByDynamicBody() || m_triangles.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The centre is left out because PhysicsWorld::ShapePose adds it to the pose. Passing
        // false puts off the box update until the single recalcLocalAabb below.
        for (auto& v : m_vertices) hull->addPoint(bt::ToBt(v * scale), false);
        // One point at the origin gives an empty mesh a finite box.
        if (m_vertices.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    for (size_t i = 0; i < m_triangles.size(); i += 3)
        mesh->addTriangle(bt::ToBt(m_vertices[m_triangles[i]] * scale),
                          bt::ToBt(m_vertices[m_triangles[i + 1]] * scale),
                          bt::ToBt(m_vertices[m_triangles[i + 2]] * scale), false);
    // The shape keeps a plain pointer to the mesh, so m_meshData must own it as long as the shape
    // is used.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    m_meshData = std::move(mesh);
    return shape;
}

}  // namespace engine
