#pragma once
// Half-line for picking and ray casts.
#include "platform/math/Vector3.h"

namespace bt {

struct Ray {
    Vector3 origin;
    // Always unit length (or zero when built from a zero direction), so GetPoint(t) is t units out.
    Vector3 direction;

    Ray() = default;
    Ray(const Vector3& start, const Vector3& towards) : origin(start), direction(towards.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace bt
