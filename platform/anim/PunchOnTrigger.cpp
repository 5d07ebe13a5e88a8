/*
 * Plays a sine-shaped swell on a target's scale when it takes an animator trigger. The rest scale
 * is read once at creation and each frame's scale is computed from it, so restarts do not add up.
 */
#include "platform/anim/PunchOnTrigger.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace bt {

Transform& PunchOnTrigger::Target() const {
    return target ? target->GetTransform() : GetTransform();
}

void PunchOnTrigger::OnCreated() {
    triggerId = Animator::StringToHash(trigger);
    restScale = Target().LocalScale();
    if (!Animator::For(*this, animator))
        Log::Warning("PunchOnTrigger on " + GetGameObject().Path() + ": no Animator to take \"" + trigger +
                     "\" from; it never plays");
}

void PunchOnTrigger::OnAfterFrame() {
    if (Animator* source = Animator::For(*this, animator); source && source->ConsumeTrigger(triggerId)) {
        // A duration of zero or less still uses up the trigger but plays nothing, so the division
        // below never meets a zero.
        playing = duration > 0.0f;
        elapsed = 0.0f;
    }
    if (!playing) return;
    elapsed += GetGameObject().GetWorld().GetClock().DeltaTime();
    if (elapsed >= duration) {
        playing = false;
        Target().SetLocalScale(restScale);
        return;
    }
    // With the defaults, elapsed 0.15 gives sin(pi/2) = 1, so a rest scale of 1 shows as 1.2.
    Target().SetLocalScale(restScale + punch * std::sin(Math::Pi * elapsed / duration));
}

}  // namespace bt
