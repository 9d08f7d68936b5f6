/*
 * Holds vertex attributes in parallel arrays and one index list per submesh. Setters take their
 * data by value and raise m_version, so a holder of derived data can notice the change. Bounds
 * follow the vertices at once, while normals change only through SetNormals, RecalculateNormals or
 * Clear.
 */
#include "engine/render/Mesh.h"

namespace engine {

// The version is not copied: the clone counts its own changes.
std::shared_ptr<Mesh> Mesh::Clone() const {
    auto m = std::make_shared<Mesh>();
    m->m_vertices = m_vertices;
    m->m_normals = m_normals;
    m->m_tangents = m_tangents;
    m->m_uv = m_uv;
    m->m_uv2 = m_uv2;
    m->m_colors = m_colors;
    m->m_submeshes = m_submeshes;
    m->m_bounds = m_bounds;
    m->SetName(name());
    return m;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    m_vertices = std::move(v);
    RecalculateBounds();
    ++m_version;
}
void Mesh::SetNormals(std::vector<Vector3> n) { m_normals = std::move(n), ++m_version; }
void Mesh::SetTangents(std::vector<Vector4> t) { m_tangents = std::move(t), ++m_version; }
void Mesh::SetUVs(std::vector<Vector2> uv) { m_uv = std::move(uv), ++m_version; }
void Mesh::SetUV2s(std::vector<Vector2> uv) { m_uv2 = std::move(uv), ++m_version; }
void Mesh::SetColors(std::vector<Color> c) { m_colors = std::move(c), ++m_version; }

void Mesh::SetSubMeshCount(int count) {
    // At least one submesh remains; shrinking discards the index lists past the end.
    m_submeshes.resize(static_cast<size_t>(std::max(1, count)));
    ++m_version;
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    // Skipped submeshes become empty lists: setting 3 on a one-submesh mesh leaves 1 and 2 empty.
    if (submesh >= subMeshCount()) m_submeshes.resize(submesh + 1);
    m_submeshes[submesh] = std::move(indices);
    ++m_version;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int submesh) const {
    // Gives a bad index something lasting to refer to.
    static const std::vector<uint32_t> none;
    return submesh >= 0 && submesh < subMeshCount() ? m_submeshes[submesh] : none;
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    all.reserve(indexCount());
    for (auto& s : m_submeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

size_t Mesh::indexCount() const {
    size_t n = 0;
    for (auto& s : m_submeshes) n += s.size();
    return n;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(m_vertices.size(), Vector3(0));
    for (auto& s : m_submeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            // The cross product is left unnormalised, its length being twice the triangle's area,
            // so larger faces weigh more in a shared vertex's normal. Winding sets the sign:
            // (0,0,0), (1,0,0), (0,1,0) gives +Z.
            Vector3 f = glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
            n[a] += f, n[b] += f, n[c] += f;
        }
    for (auto& v : n) v = Normalized(v);
    m_normals = std::move(n);
    ++m_version;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 mn = m_vertices[0], mx = m_vertices[0];
    for (auto& v : m_vertices) mn = glm::min(mn, v), mx = glm::max(mx, v);
    m_bounds = Bounds::FromMinMax(mn, mx);
}

void Mesh::Clear() {
    m_vertices.clear(), m_normals.clear(), m_tangents.clear(), m_uv.clear(), m_uv2.clear(), m_colors.clear();
    // One empty submesh stays, the same minimum SetSubMeshCount keeps.
    m_submeshes.assign(1, {});
    m_bounds = Bounds();
    ++m_version;
}

}  // namespace engine
