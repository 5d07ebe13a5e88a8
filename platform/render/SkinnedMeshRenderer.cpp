/*
 * Keeps one weight per blend shape and turns the weights into the mesh to draw. Setting a weight
 * only marks the morph stale; DrawnMesh does the blending when it is next needed, so several
 * changes cost one blend. Both call FollowMesh first, because sharedMesh is a public field that
 * can be swapped without notice.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace bt {

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!InRange(index, "is ignored")) return;
    // Has to come before the weights are touched: after a swap the list still has the old mesh's
    // length, while InRange tested against the new one.
    FollowMesh();
    // NaN fails both tests and comes out as 0.
    const float held = weight > 0.0f ? std::min(weight, 100.0f) : 0.0f;
    float& stored = weights[static_cast<size_t>(index)];
    if (stored == held) return;
    stored = held;
    stale = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (!InRange(index, "reads as 0")) return 0.0f;
    // A const method cannot call FollowMesh, so weights kept for a replaced mesh read as 0, the
    // value FollowMesh will give them.
    return weightsOf == sharedMesh ? weights[static_cast<size_t>(index)] : 0.0f;
}

bool SkinnedMeshRenderer::InRange(int index, const char* what) const {
    if (index >= 0 && index < BlendShapeCount()) return true;
    Log::Warning("SkinnedMeshRenderer on " + GetGameObject().Path() + ": blend shape " + std::to_string(index) +
                 " is outside the mesh's " + std::to_string(BlendShapeCount()) + " and " + what);
    return false;
}

const Mesh* SkinnedMeshRenderer::DrawnMesh() {
    if (!sharedMesh) return nullptr;
    FollowMesh();
    // Also true for a mesh without shapes, whose weight list is empty.
    if (std::all_of(weights.begin(), weights.end(), [](float w) { return w == 0.0f; })) return sharedMesh.get();
    if (stale) Blend();
    return &blended;
}

void SkinnedMeshRenderer::FollowMesh() {
    if (weightsOf == sharedMesh) return;
    weightsOf = sharedMesh;
    weights.assign(static_cast<size_t>(BlendShapeCount()), 0.0f);
    blended = Mesh();
    if (sharedMesh) {
        // Copied once per mesh, since Blend changes only vertices and normals.
        blended.SetTriangles(sharedMesh->Triangles());
        blended.SetColors(sharedMesh->Colors());
        blended.SetUv(sharedMesh->Uv());
    }
    stale = true;
}

void SkinnedMeshRenderer::Blend() {
    stale = false;
    const Mesh& base = *sharedMesh;
    const size_t count = base.Vertices().size();
    vertexScratch.assign(base.Vertices().begin(), base.Vertices().end());
    normalScratch.assign(base.Normals().begin(), base.Normals().end());
    bool blendNormals = normalScratch.size() == count;
    for (size_t i = 0; i < weights.size(); ++i) {
        const BlendShape& shape = base.BlendShapes()[i];
        // A shape made in code with the wrong count is left out rather than read past its end.
        if (weights[i] == 0.0f || shape.deltaVertices.size() != count) continue;
        // A weight of 25 gives a share of 0.25, so an offset of 2 moves the vertex by 0.5. Shapes
        // add up on top of the base.
        const float share = weights[i] / 100.0f;
        for (size_t v = 0; v < count; ++v) vertexScratch[v] += shape.deltaVertices[v] * share;
        // One shape without normal offsets ends normal blending for the whole mesh; sums already
        // in the scratch are then left unused.
        if (shape.deltaNormals.size() != count) blendNormals = false;
        if (!blendNormals) continue;
        for (size_t v = 0; v < count; ++v) normalScratch[v] += shape.deltaNormals[v] * share;
    }
    blended.SetVertices(vertexScratch);
    if (blendNormals) {
        // Adding offsets changes a normal's length, so it is brought back to 1.
        for (Vector3& normal : normalScratch) normal = normal.Normalized();
        blended.SetNormals(normalScratch);
    } else {
        blended.RecalculateNormals();
    }
}

}  // namespace bt
