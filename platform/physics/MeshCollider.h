#pragma once
// A triangle mesh for ray casts (both faces count) and its bounding box for overlaps. Rigid bodies
// do not bump into it: the game keeps its movers off meshes by ray casts of its own, and a chunk
// thrown out from inside a mound must be able to leave it.
#include <span>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/physics/Collider.h"

namespace bt {

class MeshCollider : public Collider {
public:
    // Copies the mesh: vertices in local space (offset by center), three vertex indices per
    // triangle. Triangles with indices outside the vertices are reported and left out.
    void SetMesh(std::span<const Vector3> vertices, std::span<const int> triangles);
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // The world bounding box of the vertices; a mesh without vertices is the point at center.
    WorldShape Shape() const override;

protected:
    bool CastRay(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                 RaycastHit& hit) const override;
    bool BlocksBodies() const override { return false; }

private:
    // World vertices are rebuilt only after the mesh, center or the transform changed.
    void RefreshWorldVertices() const;

    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    mutable std::vector<Vector3> worldVertices;
    mutable Bounds worldBounds;
    mutable Matrix4x4 builtFor;
    mutable Vector3 builtCenter;
    mutable bool worldStale = true;
};

}  // namespace bt
