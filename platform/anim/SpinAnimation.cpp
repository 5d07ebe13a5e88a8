/*
 * Adds a small turn to the target's local rotation each frame, scaled by game time and, when a
 * parameter is named, by its value. A named parameter without an animator gives a factor of 0, so
 * the object stands still.
 */
#include "platform/anim/SpinAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace bt {

void SpinAnimation::OnCreated() {
    parameterId = Animator::StringToHash(parameter);
    const std::string where = "SpinAnimation on " + GetGameObject().Path();
    if (axis.SqrMagnitude() <= Math::Epsilon * Math::Epsilon)
        Log::Warning(where + ": the axis is zero; nothing turns");
    if (!parameter.empty() && !Animator::For(*this, animator))
        Log::Warning(where + ": no Animator to read \"" + parameter + "\" from; it stands still");
}

float SpinAnimation::RateFactor() const {
    if (parameter.empty()) return 1.0f;
    const Animator* source = Animator::For(*this, animator);
    return source ? source->GetFloat(parameterId) : 0.0f;
}

void SpinAnimation::OnAfterFrame() {
    const float degrees = degreesPerSecond * RateFactor() * GetGameObject().GetWorld().GetClock().DeltaTime();
    if (degrees == 0.0f) return;
    Transform& turned = target ? target->GetTransform() : GetTransform();
    // Multiplying on the right turns about the target's own axis; 360 degrees per second, factor
    // 0.5 and a 0.02 s frame give a step of 3.6 degrees.
    turned.SetLocalRotation(turned.LocalRotation() * Quaternion::AngleAxis(degrees, axis));
}

}  // namespace bt
