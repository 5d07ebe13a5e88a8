#pragma once
// Drives the colour of the image on its object. The colour travels as four numbers of its own
// (`_nowColor`), written to the image each step.
#include "packages/tween_drivers/TavTweenDriverBase.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/ui/Image.h"

namespace Tav::Drivers {

class TavTweenColorDriver : public TavTweenDriverBase {
public:
    TavTweenDriverBase& DoColor(bt::Color target, float duration);
    // Red, green and blue stay as they are now.
    TavTweenDriverBase& DoFade(float targetFade, float duration);

protected:
    void Advance(float seconds) override;
    void Arrive() override;

private:
    // Looked up on first use; an object without one is logged at the start and drives nothing.
    bt::Image* Picture(bool report);
    void Show(bt::Vector4 color);

    bt::Color _target;
    bt::Vector4 _speed;
    bt::Handle<bt::Image> _image;
    bt::Vector4 _nowColor;
    bt::Vector4 _targetColor;
};

}  // namespace Tav::Drivers
