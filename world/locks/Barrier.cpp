/*
 * Clears the barrier on unlock and ignores a lock call, leaving it as placed.
 */
#include "world/locks/Barrier.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void Barrier::UnLock(bool unlock) {
    if (!unlock) return;
    bt::GameObject& object = GetGameObject();
    if (!PastRestore()) {
        object.SetActive(false);
        return;
    }
    bt::Tween::LocalMoveY(object.GetTransform(), 10.0f, 1.0f).OnComplete([self = bt::Handle<bt::GameObject>(object)] {
        if (bt::GameObject* live = self.Get()) live->SetActive(false);
    });
    // Runs 0.2 s longer than the rise, whose end switches the object off first.
    bt::Tween::Scale(object.GetTransform(), 0.0f, 1.2f).SetEase(bt::Ease::InBack);
}
