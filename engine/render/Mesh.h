#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// Triangle mesh data: positions, normals, tangents, two UV sets, vertex
// colours and one index list per submesh. Every setter bumps the version so
// the renderer re-uploads. Shared meshes are read-only by convention; a
// MeshFilter hands out its own copy for per-object edits.
class Mesh : public Object {
public:
    Mesh() = default;
    std::shared_ptr<Mesh> Clone() const;

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Vector4>& tangents() const { return m_tangents; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<Vector2>& uv2() const { return m_uv2; }
    const std::vector<Color>& colors() const { return m_colors; }
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetTangents(std::vector<Vector4> t);
    void SetUVs(std::vector<Vector2> uv);
    void SetUV2s(std::vector<Vector2> uv);
    // One colour per vertex; an empty list means white.
    void SetColors(std::vector<Color> c);

    int subMeshCount() const { return static_cast<int>(m_submeshes.size()); }
    void SetSubMeshCount(int count);
    void SetTriangles(std::vector<uint32_t> indices, int submesh = 0);
    const std::vector<uint32_t>& GetTriangles(int submesh) const;
    // Every submesh's indices, one after the other.
    std::vector<uint32_t> triangles() const;
    size_t indexCount() const;

    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return m_bounds; }
    void Clear();

    uint64_t version() const { return m_version; }
    void MarkModified() { ++m_version; }

private:
    std::vector<Vector3> m_vertices, m_normals;
    std::vector<Vector4> m_tangents;
    std::vector<Vector2> m_uv, m_uv2;
    std::vector<Color> m_colors;
    std::vector<std::vector<uint32_t>> m_submeshes{1};
    Bounds m_bounds;
    uint64_t m_version = 1;
};

}  // namespace engine
