/*
 * Poses limbs from a sine wave whose speed and width follow one animator parameter. Creation
 * records each limb's rest rotation, and every frame sets rest times swing afresh, so no error
 * builds up in the pose.
 */
#include "platform/anim/WalkAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace bt {

void WalkAnimation::OnCreated() {
    parameterId = Animator::StringToHash(parameter);
    restRotations.clear();
    // An empty limb still gets an entry, so restRotations[i] goes on matching limbs[i].
    for (const Handle<GameObject>& limb : limbs)
        restRotations.push_back(limb ? limb->GetTransform().LocalRotation() : Quaternion::Identity());
    if (!Animator::For(*this, animator))
        Log::Warning("WalkAnimation on " + GetGameObject().Path() + ": no Animator to read \"" + parameter +
                     "\" from; the limbs stay at rest");
}

void WalkAnimation::OnAfterFrame() {
    const Animator* source = Animator::For(*this, animator);
    if (!source) return;
    const float strength = std::max(source->GetFloat(parameterId), 0.0f);
    phase = Math::Repeat(phase + GetGameObject().GetWorld().GetClock().DeltaTime() * stepsPerSecond * strength, 1.0f);
    if (phase >= 1.0f) phase = 0.0f;
    const float swing = swingAngle * Math::Clamp01(strength) * std::sin(phase * 2.0f * Math::Pi);
    for (size_t i = 0; i < limbs.size() && i < restRotations.size(); ++i) {
        GameObject* limb = limbs[i].Get();
        if (!limb) continue;
        // At phase 0.25, strength 1 and swingAngle 30, limb 0 turns to +30 degrees and limb 1 to
        // -30.
        const float angle = i % 2 == 0 ? swing : -swing;
        limb->GetTransform().SetLocalRotation(restRotations[i] * Quaternion::AngleAxis(angle, Vector3::Right()));
    }
}

}  // namespace bt
