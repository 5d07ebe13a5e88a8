/*
 * Moves a layout rectangle in a straight line to an anchored position. DoAnchorPos stores the
 * target, the time left and the rate; the base class then calls Advance on its frames and Arrive
 * on the last one. The single-axis calls only fill in the other coordinate.
 */
#include "packages/tween_drivers/TavTweenAnchorPosDriver.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace Tav::Drivers {

bt::RectLayout* TavTweenAnchorPosDriver::Rect(bool report) {
    if (!_rectTransform) _rectTransform = GetGameObject().GetComponent<bt::RectLayout>();
    if (!_rectTransform && report)
        bt::Log::Error("TavTweenAnchorPosDriver on " + GetGameObject().Path() +
                       ": no RectLayout on its object to move");
    return _rectTransform.Get();
}

TavTweenDriverBase& TavTweenAnchorPosDriver::DoAnchorPos(bt::Vector2 target, float duration) {
    bt::RectLayout* rect = Rect(true);
    _target = target;
    // Without a rectangle the time left is 0, so OnFrame in the base returns at once and the
    // callback does not run either.
    tweenDuration = rect ? duration : 0.0f;
    if (rect) _speed = RateTowards(rect->AnchoredPosition(), target, duration);
    return *this;
}

TavTweenDriverBase& TavTweenAnchorPosDriver::DoAnchorPosX(float targetX, float duration) {
    // Quiet lookup: DoAnchorPos looks again and reports, so a missing rectangle is logged once,
    // not twice.
    const bt::RectLayout* rect = Rect(false);
    return DoAnchorPos({targetX, rect ? rect->AnchoredPosition().y : 0.0f}, duration);
}

TavTweenDriverBase& TavTweenAnchorPosDriver::DoAnchorPosY(float targetY, float duration) {
    const bt::RectLayout* rect = Rect(false);
    return DoAnchorPos({rect ? rect->AnchoredPosition().x : 0.0f, targetY}, duration);
}

void TavTweenAnchorPosDriver::Advance(float seconds) {
    if (bt::RectLayout* rect = Rect(false))
        rect->SetAnchoredPosition(rect->AnchoredPosition() + _speed * seconds);
}

void TavTweenAnchorPosDriver::Arrive() {
    if (bt::RectLayout* rect = Rect(false)) rect->SetAnchoredPosition(_target);
}

}  // namespace Tav::Drivers
