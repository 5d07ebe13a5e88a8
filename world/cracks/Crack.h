#pragma once
// One straight piece of a crack line: the visible fissure and its mask, two skinned meshes that
// always carry the same weights, with a blend shape a node. A node's openness runs from 0 (shut) to
// 100 (open); the meshes hold 100 minus it, so a mesh at weight 100 shows a shut node. Side cracks
// branch from `corners`, one a node. Pieces come from the object pool and belong to their line.
#include <string>
#include <vector>

#include "framework/Manager/IPool.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/SkinnedMeshRenderer.h"

class Crack : public bt::Component, public IPool {
public:
    // In world units; pieces are laid end to end at this spacing.
    int length = 1;
    int blendShapeCount = 0;
    bt::Handle<bt::SkinnedMeshRenderer> _crack;
    bt::Handle<bt::SkinnedMeshRenderer> _crackMask;
    std::vector<bt::Handle<bt::GameObject>> corners;

    void Wake() override {}
    void Recycle() override {}

    // The openness of node `index`, read from the fissure.
    float GetBlendShape(int index) const;
    // Both meshes at once.
    void SetBlendShape(int index, float value);

    // What keeps the piece from opening, by field: a length below 1, fewer than two nodes, a mesh
    // without a blend shape for every node, fewer corners than nodes. Nothing for a sound piece.
    void Problems(std::vector<bt::FieldProblem>& out) const;
};
