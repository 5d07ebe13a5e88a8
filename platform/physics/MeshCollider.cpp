/*
 * Keeps a triangle mesh in local space together with a world-space copy and a tree over that copy,
 * from which bounding boxes and ray casts are answered. Replacing or clearing the mesh writes the
 * local arrays and raises stale flags; the next shape or ray query brings the copy and the tree up
 * to date through RefreshWorldVertices. Moving single vertices takes a shorter way and patches a
 * current copy on the spot. Edits that take effect also raise meshChanges, which is part of the
 * collider's key, so the physics step notices them.
 */
#include "platform/physics/MeshCollider.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/geometry/MeshFilter.h"

namespace bt {

void MeshCollider::SetMesh(std::span<const Vector3> newVertices, std::span<const int> newTriangles) {
    vertices.assign(newVertices.begin(), newVertices.end());
    // Same triangles over moved vertices (a mound dug into) keep the tree: it is only refitted.
    previous.swap(triangles);
    // After the swap this holds the list from two meshes ago; clearing it keeps its capacity for
    // the new indices.
    triangles.clear();
    const int vertexCount = static_cast<int>(vertices.size());
    int dropped = 0;
    std::string firstProblem;
    // With 7 indices this runs for i = 0 and 3; the seventh is never read as a corner.
    for (size_t i = 0; i + 2 < newTriangles.size(); i += 3) {
        const int* corner = &newTriangles[i];
        bool valid = true;
        for (int k = 0; k < 3; ++k) valid = valid && corner[k] >= 0 && corner[k] < vertexCount;
        if (!valid) {
            // The text is built for the first bad triangle alone; later ones just add to the
            // count, so a broken mesh gives one report.
            if (dropped++ == 0)
                firstProblem = "triangle " + std::to_string(i / 3) + " refers to vertices " +
                               std::to_string(corner[0]) + ", " + std::to_string(corner[1]) + ", " +
                               std::to_string(corner[2]) + " of " + std::to_string(vertexCount);
            continue;
        }
        triangles.insert(triangles.end(), corner, corner + 3);
    }
    if (newTriangles.size() % 3 != 0)
        ReportField("MeshCollider", "SetMesh:",
                    "has " + std::to_string(newTriangles.size()) +
                        " triangle indices, not a multiple of 3; the last " +
                        std::to_string(newTriangles.size() % 3) + " are left out");
    if (dropped > 0)
        ReportField("MeshCollider", "SetMesh:",
                    firstProblem + "; " + std::to_string(dropped) + " such triangle(s) are left out");
    // The flag must outlast several calls without a query between them. Going from triangles A to
    // B and then to B again, the last comparison finds no difference, yet the tree was still built
    // for A.
    treeStale = treeStale || triangles != previous;
    worldStale = true;
    ++meshChanges;
}

void MeshCollider::MoveVertices(std::span<const Vector3> source, std::span<const int> moved) {
    if (source.size() != vertices.size()) {
        ReportField("MeshCollider", "MoveVertices:",
                    "has " + std::to_string(source.size()) + " vertices for a mesh of " +
                        std::to_string(vertices.size()) + "; nothing moves");
        return;
    }
    // Leaving before meshChanges is raised keeps a settled collider settled.
    if (moved.empty()) return;
    // World vertices built for the current transform follow one by one; otherwise all are built anew.
    const bool inPlace = !worldStale && GetTransform().LocalToWorld() == builtFor && center == builtCenter;
    for (int index : moved) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) continue;
        vertices[static_cast<size_t>(index)] = source[static_cast<size_t>(index)];
        if (inPlace) worldVertices[static_cast<size_t>(index)] = builtFor.MultiplyPoint3x4(vertices[static_cast<size_t>(index)] + center);
    }
    if (inPlace) {
        worldBounds = Bounds::Around(worldVertices, {builtFor.MultiplyPoint3x4(center), Vector3::Zero()});
        // A refit is enough: treeStale is only ever raised together with worldStale, so a current
        // world copy means the tree was built for these triangles.
        tree.RefitAround(worldVertices, triangles, moved);
    } else {
        worldStale = true;
    }
    // The broad phase measures a settled mound again only when its key changes.
    ++meshChanges;
}

void MeshCollider::ClearMesh() {
    vertices.clear();
    triangles.clear();
    treeStale = true;
    worldStale = true;
    ++meshChanges;
}

void MeshCollider::OnCreated() {
    if (mesh) {
        SetMesh(*mesh);
        return;
    }
    // With neither a mesh nor a filter showing one, the collider keeps whatever it already holds.
    if (const MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>())
        if (const Mesh* shown = filter->SharedMesh()) SetMesh(*shown);
}

void MeshCollider::RefreshWorldVertices() const {
    const Matrix4x4& matrix = GetTransform().LocalToWorld();
    // The flag covers edits to the mesh, while the transform and center can change without any
    // call here and are therefore compared with the values last used.
    if (!worldStale && matrix == builtFor && center == builtCenter) return;
    builtFor = matrix;
    builtCenter = center;
    worldStale = false;
    worldVertices.resize(vertices.size());
    // The center is added before the matrix is applied, so the offset turns and scales with the
    // object.
    for (size_t i = 0; i < vertices.size(); ++i)
        worldVertices[i] = matrix.MultiplyPoint3x4(vertices[i] + center);
    worldBounds = Bounds::Around(worldVertices, {matrix.MultiplyPoint3x4(center), Vector3::Zero()});
    // The tree stands over world positions, so even a mere change of transform needs a refit.
    if (treeStale)
        tree.Build(worldVertices, triangles);
    else
        tree.Refit(worldVertices, triangles);
    treeStale = false;
}

WorldShape MeshCollider::Shape() const {
    RefreshWorldVertices();
    return WorldShape::Box(worldBounds);
}

bool MeshCollider::CastRay(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                           float maxDistance, RaycastHit& hit) const {
    RefreshWorldVertices();
    // The box is only a quick reject here; a ray starting inside it may still meet a triangle.
    float entry;
    if (!shape.GetBounds().IntersectRay(origin, direction, entry) || entry > maxDistance) return false;
    bool found = false;
    int foundTriangle = 0;
    // The reach starts at maxDistance and shrinks to each accepted hit, so triangles farther away
    // drop out early.
    tree.CastRay(origin, direction, maxDistance, [&](int t, float& reach) {
        const int* corner = &triangles[static_cast<size_t>(t) * 3];
        float distance;
        Vector3 normal;
        if (!RaycastTriangle(worldVertices[corner[0]], worldVertices[corner[1]], worldVertices[corner[2]], origin,
                             direction, reach, distance, normal))
            return;
        // The tree hands triangles out in an order of its own: an equal distance goes to the lower one.
        if (found && (distance > reach || (distance == reach && t > foundTriangle))) return;
        // If triangle 7 was hit at 2.0, triangle 3 at 2.0 replaces it, but not the other way
        // round; a ray through a shared edge thus reports the same triangle in whatever order they
        // come.
        found = true;
        foundTriangle = t;
        reach = distance;
        hit = {origin + direction * distance, normal, distance, const_cast<MeshCollider*>(this)};
    });
    return found;
}

}  // namespace bt
