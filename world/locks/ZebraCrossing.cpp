/*
 * Unlocking eases the scale to 1 over 0.3 s with a slight overshoot; locking flattens it at once.
 */
#include "world/locks/ZebraCrossing.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

void ZebraCrossing::UnLock(bool unlock) {
    bt::Transform& transform = GetTransform();
    if (unlock)
        bt::Tween::Scale(transform, 1.0f, 0.3f).SetEase(bt::Ease::OutBack);
    else
        transform.SetLocalScale(bt::Vector3::Zero());
}
