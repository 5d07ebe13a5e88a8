#pragma once
// Draws a shared mesh morphed by its blend shapes: each shape's offsets added in at its weight, from
// 0 (none of it) to 100 (all of it). The morphed mesh is the renderer's own, worked out on the CPU
// only after a weight changed, with its bounds, so culling sees the shape as drawn; normals are
// blended when every shape in use has normal offsets, else worked out again. With every weight at 0
// the shared mesh is drawn as it is. Weights start at 0 and go back to 0 when the mesh is replaced.
#include <memory>
#include <vector>

#include "platform/geometry/Mesh.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace bt {

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<const Mesh> sharedMesh;

    int BlendShapeCount() const { return sharedMesh ? sharedMesh->BlendShapeCount() : 0; }
    // Weights outside 0 to 100 are held at the nearer end; an index the mesh has no shape for is
    // logged with the object's path and ignored.
    void SetBlendShapeWeight(int index, float weight);
    // 0, logged, for an index the mesh has no shape for.
    float GetBlendShapeWeight(int index) const;

    // What is drawn: the shared mesh or the morphed one; nullptr without a mesh.
    const Mesh* DrawnMesh();

private:
    bool InRange(int index, const char* what) const;
    // Makes the weights those of the mesh the renderer has now.
    void FollowMesh();
    void Blend();

    std::vector<float> weights;
    // The mesh the weights are for, held so that a replaced mesh's address cannot come back as another.
    std::shared_ptr<const Mesh> weightsOf;
    bool stale = false;               // a weight changed since the last Blend
    Mesh blended;
    std::vector<Vector3> vertexScratch;
    std::vector<Vector3> normalScratch;
};

}  // namespace bt
