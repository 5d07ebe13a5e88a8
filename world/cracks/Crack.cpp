/*
 * Translates a node's openness into blend shape weights on the fissure and its mask, and lists
 * what would keep a piece from being used.
 */
#include "world/cracks/Crack.h"

#include <string>

namespace {

constexpr float ShutWeight = 100.0f;

void MeshProblem(const bt::Handle<bt::SkinnedMeshRenderer>& renderer, const char* field, int nodes,
                 std::vector<bt::FieldProblem>& out) {
    const bt::SkinnedMeshRenderer* mesh = renderer.Get();
    // Each test relies on the one before it, so only the first failure of a mesh is listed. Extra
    // blend shapes are accepted.
    if (!mesh) {
        out.push_back({field, "is not set"});
        return;
    }
    if (!mesh->sharedMesh) {
        out.push_back({field, "shows no mesh"});
        return;
    }
    if (mesh->BlendShapeCount() < nodes)
        out.push_back({field, "its mesh has " + std::to_string(mesh->BlendShapeCount()) + " blend shapes for " +
                                  std::to_string(nodes) + " nodes"});
}

}  // namespace

float Crack::GetBlendShape(int index) const {
    const bt::SkinnedMeshRenderer* fissure = _crack.Get();
    // Undoes the reversal made when writing: openness 30 is stored as weight 70 and reads back as
    // 30. Without a fissure the node reads as shut.
    return fissure ? ShutWeight - fissure->GetBlendShapeWeight(index) : 0.0f;
}

void Crack::SetBlendShape(int index, float value) {
    if (bt::SkinnedMeshRenderer* fissure = _crack.Get()) fissure->SetBlendShapeWeight(index, ShutWeight - value);
    if (bt::SkinnedMeshRenderer* mask = _crackMask.Get()) mask->SetBlendShapeWeight(index, ShutWeight - value);
}

void Crack::Problems(std::vector<bt::FieldProblem>& out) const {
    if (length < 1) out.push_back({"length", "is " + std::to_string(length) + ", below the 1 pieces are laid apart"});
    if (blendShapeCount < 2) {
        out.push_back({"blendShapeCount", "is " + std::to_string(blendShapeCount) + "; a piece has at least 2 nodes"});
        // The checks below measure against the node count, so they would mean nothing with a count
        // this low.
        return;
    }
    MeshProblem(_crack, "_crack", blendShapeCount, out);
    MeshProblem(_crackMask, "_crackMask", blendShapeCount, out);
    int set = 0;
    // Empty entries do not count: 4 entries with one empty give 3 corners for 4 nodes, which is a
    // problem.
    for (const auto& corner : corners) set += corner.Get() ? 1 : 0;
    if (set < blendShapeCount)
        out.push_back({"corners", "lists " + std::to_string(set) + " corners for " + std::to_string(blendShapeCount) +
                                      " nodes"});
}
