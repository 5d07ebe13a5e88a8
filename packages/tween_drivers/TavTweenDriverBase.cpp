/*
 * Runs the countdown shared by the drivers: step, subtract the frame's time, and at zero land on
 * the target and call back.
 */
#include "packages/tween_drivers/TavTweenDriverBase.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Tav::Drivers {

TavTweenDriverBase& TavTweenDriverBase::OnComplete(std::function<void()> completeAction) {
    _onComplete = std::move(completeAction);
    return *this;
}

TavTweenDriverBase& TavTweenDriverBase::ClearCompleteAction() {
    _onComplete = nullptr;
    return *this;
}

void TavTweenDriverBase::InvokeCompleteAction() {
    if (_onComplete) _onComplete();
}

void TavTweenDriverBase::OnFrame() {
    // A start with a duration of 0 or less ends here: no step, no landing, no callback.
    if (tweenDuration <= 0.0f) return;
    const float seconds = GetGameObject().GetWorld().GetClock().DeltaTime();
    Advance(seconds);
    tweenDuration -= seconds;
    if (tweenDuration > 0.0f) return;
    // The last step may overshoot: with 0.05 s left and a 0.1 s frame, Advance goes 0.05 s too far
    // and Arrive corrects it.
    Arrive();
    // A copy: the callback may start this driver again with a callback of its own.
    const std::function<void()> complete = _onComplete;
    if (complete) complete();
}

}  // namespace Tav::Drivers
