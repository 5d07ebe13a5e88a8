#pragma once
// A triangle mesh in its object's local space: what mesh renderers draw and mesh colliders test.
// Triangles are three vertex indices each, wound clockwise seen from their front, so a face's normal
// is Cross(b - a, c - a). Normals and colours are per vertex; colours, texture coordinates and
// blend shapes are optional.
// Mesh assets ("Meshes/Mound" is assets/Meshes/Mound.json) are read once per file and shared;
// whoever changes a mesh works on a copy (MeshFilter::GetMesh).
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/DataAssetLoader.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace bt {

// A target shape as offsets from the mesh's own vertices: a renderer adds them in by weight
// (SkinnedMeshRenderer), so one mesh can open a fissure node by node.
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaVertices;  // one per vertex
    std::vector<Vector3> deltaNormals;   // empty, or one per vertex
};

class Mesh {
public:
    // One mesh of a Combine, carried into the result's space by `transform`.
    struct Part {
        const Mesh* mesh = nullptr;
        Matrix4x4 transform = Matrix4x4::Identity();
    };

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<int>& Triangles() const { return triangles; }
    // Empty, or one per vertex.
    const std::vector<Color>& Colors() const { return colors; }
    // Texture coordinates: empty, or one per vertex, (0, 0) at a texture's lower-left corner.
    const std::vector<Vector2>& Uv() const { return uv; }
    const std::vector<BlendShape>& BlendShapes() const { return blendShapes; }
    int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // The box around the vertices, kept up to date by SetVertices (perhaps larger after a partial
    // one); the point at the origin when empty.
    const Bounds& GetBounds() const { return bounds; }

    // Each setter keeps the capacity it has, so a mesh rewritten every step allocates nothing.
    void SetVertices(std::span<const Vector3> values);
    void SetNormals(std::span<const Vector3> values);
    // Only the entries listed in `changed`, from `values` (one per vertex): a big mesh changed in a
    // few places costs what changed. The bounds grow to take the new vertices in and shrink again
    // only at the next whole SetVertices. With `values` of another length, the whole set is taken.
    void SetVertices(std::span<const Vector3> values, std::span<const int> changed);
    void SetNormals(std::span<const Vector3> values, std::span<const int> changed);
    void SetTriangles(std::span<const int> values);
    void SetColors(std::span<const Color> values);
    void SetUv(std::span<const Vector2> values);
    // Its offsets are one per vertex of the mesh as it is (the mesh file reader checks them).
    void AddBlendShape(BlendShape shape);

    // Smooth normals: each vertex gets the sum of the face normals of its triangles, weighted by their
    // area, made unit length. A vertex that no triangle uses gets a zero normal; triangles naming
    // missing vertices are skipped.
    void RecalculateNormals();

    // One mesh of all parts: vertices carried as points, normals as normals (so non-uniform scale
    // keeps them perpendicular), triangles renumbered, and mirrored parts rewound so their faces keep
    // facing out. When a part has no normals, the result's are recalculated. Colours are kept when
    // any part has them, white for the parts without; texture coordinates likewise, (0, 0) for the
    // parts without. Blend shapes are not carried over. Parts without a mesh are skipped.
    static Mesh Combine(std::span<const Part> parts);
    // The same into `into`, whose buffers keep their capacity: a mesh combined again every frame
    // allocates nothing once it has grown.
    static void Combine(std::span<const Part> parts, Mesh& into);

private:
    void RecalculateBounds();

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<int> triangles;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<BlendShape> blendShapes;
    Bounds bounds;
};

class FieldReader;
struct Template;

// A mesh file holds a generator with its settings or explicit data (format in assets/README.md).
template <>
struct DataAssetLoader<Mesh> {
    static std::shared_ptr<const Mesh> Load(const Template& file, FieldReader& reader);
};

}  // namespace bt
