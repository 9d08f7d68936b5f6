/*
 * Groups a range of an index list by ground cell so that each cell's triangles can be drawn, or
 * culled, as one run. Split measures the range, numbers each triangle's cell from its centre,
 * sorts the triangles by that number and writes them back over the same indices. It then walks the
 * sorted list and cuts a chunk wherever the number changes. Vertices are only read.
 */
#include "engine/render/MeshChunks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace engine {

namespace {
Bounds RangeBounds(const std::vector<Vector3>& vertices, const uint32_t* indices, size_t count) {
    Vector3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (size_t i = 0; i < count; ++i) {
        const Vector3& p = vertices[indices[i]];
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    return count ? Bounds::FromMinMax(lo, hi) : Bounds();
}
}  // namespace

std::vector<MeshChunk> MeshChunks::Split(const std::vector<Vector3>& vertices, std::vector<uint32_t>& indices,
                                         size_t first, size_t count, float cellSize, size_t minTriangles) {
    // Trailing indices that do not make a whole triangle are dropped and belong to no chunk.
    count -= count % 3;
    uint32_t* range = indices.data() + first;
    const Bounds whole = RangeBounds(vertices, range, count);
    const size_t triangles = count / 3;
    const float across = std::max(whole.size().x, whole.size().z);
    if (count == 0 || triangles < minTriangles || cellSize <= 0.f || across <= cellSize)
        return {MeshChunk{uint32_t(first), uint32_t(count), whole}};

    const Vector3 origin = whole.min();
    const int columns = std::max(1, int(std::ceil(whole.size().x / cellSize)));
    auto cellOf = [&](size_t t) {
        const Vector3 c = (vertices[range[t * 3]] + vertices[range[t * 3 + 1]] + vertices[range[t * 3 + 2]]) / 3.f;
        // Clamping x keeps a centre on the far edge in its own row. With cells of 16 and a width
        // of 48 there are 3 columns, and x = 48 would give column 3, which is the next row's first
        // number.
        const int x = std::max(0, int((c.x - origin.x) / cellSize)), z = std::max(0, int((c.z - origin.z) / cellSize));
        return z * columns + std::min(x, columns - 1);
    };
    std::vector<int> cells(triangles);
    for (size_t t = 0; t < triangles; ++t) cells[t] = cellOf(t);
    // A stable order keeps each cell's triangles as they were authored.
    std::vector<size_t> order(triangles);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cells[a] < cells[b]; });
    std::vector<uint32_t> sorted(count);
    for (size_t i = 0; i < triangles; ++i)
        for (int k = 0; k < 3; ++k) sorted[i * 3 + k] = range[order[i] * 3 + k];
    std::copy(sorted.begin(), sorted.end(), range);

    std::vector<MeshChunk> chunks;
    for (size_t i = 0; i < triangles;) {
        size_t end = i + 1;
        while (end < triangles && cells[order[end]] == cells[order[i]]) ++end;
        MeshChunk chunk;
        chunk.first = uint32_t(first + i * 3);
        chunk.count = uint32_t((end - i) * 3);
        // Measured from the vertices, since a triangle placed by its centre can reach beyond its
        // cell.
        chunk.bounds = RangeBounds(vertices, range + i * 3, chunk.count);
        chunks.push_back(chunk);
        i = end;
    }
    return chunks;
}

}  // namespace engine
