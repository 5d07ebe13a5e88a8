/*
 * Declares a driver whose world and local moves share the same stepping code, told apart by one
 * flag set at each start.
 */
#pragma once
// Drives the world position, or the local one.
#include "packages/tween_drivers/TavTweenDriverBase.h"
#include "platform/math/Vector3.h"

namespace Tav::Drivers {

class TavTweenPositionDriver : public TavTweenDriverBase {
public:
    TavTweenDriverBase& DoMove(bt::Vector3 target, float duration);
    TavTweenDriverBase& DoLocalMove(bt::Vector3 target, float duration);

protected:
    void Advance(float seconds) override;
    void Arrive() override;

private:
    TavTweenDriverBase& Start(bt::Vector3 target, float duration, bool local);
    bt::Vector3 Current() const;
    void Set(bt::Vector3 value);

    bt::Vector3 _target;
    // Units per second, worked out once at the start and not adjusted if the object is moved
    // meanwhile.
    bt::Vector3 _speed;
    bool _isLocal = false;
};

}  // namespace Tav::Drivers
