/*
 * Switches the mixer's pulse and smoke together; the pulse is one looping tween, built paused and
 * then only resumed or paused.
 */
#include "gameplay/machines/CompositeMachineAnimation.h"

#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

void CompositeMachineAnimation::OnCreated() {
    bt::GameObject* body = render.Get();
    if (!body) return;
    punchScaleTween = bt::Tween::PunchScale(body->GetTransform(), {0.2f, 0.2f, 0.2f}, 0.3f, 5, 1.0f);
    punchScaleTween.SetLoops(-1, bt::LoopType::Yoyo);
    punchScaleTween.Pause();
}

void CompositeMachineAnimation::Play(bool play) {
    // Callers may repeat the same state every frame; only a change goes further.
    if (play == isplaying) return;
    isplaying = play;
    bt::ParticleEffect* chimney = smoke.Get();
    if (play) {
        punchScaleTween.Play();
        if (chimney) chimney->Play();
        return;
    }
    punchScaleTween.Pause();
    // A pause can catch the body mid-pulse, so its scale is put back here.
    if (bt::GameObject* body = render.Get()) body->GetTransform().SetLocalScale(bt::Vector3::One());
    if (chimney) chimney->Stop();
}
