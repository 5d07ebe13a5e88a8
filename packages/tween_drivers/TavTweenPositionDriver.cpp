/*
 * Moves an object in a straight line in world or local space. Both public calls end in Start,
 * which fixes the space for the whole run.
 */
#include "packages/tween_drivers/TavTweenPositionDriver.h"

#include "platform/core/Transform.h"

namespace Tav::Drivers {

TavTweenDriverBase& TavTweenPositionDriver::DoMove(bt::Vector3 target, float duration) {
    return Start(target, duration, false);
}

TavTweenDriverBase& TavTweenPositionDriver::DoLocalMove(bt::Vector3 target, float duration) {
    return Start(target, duration, true);
}

TavTweenDriverBase& TavTweenPositionDriver::Start(bt::Vector3 target, float duration, bool local) {
    // Set before Current() is called below, which reads this flag to choose the space of the
    // starting point.
    _isLocal = local;
    _target = target;
    tweenDuration = duration;
    _speed = RateTowards(Current(), target, duration);
    return *this;
}

bt::Vector3 TavTweenPositionDriver::Current() const {
    return _isLocal ? GetTransform().LocalPosition() : GetTransform().Position();
}

void TavTweenPositionDriver::Set(bt::Vector3 value) {
    if (_isLocal)
        GetTransform().SetLocalPosition(value);
    else
        GetTransform().SetPosition(value);
}

void TavTweenPositionDriver::Advance(float seconds) {
    // The position is read afresh, so a move made from elsewhere shifts the rest of the path;
    // Arrive still ends on the target.
    Set(Current() + _speed * seconds);
}

void TavTweenPositionDriver::Arrive() {
    Set(_target);
}

}  // namespace Tav::Drivers
