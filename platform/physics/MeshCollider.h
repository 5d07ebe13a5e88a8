#pragma once
// A triangle mesh for ray casts (both faces count, found through a TriangleTree) and its bounding
// box for overlaps. Rigid bodies
// do not bump into it: the game keeps its movers off meshes by ray casts of its own, and a chunk
// thrown out from inside a mound must be able to leave it.
#include <memory>
#include <span>
#include <vector>

#include "platform/geometry/Mesh.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TriangleTree.h"

namespace bt {

class MeshCollider : public Collider {
public:
    // The mesh a template names. Without one, the collider takes the mesh its object's MeshFilter
    // shows when it is created.
    std::shared_ptr<const Mesh> mesh;

    // Copies the mesh: vertices in local space (offset by center), three vertex indices per
    // triangle. Triangles with indices outside the vertices are reported and left out. Keeps the
    // capacity it has, so taking a changed mesh of the same size allocates nothing.
    void SetMesh(std::span<const Vector3> vertices, std::span<const int> triangles);
    void SetMesh(const Mesh& source) { SetMesh(source.Vertices(), source.Triangles()); }
    // The vertices numbered in `moved` take their places in `source` (all the vertices, in the order
    // SetMesh took them); the triangles stay. What costs follows the moved ones. A source of another
    // size than the mesh held is reported and changes nothing.
    void MoveVertices(std::span<const Vector3> source, std::span<const int> moved);
    // No triangles: ray casts miss, and the box is the point at center.
    void ClearMesh();
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // The world bounding box of the vertices; a mesh without vertices is the point at center.
    WorldShape Shape() const override;
    ShapeKey Key() const override { return {center, {}, meshChanges}; }

protected:
    void OnCreated() override;
    bool CastRay(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                 RaycastHit& hit) const override;
    bool BlocksBodies() const override { return false; }

private:
    // World vertices are rebuilt only after the mesh, center or the transform changed; the tree is
    // built again for new triangles and refitted when only the vertices moved.
    void RefreshWorldVertices() const;

    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<int> previous;  // the triangles before the last SetMesh
    mutable std::vector<Vector3> worldVertices;
    mutable Bounds worldBounds;
    mutable Matrix4x4 builtFor;
    mutable Vector3 builtCenter;
    mutable bool worldStale = true;
    mutable TriangleTree tree;
    mutable bool treeStale = true;  // the triangles changed since the tree was built
    std::uint32_t meshChanges = 0;
};

}  // namespace bt
