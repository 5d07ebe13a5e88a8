/*
 * Keeps the offsets of the stacked pieces and provides the jump that stacking layouts share.
 */
#include "gameplay/containers/ContainerSortBase.h"

#include "framework/Extend.h"
#include "platform/tween/Tween.h"

void ContainerSortBase::Free() {
    if (!positions.empty()) positions.pop_back();
}

void ContainerSortBase::Clear() { positions.clear(); }

void ContainerSortBase::StackOnto(CollectableObjectBase& sortObj, bt::GameObject& parent, bt::Vector3 offset,
                                  float height) {
    Extend::SetParent(&sortObj.GetGameObject(), &parent, false);
    // A handle rather than the reference: the piece may be destroyed during the jump, and then the
    // bump on landing is skipped.
    const bt::Handle<CollectableObjectBase> piece = &sortObj;
    bt::Tween::LocalJump(sortObj.GetTransform(), offset, height, 1, JumpTime).OnComplete([piece] {
        if (CollectableObjectBase* landed = piece.Get()) landed->PlayPunchScaleAnim();
    });
    bt::Tween::LocalRotate(sortObj.GetTransform(), bt::Vector3::Zero(), JumpTime);
}
