/*
 * Enters the driver base and the five concrete drivers in the global type registry. A new driver
 * needs a line of its own here to be in it.
 */
#include "packages/tween_drivers/TweenDriverTypes.h"

#include "packages/tween_drivers/TavTweenAnchorPosDriver.h"
#include "packages/tween_drivers/TavTweenColorDriver.h"
#include "packages/tween_drivers/TavTweenPositionDriver.h"
#include "packages/tween_drivers/TavTweenRotationDriver.h"
#include "packages/tween_drivers/TavTweenScaleDriver.h"
#include "platform/assets/TypeRegistry.h"

void RegisterTweenDriverTypes() {
    using namespace Tav::Drivers;
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    // Drivers start from code; only the time left is data.
    types.Add<TavTweenDriverBase>().Field("tweenDuration", &TavTweenDriverBase::tweenDuration);
    // The drivers from here on name the base in place of listing `tweenDuration` again, so that
    // field has a single entry to maintain.
    types.Add<TavTweenAnchorPosDriver>().Base<TavTweenDriverBase>();
    types.Add<TavTweenColorDriver>().Base<TavTweenDriverBase>();
    types.Add<TavTweenPositionDriver>().Base<TavTweenDriverBase>();
    types.Add<TavTweenRotationDriver>().Base<TavTweenDriverBase>();
    types.Add<TavTweenScaleDriver>().Base<TavTweenDriverBase>();
}
