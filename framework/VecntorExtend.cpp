#include "framework/VecntorExtend.h"

#include <cmath>

float VecntorExtend::GetAngle(bt::Vector3 a, bt::Vector3 b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    if (dz == 0.0f) {
        if (dx > 0.0f) return 90.0f;
        if (dx < 0.0f) return -90.0f;
        return 0.0f;
    }
    // Kept in float with this exact factor: headings are compared against values the game was tuned with.
    const float degrees = std::atan(dx / dz) * 57.29578f;
    if (dz > 0.0f) return degrees;
    if (dx == 0.0f) return 180.0f;
    return dx > 0.0f ? 180.0f + degrees : -180.0f + degrees;
}
