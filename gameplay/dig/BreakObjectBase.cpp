/*
 * Captures the area's full scale and deformer at creation, regrows it from zero to that scale at
 * each wake, and passes requests for pieces to the stack object manager. Creation has to precede
 * the first wake, which reads the stored scale.
 */
#include "gameplay/dig/BreakObjectBase.h"

#include "framework/Extend.h"
#include "gameplay/dig/MergeMeshes.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Tween.h"

void BreakObjectBase::CreateBreakObject(bt::Vector3 position) {
    if (StackObjectManager* factory = StackObjectManager::Instance())
        factory->GetCollectableObject(breakInstantiateType, position + bt::Vector3::Up() * ThrowHeight,
                                      bt::Quaternion::Identity());
}

void BreakObjectBase::Wake() {
    GetTransform().SetLocalScale(bt::Vector3::Zero());
    bt::Tween::Scale(GetTransform(), oriScale, GrowSeconds);
}

void BreakObjectBase::OnCreated() {
    oriScale = GetTransform().LocalScale();
    deformer = GetGameObject().GetComponent<MeshDeformer>();
}

void BreakObjectBase::CreateRockArea(const bt::MaterialRef& material) {
    MergeMeshes(GetGameObject(), material);
    // Qualified, so a derived OnCreated can call this method without the base step re-entering
    // that override.
    BreakObjectBase::OnCreated();
    if (MeshDeformer* own = deformer.Get())
        own->Init();
    else
        Extend::Error("dig area " + GetGameObject().Path() + ": no MeshDeformer; the area cannot be dug");
}
