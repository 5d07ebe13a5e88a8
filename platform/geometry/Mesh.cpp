/*
 * Stores the arrays of a triangle mesh and derives its bounds, smooth normals and merged meshes
 * from them. Setting vertices updates the bounds but not the normals, which the caller sets or
 * recalculates once vertices and triangles are in place. Combine reads several meshes through
 * their transforms, fills in what single parts lack and finishes the bounds and normals itself.
 */
#include "platform/geometry/Mesh.h"

#include <cstddef>
#include <utility>

namespace bt {

namespace {

// A part's own values, or `fallback` for each of its vertices when it has none.
template <typename T>
void AppendPerVertex(std::vector<T>& out, const std::vector<T>& values, size_t vertexCount, T fallback) {
    // A list of another length counts as none, so exactly vertexCount entries are added and the
    // array stays in step with the combined vertices.
    const bool has = values.size() == vertexCount;
    for (size_t i = 0; i < vertexCount; ++i) out.push_back(has ? values[i] : fallback);
}

}  // namespace

void Mesh::SetVertices(std::span<const Vector3> values) {
    vertices.assign(values.begin(), values.end());
    RecalculateBounds();
}

void Mesh::SetNormals(std::span<const Vector3> values) {
    normals.assign(values.begin(), values.end());
}

void Mesh::SetVertices(std::span<const Vector3> values, std::span<const int> changed) {
    if (values.size() != vertices.size()) return SetVertices(values);
    for (const int i : changed) {
        // Indices outside the mesh are passed over; the other entries are still applied.
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) continue;
        vertices[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)];
        // The box still covers the old position, since shrinking it would mean looking at all
        // vertices again.
        bounds.Encapsulate(values[static_cast<std::size_t>(i)]);
    }
}

void Mesh::SetNormals(std::span<const Vector3> values, std::span<const int> changed) {
    if (values.size() != normals.size()) return SetNormals(values);
    for (const int i : changed)
        if (i >= 0 && static_cast<std::size_t>(i) < normals.size())
            normals[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)];
}

void Mesh::SetTriangles(std::span<const int> values) {
    triangles.assign(values.begin(), values.end());
}

void Mesh::SetColors(std::span<const Color> values) {
    colors.assign(values.begin(), values.end());
}

void Mesh::SetUv(std::span<const Vector2> values) {
    uv.assign(values.begin(), values.end());
}

void Mesh::AddBlendShape(BlendShape shape) {
    blendShapes.push_back(std::move(shape));
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::Zero());
    const int count = VertexCount();
    // The bound leaves out an incomplete triangle at the end: of 7 indices, 0 to 5 are used.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // Twice the triangle's area long, so bigger faces weigh more.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& normal : normals) normal = normal.Normalized();
}

void Mesh::RecalculateBounds() { bounds = Bounds::Around(vertices); }

Mesh Mesh::Combine(std::span<const Part> parts) {
    Mesh combined;
    Combine(parts, combined);
    return combined;
}

// The first pass adds up the sizes and settles which arrays the result will have, so the second
// can append without growing the buffers. The result must not be one of the parts, because it is
// cleared before they are read.
void Mesh::Combine(std::span<const Part> parts, Mesh& combined) {
    size_t vertexCount = 0, indexCount = 0;
    bool anyColors = false, anyUv = false, allNormals = true;
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        vertexCount += part.mesh->vertices.size();
        indexCount += part.mesh->triangles.size();
        anyColors = anyColors || !part.mesh->colors.empty();
        anyUv = anyUv || !part.mesh->uv.empty();
        allNormals = allNormals && part.mesh->normals.size() == part.mesh->vertices.size();
    }
    combined.vertices.clear();
    combined.normals.clear();
    combined.triangles.clear();
    combined.colors.clear();
    combined.uv.clear();
    combined.blendShapes.clear();
    combined.vertices.reserve(vertexCount);
    if (allNormals) combined.normals.reserve(vertexCount);
    combined.triangles.reserve(indexCount);
    if (anyColors) combined.colors.reserve(vertexCount);
    if (anyUv) combined.uv.reserve(vertexCount);
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        const Mesh& mesh = *part.mesh;
        // Taken before this part's vertices are added: after a first part of 4 vertices, index 2
        // of the second part becomes 6.
        const int offset = static_cast<int>(combined.vertices.size());
        // Normals go through the inverse transpose; only its upper 3x3 matters.
        const Matrix4x4 normalMatrix = part.transform.Inverse().Transpose();
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            combined.vertices.push_back(part.transform.MultiplyPoint3x4(mesh.vertices[i]));
            // Normals are carried over only when all parts have them; otherwise they are left out
            // here and worked out at the end.
            if (allNormals)
                combined.normals.push_back(normalMatrix.MultiplyVector(mesh.normals[i]).Normalized());
        }
        if (anyColors) AppendPerVertex(combined.colors, mesh.colors, mesh.vertices.size(), Color::White());
        if (anyUv) AppendPerVertex(combined.uv, mesh.uv, mesh.vertices.size(), Vector2::Zero());
        // A mirror turns clockwise into counter-clockwise; swapping two corners turns it back.
        const bool mirrored = part.transform.Determinant() < 0.0f;
        // At offset 4 the triangle 0, 1, 2 becomes 4, 5, 6, or 4, 6, 5 in a mirrored part.
        for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
            combined.triangles.push_back(offset + a);
            combined.triangles.push_back(offset + (mirrored ? c : b));
            combined.triangles.push_back(offset + (mirrored ? b : c));
        }
    }
    combined.RecalculateBounds();
    // Needs the finished vertices and triangles, so it comes last. It replaces the normals of the
    // whole result, including those of parts that had their own.
    if (!allNormals) combined.RecalculateNormals();
}

}  // namespace bt
