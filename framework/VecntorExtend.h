#pragma once
// Vector helpers the engine's own vector types leave out.
#include "platform/math/Vector3.h"

class VecntorExtend {
public:
    VecntorExtend() = delete;

    // Heading from a to b on the ground plane in degrees: 0 along +z, 90 along +x, in (-180, 180].
    // Height is ignored, and a point straight above or below gives 0.
    static float GetAngle(bt::Vector3 a, bt::Vector3 b);
};
