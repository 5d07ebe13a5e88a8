/*
 * Front end of the tweens: it checks arguments, packs them into a motion description and hands
 * them to the TweenSystem, which runs them. Starting a tween goes through TweenSystem::Obtain and
 * yields an empty handle if that gives no system. Handle methods hold no tween state; they look
 * the system up with Find on each call and do nothing, or answer false, when there is none.
 * Unusable numbers are logged and replaced, so the tween still starts, whereas a missing getter or
 * setter prevents the start.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/TweenSystem.h"

namespace bt {

namespace {

// Names the object for log messages. A component is reported by the path of its game object, and a
// target that is neither kind appears as '?'.
std::string Where(std::string_view caller, const Object& target) {
    const GameObject* object = dynamic_cast<const GameObject*>(&target);
    if (const auto* component = dynamic_cast<const Component*>(&target)) object = &component->GetGameObject();
    return std::string(caller) + " on '" + (object ? object->Path() : std::string("?")) + "'";
}

// Turns negative, infinite and NaN durations into 0 with a warning. Zero itself is a valid
// duration and passes silently.
float CheckedDuration(std::string_view caller, const Object& target, float duration) {
    if (std::isfinite(duration) && duration >= 0.0f) return duration;
    Log::Warning(Where(caller, target) + ": duration " + std::to_string(duration) +
                 " is not a length of time; the tween completes at once");
    return 0.0f;
}

// Common last step of the transform tweens. The duration is checked only once a system is at hand,
// so without one no warning about it is logged.
TweenHandle Start(std::string_view caller, Transform& transform, const TransformMotion& motion,
                  float duration) {
    TweenSystem* system = TweenSystem::Obtain(caller);
    if (!system) return {};
    return system->StartTransform(transform, motion, CheckedDuration(caller, transform.Owner(), duration));
}

TweenHandle StartAxis(std::string_view caller, Transform& transform, TweenKind kind, int axis, float end,
                      float duration) {
    TransformMotion motion;
    motion.kind = kind;
    motion.axis = axis;
    // The target always goes into end.x, whichever axis is meant; `axis` alone selects it. MoveY
    // to 5 sets axis 1 and end.x 5, and leaves end.y alone.
    motion.end.x = end;
    return Start(caller, transform, motion, duration);
}

TweenHandle StartVector(std::string_view caller, Transform& transform, TweenKind kind, Vector3 end,
                        float duration) {
    TransformMotion motion;
    motion.kind = kind;
    motion.end = PackMotion(end);
    return Start(caller, transform, motion, duration);
}

// Serves the world and local jumps, which differ only in `kind`. The power travels as the motion's
// height and the number of jumps as its count; a count below 1 becomes 1, so a jump tween has at
// least one arc.
TweenHandle StartJump(std::string_view caller, Transform& transform, TweenKind kind, Vector3 end, float power,
                      int numJumps, float duration) {
    if (numJumps < 1) {
        Log::Warning(Where(caller, transform.Owner()) + ": " + std::to_string(numJumps) +
                     " jumps asked for; jumping once");
        numJumps = 1;
    }
    TransformMotion motion;
    motion.kind = kind;
    motion.end = PackMotion(end);
    motion.height = power;
    motion.count = numJumps;
    return Start(caller, transform, motion, duration);
}

TweenHandle StartRotation(std::string_view caller, Transform& transform, TweenKind kind, Vector3 euler,
                          float duration) {
    // The angles become a quaternion here, and its four components fill `end`. The motion
    // therefore carries an orientation and not the angles: 370 degrees about an axis describes the
    // same orientation as 10.
    const Quaternion q = Quaternion::Euler(euler);
    TransformMotion motion;
    motion.kind = kind;
    motion.end = {q.x, q.y, q.z, q.w};
    return Start(caller, transform, motion, duration);
}

}  // namespace

bool TweenHandle::IsActive() const {
    const TweenSystem* system = TweenSystem::Find();
    return system && system->IsActive(*this);
}

bool TweenHandle::IsPlaying() const {
    const TweenSystem* system = TweenSystem::Find();
    return system && system->IsPlaying(*this);
}

// Passes `complete` on to the system, which looks the tween up by this handle.
void TweenHandle::Kill(bool complete) {
    if (TweenSystem* system = TweenSystem::Find()) system->Kill(*this, complete);
}

void TweenHandle::Pause() {
    if (TweenSystem* system = TweenSystem::Find()) system->SetPlaying(*this, false);
}

void TweenHandle::Play() {
    if (TweenSystem* system = TweenSystem::Find()) system->SetPlaying(*this, true);
}

// Like the other setters, returns this same handle so that calls can be chained, even when there
// is no system and the setting is dropped.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenSystem* system = TweenSystem::Find()) system->SetEase(*this, ease);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    // -1 is the only value below 1 that passes; 0 and -2, for example, become a single cycle. The
    // check comes before the lookup, so it warns even without a system.
    if (loops < 1 && loops != -1) {
        Log::Warning("TweenHandle::SetLoops: " + std::to_string(loops) +
                     " is neither a number of cycles nor -1 (endless); the tween plays once");
        loops = 1;
    }
    if (TweenSystem* system = TweenSystem::Find()) system->SetLoops(*this, loops, type);
    return *this;
}

// The callback is moved into the system. With no system it is discarded without being called, so
// do not rely on it for work that must happen.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenSystem* system = TweenSystem::Find()) system->SetOnComplete(*this, std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // isfinite is needed beside the comparison, as NaN and positive infinity are not below zero
    // and would get through.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning("TweenHandle::SetDelay: " + std::to_string(seconds) +
                     " s is not a length of time; the tween starts without delay");
        seconds = 0.0f;
    }
    if (TweenSystem* system = TweenSystem::Find()) system->SetDelay(*this, seconds);
    return *this;
}

TweenHandle TweenValues::StartValue(std::string_view caller, const Object& target,
                                    std::function<Vector4()> getter, std::function<void(Vector4)> setter,
                                    Vector4 end, float duration) {
    // Checked first, since calling an empty std::function throws, and that would otherwise happen
    // only once the tween used it.
    if (!getter || !setter) {
        Log::Error(Where(caller, target) + ": a tween needs both a getter and a setter; it was not started");
        return {};
    }
    TweenSystem* system = TweenSystem::Obtain(caller);
    if (!system) return {};
    return system->StartValue(target, std::move(getter), std::move(setter), end,
                              CheckedDuration(caller, target, duration));
}

namespace Tween {

TweenHandle Move(Transform& transform, Vector3 end, float duration) {
    return StartVector("Tween::Move", transform, TweenKind::Position, end, duration);
}
TweenHandle MoveX(Transform& transform, float end, float duration) {
    return StartAxis("Tween::MoveX", transform, TweenKind::PositionAxis, 0, end, duration);
}
TweenHandle MoveY(Transform& transform, float end, float duration) {
    return StartAxis("Tween::MoveY", transform, TweenKind::PositionAxis, 1, end, duration);
}
TweenHandle MoveZ(Transform& transform, float end, float duration) {
    return StartAxis("Tween::MoveZ", transform, TweenKind::PositionAxis, 2, end, duration);
}
TweenHandle LocalMove(Transform& transform, Vector3 end, float duration) {
    return StartVector("Tween::LocalMove", transform, TweenKind::LocalPosition, end, duration);
}
TweenHandle LocalMoveX(Transform& transform, float end, float duration) {
    return StartAxis("Tween::LocalMoveX", transform, TweenKind::LocalPositionAxis, 0, end, duration);
}
TweenHandle LocalMoveY(Transform& transform, float end, float duration) {
    return StartAxis("Tween::LocalMoveY", transform, TweenKind::LocalPositionAxis, 1, end, duration);
}
TweenHandle LocalMoveZ(Transform& transform, float end, float duration) {
    return StartAxis("Tween::LocalMoveZ", transform, TweenKind::LocalPositionAxis, 2, end, duration);
}

TweenHandle Jump(Transform& transform, Vector3 end, float power, int numJumps, float duration) {
    return StartJump("Tween::Jump", transform, TweenKind::Jump, end, power, numJumps, duration);
}
TweenHandle LocalJump(Transform& transform, Vector3 end, float power, int numJumps, float duration) {
    return StartJump("Tween::LocalJump", transform, TweenKind::LocalJump, end, power, numJumps, duration);
}

TweenHandle Scale(Transform& transform, Vector3 end, float duration) {
    return StartVector("Tween::Scale", transform, TweenKind::Scale, end, duration);
}
// Uniform scaling: the one number becomes the target on all three axes, replacing any difference
// between them.
TweenHandle Scale(Transform& transform, float end, float duration) {
    return StartVector("Tween::Scale", transform, TweenKind::Scale, {end, end, end}, duration);
}

TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    constexpr std::string_view caller = "Tween::PunchScale";
    // Written as a negated range so that NaN, which fails both comparisons, is caught as well. NaN
    // then becomes 1, while other values go to the nearer bound: 1.4 to 1 and -0.5 to 0.
    if (!(elasticity >= 0.0f && elasticity <= 1.0f)) {
        Log::Warning(Where(caller, transform.Owner()) + ": elasticity " + std::to_string(elasticity) +
                     " is outside [0, 1]; clamped");
        elasticity = std::isnan(elasticity) ? 1.0f : Math::Clamp01(elasticity);
    }
    TransformMotion motion;
    motion.kind = TweenKind::PunchScale;
    motion.end = PackMotion(punch);
    // Even a short punch swings out and back once.
    const float swings = std::isfinite(duration) ? static_cast<float>(vibrato) * duration : 0.0f;
    motion.count = swings > 2.0f ? Math::RoundToInt(swings) : 2;
    motion.elasticity = elasticity;
    return Start(caller, transform, motion, duration);
}

// The angles are a target orientation in world space; LocalRotate differs only in the kind it
// passes.
TweenHandle Rotate(Transform& transform, Vector3 euler, float duration) {
    return StartRotation("Tween::Rotate", transform, TweenKind::Rotation, euler, duration);
}
TweenHandle LocalRotate(Transform& transform, Vector3 euler, float duration) {
    return StartRotation("Tween::LocalRotate", transform, TweenKind::LocalRotation, euler, duration);
}

// Finds tweens by the target's id rather than by a handle, so the caller need not have kept one.
// Returns 0 when no system exists, and does not create one just to kill nothing.
int Kill(const Object& target, bool complete) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->KillTarget(target.Id(), complete) : 0;
}

}  // namespace Tween

}  // namespace bt
