// Splitting a large merged mesh into ground cells that can be culled apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/MeshChunks.h"

using namespace engine;

namespace {

// A flat grid of n x n unit quads from the origin, two triangles each, after
// `before` indices of another submesh that must stay untouched.
struct Grid {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    // A side of n quads needs n + 1 vertices. For n = 64 that is 65 x 65 = 4225 vertices, and 64 x
    // 64 x 6 = 24576 indices after the prefix.
    Grid(int n, size_t before) {
        for (int z = 0; z <= n; ++z)
            for (int x = 0; x <= n; ++x) vertices.emplace_back(float(x), 0.f, float(z));
        indices.assign(before, 0);
        // Vertices are stored in rows along x, so with n = 64 the vertex at x = 2, z = 1 has index
        // 1 * 65 + 2 = 67.
        auto at = [n](int x, int z) { return uint32_t(z * (n + 1) + x); };
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                for (uint32_t i : {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)})
                    indices.push_back(i);
    }
};

// Sorts the triangles but not the corners within one, so two results are equal when they hold the
// same triangles in any order, with each winding kept. Repeats are not merged, so a lost or
// doubled triangle shows.
std::vector<std::array<uint32_t, 3>> Triangles(const std::vector<uint32_t>& indices, size_t first) {
    std::vector<std::array<uint32_t, 3>> t;
    for (size_t i = first; i + 2 < indices.size(); i += 3) t.push_back({indices[i], indices[i + 1], indices[i + 2]});
    std::sort(t.begin(), t.end());
    return t;
}

}  // namespace

TEST(MeshChunks, ALargeMeshSplitsIntoCellsThatKeepEveryTriangleOnce) {
    Grid grid(64, 6);
    const auto before = Triangles(grid.indices, 6);
    const std::vector<uint32_t> other(grid.indices.begin(), grid.indices.begin() + 6);
    // Split reorders the indices in place, which is why copies are taken first. The range starts
    // after the 6 foreign indices and holds 8192 triangles, far over the minimum of 256.
    const auto chunks = MeshChunks::Split(grid.vertices, grid.indices, 6, grid.indices.size() - 6, 16.f, 256);
    ASSERT_EQ(chunks.size(), 16u) << "64 units across in cells of 16: 4 x 4";
    EXPECT_EQ(Triangles(grid.indices, 6), before) << "the same triangles, each once, with their winding";
    EXPECT_EQ(std::vector<uint32_t>(grid.indices.begin(), grid.indices.begin() + 6), other);
    // Following first and count from 6 rules out gaps and overlaps: 16 chunks of 1536 indices end
    // at 6 + 24576 = 24582, the size of the list.
    uint32_t next = 6;
    for (const MeshChunk& c : chunks) {
        EXPECT_EQ(c.first, next) << "the chunks follow each other over the range";
        next = c.first + c.count;
        EXPECT_EQ(c.count, 16u * 16u * 6u);
        EXPECT_LE(c.bounds.size().x, 16.01f);
        EXPECT_LE(c.bounds.size().z, 16.01f);
        for (uint32_t i = c.first; i < c.first + c.count; ++i) {
            const Vector3& p = grid.vertices[grid.indices[i]];
            // The grid is flat and many points lie right on the faces of the box, so it is grown
            // by a hair to keep rounding from putting them outside.
            EXPECT_TRUE(Bounds(c.bounds.center, c.bounds.size() + Vector3(1e-4f)).Contains(p));
        }
    }
    EXPECT_EQ(next, grid.indices.size());
}

TEST(MeshChunks, MeshesNotWorthSplittingStayWhole) {
    struct Case {
        int n;
        size_t minTriangles;
        const char* why;
    } cases[] = {{12, 16, "smaller than a cell"}, {64, 100000, "too few triangles"}};
    // Each case meets one limit alone. The 12-unit grid fits in a 16-unit cell although its 288
    // triangles pass the minimum of 16; the 64-unit grid spans several cells but its 8192
    // triangles fall short of 100000.
    for (const Case& c : cases) {
        Grid grid(c.n, 0);
        const std::vector<uint32_t> was = grid.indices;
        const auto chunks =
            MeshChunks::Split(grid.vertices, grid.indices, 0, grid.indices.size(), 16.f, c.minTriangles);
        ASSERT_EQ(chunks.size(), 1u) << c.why;
        EXPECT_EQ(chunks[0].count, was.size()) << c.why;
        EXPECT_EQ(grid.indices, was) << c.why << ": left in its order";
        EXPECT_NEAR(chunks[0].bounds.size().x, float(c.n), 1e-4f);
    }
}
