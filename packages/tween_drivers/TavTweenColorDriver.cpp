/*
 * Recolours or fades an image by moving four numbers from its colour at the start to a target. The
 * running value is kept here, so a colour set on the image from elsewhere in mid-run is
 * overwritten by the next step.
 */
#include "packages/tween_drivers/TavTweenColorDriver.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace Tav::Drivers {

namespace {
bt::Vector4 ColorNumbers(bt::Color c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

bt::Image* TavTweenColorDriver::Picture(bool report) {
    if (!_image) _image = GetGameObject().GetComponent<bt::Image>();
    if (!_image && report)
        bt::Log::Error("TavTweenColorDriver on " + GetGameObject().Path() +
                       ": no Image on its object to colour");
    return _image.Get();
}

TavTweenDriverBase& TavTweenColorDriver::DoColor(bt::Color target, float duration) {
    bt::Image* image = Picture(true);
    _target = target;
    tweenDuration = image ? duration : 0.0f;
    if (!image) return *this;
    _nowColor = ColorNumbers(image->color);
    _targetColor = ColorNumbers(target);
    // Each channel has its own rate: alpha from 1 to 0 in 0.5 s gives -2 a second, so a 0.1 s
    // frame takes off 0.2.
    _speed = RateTowards(_nowColor, _targetColor, duration);
    return *this;
}

TavTweenDriverBase& TavTweenColorDriver::DoFade(float targetFade, float duration) {
    const bt::Image* image = Picture(false);
    // White only fills the gap without an image: DoColor then logs, sets the time to 0 and works
    // out no rate.
    bt::Color target = image ? image->color : bt::Color::White();
    target.a = targetFade;
    return DoColor(target, duration);
}

void TavTweenColorDriver::Show(bt::Vector4 color) {
    if (bt::Image* image = Picture(false)) image->color = {color.x, color.y, color.z, color.w};
}

void TavTweenColorDriver::Advance(float seconds) {
    _nowColor = _nowColor + _speed * seconds;
    Show(_nowColor);
}

void TavTweenColorDriver::Arrive() {
    _nowColor = _targetColor;
    Show(_nowColor);
}

}  // namespace Tav::Drivers
