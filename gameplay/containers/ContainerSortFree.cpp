/*
 * Puts the piece under the layout's object and jumps it to the local origin, recording no offset.
 */
#include "gameplay/containers/ContainerSortFree.h"

#include "framework/Extend.h"
#include "framework/Layer.h"
#include "platform/tween/Tween.h"

void ContainerSortFree::Sort(CollectableObjectBase& sortObj) {
    Extend::SetParent(&sortObj.GetGameObject(), &GetGameObject(), false);
    const bt::Handle<CollectableObjectBase> piece = &sortObj;
    bt::Tween::LocalJump(sortObj.GetTransform(), bt::Vector3::Zero(), 1.0f, 1, JumpTime).OnComplete([piece] {
        CollectableObjectBase* landed = piece.Get();
        // Asked on landing, because the container sets inContainer only after Sort returns.
        if (landed && landed->inContainer.Value() == Layer::Player) landed->EnablePhysics();
    });
}
