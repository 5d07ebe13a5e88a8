/*
 * Tells the global type registry which animation components exist and which of their members
 * template data can fill. Each string is the key a template writes under "fields", and the member
 * pointer beside it is where the value goes. RegisterAnimTypes has to run before a template that
 * uses these components is built, since the template builder looks types and fields up by name and
 * reports an unknown one as an error.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/anim/LiquidGauge.h"
#include "platform/anim/PunchOnTrigger.h"
#include "platform/anim/SpinAnimation.h"
#include "platform/anim/WalkAnimation.h"
#include "platform/assets/TypeRegistry.h"

void RegisterAnimTypes() {
    using namespace bt;
    TypeRegistry& types = TypeRegistry::Global();
    types.Add<Animator>()
        .Field("floatParameters", &Animator::floatParameters)
        .Field("triggerParameters", &Animator::triggerParameters);
    types.Add<WalkAnimation>()
        .Field("animator", &WalkAnimation::animator)
        .Field("parameter", &WalkAnimation::parameter)
        .Field("limbs", &WalkAnimation::limbs)
        .Field("swingAngle", &WalkAnimation::swingAngle)
        .Field("stepsPerSecond", &WalkAnimation::stepsPerSecond);
    types.Add<SpinAnimation>()
        .Field("target", &SpinAnimation::target)
        .Field("axis", &SpinAnimation::axis)
        .Field("degreesPerSecond", &SpinAnimation::degreesPerSecond)
        .Field("parameter", &SpinAnimation::parameter)
        .Field("animator", &SpinAnimation::animator);
    types.Add<PunchOnTrigger>()
        .Field("animator", &PunchOnTrigger::animator)
        .Field("trigger", &PunchOnTrigger::trigger)
        .Field("target", &PunchOnTrigger::target)
        .Field("punch", &PunchOnTrigger::punch)
        .Field("duration", &PunchOnTrigger::duration);
    types.Add<LiquidGauge>().Field("level", &LiquidGauge::level);
}
