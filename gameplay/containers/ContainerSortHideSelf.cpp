/*
 * Puts the piece under the layout's object, jumps it there and switches its model off on landing.
 */
#include "gameplay/containers/ContainerSortHideSelf.h"

#include "framework/Extend.h"
#include "platform/tween/Tween.h"

void ContainerSortHideSelf::Sort(CollectableObjectBase& sortObj) {
    Extend::SetParent(&sortObj.GetGameObject(), &GetGameObject(), false);
    const bt::Handle<CollectableObjectBase> piece = &sortObj;
    // A world-space jump: the target is where the layout's object stands when the jump starts.
    bt::Tween::Jump(sortObj.GetTransform(), GetTransform().Position(), 3.0f, 1, JumpTime).OnComplete([piece] {
        CollectableObjectBase* landed = piece.Get();
        bt::GameObject* model = landed ? landed->render.Get() : nullptr;
        // Taken out again mid-jump: it stays visible.
        if (model && landed->inContainer.Value() != -1) model->SetActive(false);
    });
}
