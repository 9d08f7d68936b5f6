/*
 * Builds the basic shapes as meshes and wraps them in ready-to-draw objects. The shape functions
 * feed vertices and triangles to a Builder, which fixes the winding and moves its lists into a
 * Mesh. Create builds a new mesh on each call, while Shared builds one per type and keeps it.
 * CreateObject uses the shared one, so objects of the same type start out with the same mesh.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects vertices and triangles; every triangle is wound so that
// cross(b - a, c - a) points along its vertices' normals (the outside).
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;

    // Positions, normals and UVs grow together, so the returned index is valid in all three lists.
    uint32_t Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
        v.push_back(p), n.push_back(normal), uv.push_back(t);
        return static_cast<uint32_t>(v.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        Vector3 f = glm::cross(v[b] - v[a], v[c] - v[a]);
        // Swaps two corners when the face points against the summed normals, so callers may pass
        // corners in either order. The normals must therefore be right before a triangle is added.
        if (glm::dot(f, n[a] + n[b] + n[c]) < 0.f) std::swap(b, c);
        idx.push_back(a), idx.push_back(b), idx.push_back(c);
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a b c d around the quad
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // Moves the lists out, so a Builder makes one mesh and is then used up.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(idx));
        m->SetName(name);
        return m;
    }
};

// Each face has its own four vertices, 24 in all, because corners shared between faces would need
// a single normal and could not stay sharp.
std::shared_ptr<Mesh> Cube() {
    Builder b;
    const std::array<Vector3, 6> normals = {Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                            Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
    for (const Vector3& nrm : normals) {
        // Two axes spanning the face.
        Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3(1, 0, 0) : glm::cross(Vector3(0, 1, 0), nrm);
        Vector3 w = glm::cross(nrm, u);
        Vector3 c = nrm * 0.5f;
        uint32_t i0 = b.Add(c - u * 0.5f - w * 0.5f, nrm, {0, 0});
        uint32_t i1 = b.Add(c + u * 0.5f - w * 0.5f, nrm, {1, 0});
        uint32_t i2 = b.Add(c + u * 0.5f + w * 0.5f, nrm, {1, 1});
        uint32_t i3 = b.Add(c - u * 0.5f + w * 0.5f, nrm, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
    return b.Finish("Cube");
}

// A surface of revolution about Y: profile points (radius, height) with normals.
void Revolve(Builder& b, const std::vector<std::array<float, 4>>& profile, int segments, float v0, float v1) {
    const size_t rows = profile.size();
    uint32_t base = static_cast<uint32_t>(b.v.size());
    for (size_t r = 0; r < rows; ++r) {
        auto [radius, y, nr, ny] = profile[r];
        // The last column repeats the first position with u = 1 instead of 0; without it the
        // texture would run backwards across the final segment.
        for (int s = 0; s <= segments; ++s) {
            float a = 2.f * kPi * float(s) / float(segments);
            Vector3 dir(std::sin(a), 0, std::cos(a));
            Vector3 nrm = Normalized(dir * nr + Vector3(0, ny, 0));
            // V follows the row number, not the height, so unevenly spaced rows still get equal
            // shares of the texture.
            float t = rows > 1 ? float(r) / float(rows - 1) : 0.f;
            b.Add(dir * radius + Vector3(0, y, 0), nrm, {float(s) / float(segments), v0 + (v1 - v0) * t});
        }
    }
    const uint32_t stride = segments + 1;
    for (size_t r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = base + static_cast<uint32_t>(r) * stride + s;
            uint32_t c = a + stride;
            // Skip the degenerate triangles at the poles.
            bool bottomPole = profile[r][0] < 1e-6f, topPole = profile[r + 1][0] < 1e-6f;
            // At a pole the whole row sits on one point. On a bottom pole a and a + 1 coincide, on
            // a top pole c and c + 1 do, so one triangle of the cell remains.
            if (!bottomPole) b.Tri(a, a + 1, c + 1);
            if (!topPole) b.Tri(a, c + 1, c);
        }
}

std::shared_ptr<Mesh> Sphere() {
    Builder b;
    const int rings = 16, segments = 24;
    std::vector<std::array<float, 4>> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from the south pole to the north pole, giving 17 rows of 25 vertices on a sphere of
        // radius 0.5.
        float phi = -kPi / 2 + kPi * float(r) / float(rings);
        float c = std::cos(phi), s = std::sin(phi);
        profile.push_back({0.5f * c, 0.5f * s, c, s});
    }
    Revolve(b, profile, segments, 0.f, 1.f);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule() {
    Builder b;
    const int half = 8, segments = 24;
    std::vector<std::array<float, 4>> profile;
    for (int r = 0; r <= half; ++r) {  // bottom cap, centre at y = -0.5
        float phi = -kPi / 2 + (kPi / 2) * float(r) / float(half);
        float c = std::cos(phi), s = std::sin(phi);
        profile.push_back({0.5f * c, -0.5f + 0.5f * s, c, s});
    }
    // The equator appears in both caps, at y = -0.5 and y = 0.5. Revolve joins those two rows into
    // the straight wall, and the total height is 2.
    for (int r = 0; r <= half; ++r) {  // top cap, centre at y = 0.5
        float phi = (kPi / 2) * float(r) / float(half);
        float c = std::cos(phi), s = std::sin(phi);
        profile.push_back({0.5f * c, 0.5f + 0.5f * s, c, s});
    }
    Revolve(b, profile, segments, 0.f, 1.f);
    return b.Finish("Capsule");
}

// The rim has its own vertices even where it meets a cylinder wall, because the cap needs a flat
// normal. The sign of ny decides which way the triangles face.
void Disc(Builder& b, float y, float ny, int segments) {
    uint32_t centre = b.Add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2.f * kPi * float(s) / float(segments);
        b.Add({0.5f * std::sin(a), y, 0.5f * std::cos(a)}, {0, ny, 0},
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) b.Tri(centre, first + s, first + s + 1);
}

std::shared_ptr<Mesh> Cylinder() {
    Builder b;
    const int segments = 24;
    // Two rows are enough for a straight wall: radius 0.5, from y = -1 to 1.
    Revolve(b, {{0.5f, -1.f, 1.f, 0.f}, {0.5f, 1.f, 1.f, 0.f}}, segments, 0.f, 1.f);
    Disc(b, 1.f, 1.f, segments);
    Disc(b, -1.f, -1.f, segments);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> PlaneMesh() {
    Builder b;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Add({-5.f + float(x), 0.f, -5.f + float(z)}, {0, 1, 0}, {float(x) / cells, float(z) / cells});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Rows are 11 vertices wide. Cell x = 3, z = 2 starts at 25 and uses corners 25, 26,
            // 37 and 36.
            uint32_t a = z * (cells + 1) + x;
            b.Quad(a, a + 1, a + cells + 2, a + cells + 1);
        }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> QuadMesh() {
    Builder b;
    // The quad faces -Z, and Tri winds it to match.
    Vector3 n(0, 0, -1);
    uint32_t a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t c = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t d = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t e = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    b.Quad(a, c, d, e);
    return b.Finish("Quad");
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Plane:
            return PlaneMesh();
        case PrimitiveType::Quad:
            return QuadMesh();
    }
    // Values outside the enum give a cube, so the result is never null.
    return Cube();
}

std::shared_ptr<Mesh> Primitives::Shared(PrimitiveType type) {
    static std::mutex mutex;
    static std::array<std::shared_ptr<Mesh>, 6> cache;
    // Held while building, so two threads asking for the same type cannot both create it.
    std::lock_guard lock(mutex);
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = Create(type);
    return slot;
}

GameObject* Primitives::CreateObject(PrimitiveType type, const std::string& name) {
    // The order must match the values of PrimitiveType, which index this table.
    static const char* names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    GameObject* go = GameObject::Create(name.empty() ? names[static_cast<int>(type)] : name);
    // Set directly, not through SetMesh, so the filter does not count the mesh as its own. A later
    // mesh() call then clones it, and edits stay off the cached copy.
    go->AddComponent<MeshFilter>()->sharedMesh = Shared(type);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::defaultMaterial());
    return go;
}

}  // namespace engine
