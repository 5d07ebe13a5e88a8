/*
 * Starts scale and fade tweens on objects that need not carry a driver beforehand.
 */
#include "packages/tween_drivers/TavTweenExtension.h"

#include "packages/tween_drivers/TavTweenColorDriver.h"
#include "packages/tween_drivers/TavTweenScaleDriver.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace Tav::Drivers {

namespace {
template <typename D>
D& DriverOn(bt::GameObject& object) {
    // Reusing the driver makes a new start replace a run in progress, instead of two drivers
    // writing the same value.
    if (D* driver = object.GetComponent<D>()) return *driver;
    return object.AddComponent<D>();
}
}  // namespace

TavTweenDriverBase& TavTweenExtension::TavTweenDoScale(bt::Transform& originTrans, bt::Vector3 target,
                                                       float duration) {
    // OnFrame leaves the callback set after a run, so without the clear an earlier caller's action
    // would fire again at the end of this one.
    return DriverOn<TavTweenScaleDriver>(originTrans.Owner()).DoScale(target, duration).ClearCompleteAction();
}

TavTweenDriverBase& TavTweenExtension::TavTweenDoFade(bt::Image& originTrans, float target, float duration) {
    return DriverOn<TavTweenColorDriver>(originTrans.GetGameObject())
        .DoFade(target, duration)
        .ClearCompleteAction();
}

}  // namespace Tav::Drivers
