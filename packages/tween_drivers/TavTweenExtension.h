#pragma once
// Starts the scale or colour driver of an object, adding it where there is none. Any callback set
// before is dropped: set one on the returned driver after the call.
#include "packages/tween_drivers/TavTweenDriverBase.h"
#include "platform/math/Vector3.h"

namespace bt {
class Image;
class Transform;
}  // namespace bt

namespace Tav::Drivers {

class TavTweenExtension {
public:
    static TavTweenDriverBase& TavTweenDoScale(bt::Transform& originTrans, bt::Vector3 target,
                                               float duration);
    static TavTweenDriverBase& TavTweenDoFade(bt::Image& originTrans, float target, float duration);
};

}  // namespace Tav::Drivers
