#pragma once
// Drives the anchored position of the layout rectangle on its object.
#include "packages/tween_drivers/TavTweenDriverBase.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectLayout.h"

namespace Tav::Drivers {

class TavTweenAnchorPosDriver : public TavTweenDriverBase {
public:
    TavTweenDriverBase& DoAnchorPos(bt::Vector2 target, float duration);
    // The other coordinate aims at its current value.
    TavTweenDriverBase& DoAnchorPosX(float targetX, float duration);
    TavTweenDriverBase& DoAnchorPosY(float targetY, float duration);

protected:
    void Advance(float seconds) override;
    void Arrive() override;

private:
    // Looked up on first use; an object without one is logged once a start and drives nothing.
    bt::RectLayout* Rect(bool report);

    bt::Handle<bt::RectLayout> _rectTransform;
    bt::Vector2 _target;
    bt::Vector2 _speed;
};

}  // namespace Tav::Drivers
