/*
 * Listens to its tray's room changes and resizes the heap to match, through a handle so that a pad
 * already gone is skipped.
 */
#include "gameplay/machines/SandStoreMachine.h"

#include "platform/core/Transform.h"

void SandStoreMachine::OnFirstFrame() {
    ContainerObject* tray = container.Get();
    if (!tray) return;
    const bt::Handle<SandStoreMachine> self = this;
    tray->RegistOnRoomChangeAction([self](int room, int) {
        if (SandStoreMachine* pad = self.Get()) pad->ScaleHeap(room);
    });
}

void SandStoreMachine::ScaleHeap(int room) {
    bt::GameObject* heap = sand.Get();
    if (!heap) return;
    bt::Transform& transform = heap->GetTransform();
    const float r = static_cast<float>(room);
    if (room <= WideningRoom) {
        transform.SetLocalScale({0.1f * r, 0.01f * r, 0.1f * r});
    } else if (transform.LocalScale().y <= TallestGrowingHeight) {
        // At 11 units the heap is 0.1 + 0.22 = 0.32 high; the test reads the height before this
        // change, so the last rise can end above the limit.
        transform.SetLocalScale({1.0f, 0.1f + 0.02f * r, 1.0f});
    }
}
