/*
 * Turns an object by moving its three Euler angles at constant rates to their targets. The
 * one-angle calls go through StartAxis, which completes the triple, and then through Start like
 * the others. From there the run works on the driver's own copy, `_now`; the transform is written
 * on each step but read only when a run begins.
 */
#include "packages/tween_drivers/TavTweenRotationDriver.h"

#include "platform/core/Transform.h"

namespace Tav::Drivers {

TavTweenDriverBase& TavTweenRotationDriver::DoEuler(bt::Vector3 target, float duration) {
    return Start(target, duration, false);
}
TavTweenDriverBase& TavTweenRotationDriver::DoLocalEuler(bt::Vector3 target, float duration) {
    return Start(target, duration, true);
}
TavTweenDriverBase& TavTweenRotationDriver::DoEulerX(float target, float duration) {
    return StartAxis(0, target, duration, false);
}
TavTweenDriverBase& TavTweenRotationDriver::DoEulerY(float target, float duration) {
    return StartAxis(1, target, duration, false);
}
TavTweenDriverBase& TavTweenRotationDriver::DoEulerZ(float target, float duration) {
    return StartAxis(2, target, duration, false);
}
TavTweenDriverBase& TavTweenRotationDriver::DoLocalEulerX(float target, float duration) {
    return StartAxis(0, target, duration, true);
}
TavTweenDriverBase& TavTweenRotationDriver::DoLocalEulerY(float target, float duration) {
    return StartAxis(1, target, duration, true);
}
TavTweenDriverBase& TavTweenRotationDriver::DoLocalEulerZ(float target, float duration) {
    return StartAxis(2, target, duration, true);
}

TavTweenDriverBase& TavTweenRotationDriver::StartAxis(int axis, float target, float duration, bool local) {
    // With angles (10, 20, 30), DoEulerY(90) aims at (10, 90, 30), so the rates of x and z are 0.
    bt::Vector3 full = Current(local);
    (axis == 0 ? full.x : axis == 1 ? full.y : full.z) = target;
    return Start(full, duration, local);
}

TavTweenDriverBase& TavTweenRotationDriver::Start(bt::Vector3 target, float duration, bool local) {
    _isLocal = local;
    _target = target;
    tweenDuration = duration;
    _now = Current(local);
    _speed = RateTowards(_now, target, duration);
    return *this;
}

// The space comes in as an argument because StartAxis asks before Start has updated `_isLocal`,
// which still holds the previous run's choice.
bt::Vector3 TavTweenRotationDriver::Current(bool local) const {
    return local ? GetTransform().LocalEulerAngles() : GetTransform().EulerAngles();
}

void TavTweenRotationDriver::Set(bt::Vector3 degrees) {
    _now = degrees;
    if (_isLocal)
        GetTransform().SetLocalEulerAngles(degrees);
    else
        GetTransform().SetEulerAngles(degrees);
}

void TavTweenRotationDriver::Advance(float seconds) {
    Set(_now + _speed * seconds);
}

void TavTweenRotationDriver::Arrive() {
    Set(_target);
}

}  // namespace Tav::Drivers
