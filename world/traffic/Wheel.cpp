/*
 * Builds one endless tween, 0.3 seconds each way, and holds it paused until Rotate(true).
 */
#include "world/traffic/Wheel.h"

#include "platform/core/Transform.h"

void Wheel::OnCreated() {
    tween = bt::Tween::LocalRotate(GetTransform(), {90.0f, 0.0f, 0.0f}, 0.3f).SetLoops(-1, bt::LoopType::Yoyo);
    tween.Pause();
}

void Wheel::Rotate(bool play) {
    if (play)
        tween.Play();
    else
        tween.Pause();
}
