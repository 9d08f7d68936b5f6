/*
 * Joins placed meshes into one in two passes. The first sees which vertex streams occur and counts
 * sizes for the reservations; the second appends each instance's vertices, streams and triangles.
 * A stream that is kept must end up as long as the vertex list, since one index addresses them
 * all. An empty instance list yields an empty mesh, not null.
 */
#include "game/feedback/MeshCombineUtility.h"

#include <algorithm>

#include "engine/render/Mesh.h"

namespace game {

using namespace engine;

std::shared_ptr<Mesh> MeshCombineUtility::Combine(const std::vector<MeshInstance>& instances, bool /*generateStrips*/) {
    // A stream is kept when any instance has it; instances without it fill in defaults so the lists stay aligned.
    bool anyNormals = false, anyTangents = false, anyUv = false, anyUv2 = false, anyColors = false;
    size_t vertexTotal = 0, indexTotal = 0;
    for (const MeshInstance& in : instances) {
        if (!in.mesh) continue;
        const Mesh& m = *in.mesh;
        anyNormals |= !m.normals().empty();
        anyTangents |= !m.tangents().empty();
        anyUv |= !m.uv().empty();
        anyUv2 |= !m.uv2().empty();
        anyColors |= !m.colors().empty();
        // The whole mesh's vertices are copied even though one submesh is drawn, so two submeshes
        // of one mesh bring its vertices twice.
        vertexTotal += m.vertices().size();
        if (m.subMeshCount() > 0)
            indexTotal += m.GetTriangles(std::clamp(in.subMeshIndex, 0, m.subMeshCount() - 1)).size();
    }

    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv, uv2;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    vertices.reserve(vertexTotal);
    triangles.reserve(indexTotal);

    for (const MeshInstance& in : instances) {
        if (!in.mesh) continue;
        const Mesh& m = *in.mesh;
        // Indices are local to their mesh, so they shift by the vertices already stored: after a
        // 24-vertex mesh, index 0 becomes 24. This must be read before the instance's own vertices
        // are added.
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const size_t n = m.vertices().size();
        const glm::mat3 linear(in.transform);
        // The inverse transpose keeps normals at right angles to the surface under uneven scale:
        // scaling x by 2 turns (1, 1, 0) into (0.5, 1, 0) before normalizing.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        for (const Vector3& v : m.vertices()) vertices.push_back(Vector3(in.transform * Vector4(v, 1.f)));
        if (anyNormals) {
            for (size_t i = 0; i < n; ++i)
                normals.push_back(i < m.normals().size() ? Normalized(normalMatrix * m.normals()[i])
                                                         : Vector3(0, 1, 0));
        }
        if (anyTangents) {
            for (size_t i = 0; i < n; ++i) {
                if (i < m.tangents().size()) {
                    const Vector4& t = m.tangents()[i];
                    // Tangents run along the surface, so the plain matrix turns them; w passes
                    // through unchanged.
                    tangents.emplace_back(Normalized(linear * Vector3(t)), t.w);
                } else {
                    tangents.emplace_back(1, 0, 0, 1);
                }
            }
        }
        auto copy = [n](const auto& from, auto& to, auto fill) {
            for (size_t i = 0; i < n; ++i) to.push_back(i < from.size() ? from[i] : fill);
        };
        if (anyUv) copy(m.uv(), uv, Vector2(0));
        if (anyUv2) copy(m.uv2(), uv2, Vector2(0));
        if (anyColors) copy(m.colors(), colors, Color::white());

        // Without submeshes the upper clamp bound would be -1, below the lower one, which
        // std::clamp doesn't allow.
        if (m.subMeshCount() == 0) continue;
        const std::vector<uint32_t>& tris = m.GetTriangles(std::clamp(in.subMeshIndex, 0, m.subMeshCount() - 1));
        // A mirrored placement turns the faces inside out; swap the winding back.
        const bool mirrored = glm::determinant(linear) < 0.f;
        // A mirrored triangle 0, 1, 2 is stored as 0, 2, 1. One or two leftover indices are
        // dropped.
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            triangles.push_back(base + tris[i]);
            triangles.push_back(base + (mirrored ? tris[i + 2] : tris[i + 1]));
            triangles.push_back(base + (mirrored ? tris[i + 1] : tris[i + 2]));
        }
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Combined mesh");
    mesh->SetVertices(std::move(vertices));
    if (anyNormals) mesh->SetNormals(std::move(normals));
    if (anyTangents) mesh->SetTangents(std::move(tangents));
    if (anyUv) mesh->SetUVs(std::move(uv));
    if (anyUv2) mesh->SetUV2s(std::move(uv2));
    if (anyColors) mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles), 0);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace game
