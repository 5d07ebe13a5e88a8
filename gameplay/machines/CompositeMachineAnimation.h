#pragma once
// How the mixer looks at work: its body pulses and its chimney smokes exactly while it mixes; at
// rest the body stands at scale 1 and the smoke stops.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/tween/Tween.h"

class CompositeMachineAnimation : public bt::Component {
public:
    // The body that pulses.
    bt::Handle<bt::GameObject> render;
    // An endless pulse, paused while the mixer rests.
    bt::TweenHandle punchScaleTween;
    bt::Handle<bt::ParticleEffect> smoke;
    bool isplaying = false;

    void Play(bool play);

protected:
    void OnCreated() override;
};
