#pragma once
// Drives the rotation as Euler angles in degrees, world or local. The angles go the way the numbers
// go (350 to 10 turns back through 180), not the shortest way.
#include "packages/tween_drivers/TavTweenDriverBase.h"
#include "platform/math/Vector3.h"

namespace Tav::Drivers {

class TavTweenRotationDriver : public TavTweenDriverBase {
public:
    TavTweenDriverBase& DoEuler(bt::Vector3 target, float duration);
    TavTweenDriverBase& DoLocalEuler(bt::Vector3 target, float duration);
    // One angle; the other two aim at their current values.
    TavTweenDriverBase& DoEulerX(float target, float duration);
    TavTweenDriverBase& DoEulerY(float target, float duration);
    TavTweenDriverBase& DoEulerZ(float target, float duration);
    TavTweenDriverBase& DoLocalEulerX(float target, float duration);
    TavTweenDriverBase& DoLocalEulerY(float target, float duration);
    TavTweenDriverBase& DoLocalEulerZ(float target, float duration);

protected:
    void Advance(float seconds) override;
    void Arrive() override;

private:
    TavTweenDriverBase& Start(bt::Vector3 target, float duration, bool local);
    TavTweenDriverBase& StartAxis(int axis, float target, float duration, bool local);
    bt::Vector3 Current(bool local) const;
    void Set(bt::Vector3 degrees);

    bt::Vector3 _target;
    bt::Vector3 _speed;
    bool _isLocal = false;
    // The angles as driven: read back from the rotation they could come out as another triple of
    // the same turn (x past 90), and the next step would jump.
    bt::Vector3 _now;
};

}  // namespace Tav::Drivers
