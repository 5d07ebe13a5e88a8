/*
 * Grows or shrinks an object at a constant rate to a target local scale.
 */
#include "packages/tween_drivers/TavTweenScaleDriver.h"

#include "platform/core/Transform.h"

namespace Tav::Drivers {

TavTweenDriverBase& TavTweenScaleDriver::DoScale(bt::Vector3 target, float duration) {
    _target = target;
    tweenDuration = duration;
    _speed = RateTowards(GetTransform().LocalScale(), target, duration);
    return *this;
}

void TavTweenScaleDriver::Advance(float seconds) {
    // Steps from the scale as it is now, so a change made from elsewhere carries on until Arrive.
    GetTransform().SetLocalScale(GetTransform().LocalScale() + _speed * seconds);
}

void TavTweenScaleDriver::Arrive() {
    GetTransform().SetLocalScale(_target);
}

}  // namespace Tav::Drivers
