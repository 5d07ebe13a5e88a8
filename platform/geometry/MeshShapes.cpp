/*
 * Checks shape settings and builds meshes from them: a mound, a flat grid and a crack that closes
 * through blend shapes. CheckShape returns the first problem found, or an empty string, and has to
 * pass before MakeMesh, which divides by the counts and indexes `cells` without looking again.
 * Each MakeMesh lays out vertices row by row and derives triangle indices from that same order, so
 * the two loops must change together. The mound and the crack draw from a generator seeded by the
 * settings, so the order of draws is part of the result.
 */
#include "platform/geometry/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/math/Math.h"
#include "platform/random/Random.h"

namespace bt {

namespace {

std::string TooMany(long long vertices) {
    return "makes " + std::to_string(vertices) + " vertices, more than the " +
           std::to_string(MaxMeshVertices) + " a mesh may have";
}

// 0 at the rim, 1 at the top, flat at both ends.
float Rise(float fromRim) {
    // Smoothstep: a quarter of the way in gives 0.0625 * 2.5 = 0.15625, halfway gives 0.5.
    return fromRim * fromRim * (3.0f - 2.0f * fromRim);
}

}  // namespace

std::string CheckShape(const MoundShape& shape) {
    // Negated comparisons make NaN fail as well; `radius <= 0` would let it pass.
    if (!(shape.radius > 0.0f)) return "radius: must be above 0";
    if (!(shape.height > 0.0f)) return "height: must be above 0";
    if (shape.rings < 1) return "rings: must be at least 1";
    if (shape.segments < 3) return "segments: must be at least 3";
    // At 1 a vertex could fold through the axis or sink to the ground.
    if (!(shape.roughness >= 0.0f && shape.roughness < 1.0f))
        return "roughness: must be from 0 up to below 1";
    // Widened before multiplying: 65536 rings of 65536 segments would overflow an int. The 1 is
    // the top vertex.
    const long long vertices = static_cast<long long>(shape.rings) * shape.segments + 1;
    if (vertices > MaxMeshVertices) return "rings, segments: " + TooMany(vertices);
    return {};
}

std::string CheckShape(const PlaneShape& shape) {
    if (!(shape.size.x > 0.0f && shape.size.y > 0.0f)) return "size: both sides must be above 0";
    // Comes before the next check, which indexes both entries.
    if (shape.cells.size() != 2) return "cells: must be two whole numbers, along x and along z";
    if (shape.cells[0] < 1 || shape.cells[1] < 1) return "cells: both must be at least 1";
    // A side of n cells has n + 1 lines of vertices, so 1023 by 1023 cells give exactly 1048576
    // and still pass.
    const long long vertices =
        (static_cast<long long>(shape.cells[0]) + 1) * (static_cast<long long>(shape.cells[1]) + 1);
    if (vertices > MaxMeshVertices) return "cells: " + TooMany(vertices);
    return {};
}

std::string CheckShape(const CrackShape& shape) {
    if (!(shape.length > 0.0f)) return "length: must be above 0";
    if (shape.nodes < 2) return "nodes: must be at least 2";
    if (shape.zigs < 0) return "zigs: must be at least 0";
    if (!(shape.width > 0.0f)) return "width: must be above 0";
    if (!(shape.wander >= 0.0f)) return "wander: must be at least 0";
    // At 1 an edge could land on its centre while open.
    if (!(shape.narrow >= 0.0f && shape.narrow < 1.0f)) return "narrow: must be from 0 up to below 1";
    // Each of the nodes - 1 gaps takes zigs + 1 steps, and one row ends the last: 4 nodes with 2
    // zigs give 3 * 3 + 1 = 10 rows, 30 vertices and 120 offsets.
    const long long rows = (static_cast<long long>(shape.nodes) - 1) * (static_cast<long long>(shape.zigs) + 1) + 1;
    if (rows * 3 > MaxMeshVertices) return "nodes, zigs: " + TooMany(rows * 3);
    // Every shape holds an offset per vertex, so the shapes count too.
    if (rows * 3 * shape.nodes > MaxMeshVertices)
        return "nodes, zigs: " + std::to_string(shape.nodes) + " blend shapes of " + std::to_string(rows * 3) +
               " vertices hold more offsets than the " + std::to_string(MaxMeshVertices) + " a mesh may have";
    return {};
}

Mesh MakeMesh(const MoundShape& shape) {
    const int rings = shape.rings, segments = shape.segments;
    // Going through 32 bits keeps a negative seed from sign-extending: -1 becomes 4294967295.
    Random random(static_cast<std::uint64_t>(static_cast<std::uint32_t>(shape.seed)));
    // A factor around 1, from 0.75 to 1.25 at roughness 0.25. Each call uses up one draw.
    auto rough = [&] { return 1.0f + shape.roughness * random.Range(-1.0f, 1.0f); };

    std::vector<Vector3> vertices;
    vertices.reserve(static_cast<size_t>(rings) * segments + 1);
    for (int ring = 0; ring < rings; ++ring) {
        const float fromRim = static_cast<float>(ring) / static_cast<float>(rings);
        const float ringRadius = shape.radius * (1.0f - fromRim);
        // Zero for ring 0, so scaling by roughness cannot lift the rim.
        const float ringHeight = shape.height * Rise(fromRim);
        for (int j = 0; j < segments; ++j) {
            const float angle = 2.0f * Math::Pi * static_cast<float>(j) / static_cast<float>(segments);
            // Radius draws before height; swapping the two would change the heap a seed gives.
            const float r = ringRadius * rough();
            const float y = ringHeight * rough();
            vertices.push_back({r * std::cos(angle), y, r * std::sin(angle)});
        }
    }
    // Last in the list, at index rings * segments, and kept on the axis: only its height is
    // roughened.
    vertices.push_back({0.0f, shape.height * rough(), 0.0f});

    std::vector<int> triangles;
    // Six indices a quad between rings, three a triangle at the top: 8 rings of 16 segments need
    // 16 * 45 = 720.
    triangles.reserve(static_cast<size_t>(segments) * (6 * (rings - 1) + 3));
    // The modulo closes the ring: with 16 segments, at(2, 16) is 32, the ring's first vertex, not
    // 48 on the next ring.
    auto at = [segments](int ring, int j) { return ring * segments + j % segments; };
    // Outer ring first in each triangle, then inward: clockwise seen from outside.
    for (int ring = 0; ring + 1 < rings; ++ring)
        for (int j = 0; j < segments; ++j)
            triangles.insert(triangles.end(), {at(ring, j), at(ring + 1, j), at(ring + 1, j + 1), at(ring, j),
                                               at(ring + 1, j + 1), at(ring, j + 1)});
    const int top = rings * segments;
    // With a single ring the loop above adds nothing and this fan is the whole mesh.
    for (int j = 0; j < segments; ++j)
        triangles.insert(triangles.end(), {at(rings - 1, j), top, at(rings - 1, j + 1)});

    Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    mesh.RecalculateNormals();
    return mesh;
}

Mesh MakeMesh(const PlaneShape& shape) {
    const int cellsX = shape.cells[0], cellsZ = shape.cells[1];
    const int columns = cellsX + 1;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    vertices.reserve(static_cast<size_t>(columns) * (cellsZ + 1));
    uv.reserve(vertices.capacity());
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) {
            // The 0 to 1 position serves as texture coordinate and, shifted by half, as place on
            // the plane.
            const Vector2 at{static_cast<float>(x) / static_cast<float>(cellsX),
                             static_cast<float>(z) / static_cast<float>(cellsZ)};
            vertices.push_back({shape.size.x * (at.x - 0.5f), 0.0f, shape.size.y * (at.y - 0.5f)});
            uv.push_back(at);
        }

    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(cellsX) * cellsZ * 6);
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            // With 2 cells along x there are 3 columns, so the second cell starts at 1 and gives
            // 1, 4, 5 and 1, 5, 2.
            const int corner = z * columns + x;
            // Towards +z, then +x: clockwise seen from above.
            triangles.insert(triangles.end(), {corner, corner + columns, corner + columns + 1, corner,
                                               corner + columns + 1, corner + 1});
        }

    Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    mesh.SetNormals(std::vector<Vector3>(vertices.size(), Vector3::Up()));
    mesh.SetUv(uv);
    return mesh;
}

Mesh MakeMesh(const CrackShape& shape) {
    // Rows from one node to the next, which puts node n at row n * span.
    const int span = shape.zigs + 1;
    const int rows = (shape.nodes - 1) * span + 1;
    Random random(static_cast<std::uint64_t>(static_cast<std::uint32_t>(shape.seed)));
    // Left edge, centre, right edge of each row.
    std::vector<Vector3> vertices;
    // Two entries a row, left then right, kept because the blend shapes need the exact distances
    // to close.
    std::vector<float> halfWidths;
    vertices.reserve(static_cast<size_t>(rows) * 3);
    halfWidths.reserve(static_cast<size_t>(rows) * 2);
    for (int row = 0; row < rows; ++row) {
        // Three draws a row whatever the row, so the centre line depends on the seed alone.
        const float stray = random.Range(-1.0f, 1.0f);
        const float left = 0.5f * shape.width * (1.0f - shape.narrow * random.Value());
        const float right = 0.5f * shape.width * (1.0f - shape.narrow * random.Value());
        const float centre = row % span == 0 ? 0.0f : shape.wander * stray;
        const float z = shape.length * static_cast<float>(row) / static_cast<float>(rows - 1);
        vertices.insert(vertices.end(), {{centre - left, 0.0f, z}, {centre, 0.0f, z}, {centre + right, 0.0f, z}});
        halfWidths.insert(halfWidths.end(), {left, right});
    }

    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(rows - 1) * 12);
    for (int row = 0; row + 1 < rows; ++row) {
        const int a = row * 3, b = a + 3;
        // Towards +z, then +x: clockwise seen from above.
        triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1, a + 1, b + 1, b + 2, a + 1, b + 2, a + 2});
    }

    Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    // Up stays right while the crack closes, since the offsets move vertices along x only.
    mesh.SetNormals(std::vector<Vector3>(vertices.size(), Vector3::Up()));
    for (int node = 0; node < shape.nodes; ++node) {
        BlendShape closing{"Node" + std::to_string(node), std::vector<Vector3>(vertices.size()),
                           std::vector<Vector3>(vertices.size())};
        const int at = node * span;
        // Reaches one node to either side, clamped so that the end nodes stay within the rows.
        for (int row = std::max(0, at - span); row <= std::min(rows - 1, at + span); ++row) {
            // With a span of 3 the share falls 1, 2/3, 1/3, 0. The next node's shape gives the
            // same rows 0, 1/3, 2/3, 1, so the two add up to 1.
            const float share = 1.0f - static_cast<float>(std::abs(row - at)) / static_cast<float>(span);
            // The left edge moves right and the right edge left, each by its own half width; the
            // centre between them stays put.
            closing.deltaVertices[static_cast<size_t>(row) * 3] = {halfWidths[static_cast<size_t>(row) * 2] * share, 0, 0};
            closing.deltaVertices[static_cast<size_t>(row) * 3 + 2] = {-halfWidths[static_cast<size_t>(row) * 2 + 1] * share, 0, 0};
        }
        mesh.AddBlendShape(std::move(closing));
    }
    return mesh;
}

}  // namespace bt
