#include "gameplay/machines/StoneMachineAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void StoneMachineAnimation::OnEnabled() {
    lastUpdateTime = Now();
    // The belt's own copy is made here, not in the first step at work.
    Belt();
}

void StoneMachineAnimation::OnDisabled() {
    if (bt::Material* belt = Belt()) belt->textureOffset = {0.0f, 0.0f};
}

void StoneMachineAnimation::Play() {
    const float now = Now();
    if (now - lastUpdateTime <= interval) return;
    bt::Material* belt = Belt();
    if (!belt) return;
    float& v = belt->textureOffset.y;
    v -= BeltStep;
    // The texture wraps: a whole turn less looks the same and keeps the offset precise for hours.
    if (v <= -1.0f) v += 1.0f;
    lastUpdateTime = now;
}

void StoneMachineAnimation::BreakStoneAnim() {
    if (bt::Animator* controller = animator.Get()) controller->SetTrigger(breakHash);
}

bt::Material* StoneMachineAnimation::Belt() {
    bt::Renderer* renderer = material.Get();
    return renderer ? &renderer->OwnMaterial() : nullptr;
}

float StoneMachineAnimation::Now() const { return GetGameObject().GetWorld().GetClock().Time(); }
