#pragma once
// Where a view stands and where it faces: what the rig blends and the conversions project through.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace bt {

struct CameraPose {
    Vector3 position;
    Quaternion rotation;

    // Position straight, rotation the short way round; t is not clamped so any ease curve fits.
    static CameraPose Blend(const CameraPose& from, const CameraPose& to, float t) {
        return {Vector3::LerpUnclamped(from.position, to.position, t),
                Quaternion::SlerpUnclamped(from.rotation, to.rotation, t)};
    }
    friend bool operator==(const CameraPose&, const CameraPose&) = default;
};

}  // namespace bt
