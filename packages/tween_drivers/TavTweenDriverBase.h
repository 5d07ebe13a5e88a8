#pragma once
// Base of the drivers: each frame while time is left, one step toward the target at a constant
// rate; on the frame the time runs out, exactly the target and then the callback, once.
#include <functional>

#include "platform/core/Component.h"

namespace Tav::Drivers {

class TavTweenDriverBase : public bt::Component {
public:
    // Seconds left; the driver works only while this is above 0.
    float tweenDuration = 0.0f;

    // Replaces the callback.
    TavTweenDriverBase& OnComplete(std::function<void()> completeAction);
    TavTweenDriverBase& ClearCompleteAction();
    void InvokeCompleteAction();

protected:
    void OnFrame() override;
    // One step of `seconds` at the driver's rate.
    virtual void Advance(float seconds) = 0;
    // The value exactly on the target.
    virtual void Arrive() = 0;

    std::function<void()> _onComplete;
};

// Units per second that cover `to - from` in `duration`; nothing for a duration that never runs,
// so a zero duration leaves no infinite rate behind.
template <typename V>
V RateTowards(V from, V to, float duration) {
    return duration > 0.0f ? (to - from) / duration : V{};
}

}  // namespace Tav::Drivers
