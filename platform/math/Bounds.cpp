/*
 * Holds the two longer box operations: a ray test that narrows one range of t axis by axis, and a
 * matrix transform that works on half-sizes instead of corners.
 */
#include "platform/math/Bounds.h"

#include <cmath>
#include <limits>
#include <utility>

namespace bt {

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
    const Vector3 lo = Min(), hi = Max();
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        if (d == 0.0f) {
            // Parallel to this slab: never enters it from outside, never leaves it from inside.
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        // With lo 1, hi 3, origin 5 and direction -1, t0 is 4 and t1 is 2; the swap makes t0 the
        // nearer face.
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0;
        if (t1 < exit) exit = t1;
        if (enter > exit) return false;
    }
    distance = enter;
    return true;
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    Vector3 half;
    for (int row = 0; row < 3; ++row) {
        // Absolute values let every term widen the box: a quarter turn about z swaps the x and y
        // half-sizes instead of making one negative.
        half[row] = std::abs(matrix(row, 0)) * extents.x + std::abs(matrix(row, 1)) * extents.y +
                    std::abs(matrix(row, 2)) * extents.z;
    }
    return {matrix.MultiplyPoint3x4(center), half};
}

}  // namespace bt
