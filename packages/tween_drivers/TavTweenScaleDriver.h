/*
 * Declares a driver for scale with no world variant, so a parent's scale still multiplies the
 * result.
 */
#pragma once
// Drives the local scale.
#include "packages/tween_drivers/TavTweenDriverBase.h"
#include "platform/math/Vector3.h"

namespace Tav::Drivers {

class TavTweenScaleDriver : public TavTweenDriverBase {
public:
    TavTweenDriverBase& DoScale(bt::Vector3 target, float duration);

protected:
    void Advance(float seconds) override;
    void Arrive() override;

private:
    bt::Vector3 _target;
    bt::Vector3 _speed;
};

}  // namespace Tav::Drivers
